#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Tween.h"

namespace capy {

class Text;

/// The countdown's last seconds: while the label it watches reads 00:10 down to 00:01, the label
/// turns urgent, this object gives a short pulse and a soft "Tick" plays, once a second. It only
/// reads the label, so it never changes the countdown itself.
class CountdownUrgency : public Component {
public:
    /// The countdown label, in minutes and seconds.
    Text* timeTxt = nullptr;
    Color urgentColor = Color::White();
    /// The last seconds that count as urgent.
    int urgentFrom = 10;

    std::string TypeName() const override { return "CountdownUrgency"; }
    void Reflect(Reflector& r) override;
    void Start() override;
    void Update() override;

    /// Seconds of an "MM:SS" text, or -1 when it reads otherwise.
    static int SecondsOf(const std::string& text);

private:
    std::string shown_;
    Color normalColor_ = Color::White();
    Vec3 restScale_{1, 1, 1};
    Tween pulse_;
};

} // namespace capy
