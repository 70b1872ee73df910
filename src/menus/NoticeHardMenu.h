#pragma once
#include <string>
#include <vector>

#include "engine/Math.h"
#include "ui/UIMenu.h"

namespace capy {

class Image;
class ParticleSystem;
class Text;
class Transform;

/// Warns that the level about to be played is hard or super hard, then closes by itself.
class NoticeHardMenu : public UIMenu {
public:
    Transform* popup = nullptr;
    Image* bg = nullptr;
    /// The warning picture.
    Image* icon = nullptr;
    /// [0] hard, [1] super hard.
    std::vector<std::string> iconSprs;
    /// The popup's decoration effects.
    std::vector<ParticleSystem*> particleSystems;
    Text* nameTxt = nullptr;
    /// Start colour of the effects: [0] hard, [1] super hard.
    std::vector<Color> colors;
    /// Title colour: [0] hard, [1] super hard.
    std::vector<Color> colorTxts;

    /// From Show to the start of the close.
    static constexpr float SHOW_TIME = 1.25f;

    std::string TypeName() const override { return "NoticeHardMenu"; }
    void Reflect(Reflector& r) override;

    /// Dresses the popup for the current level's type, plays "Warning", records the level as
    /// `levelShowRemoveAds`, grows the popup (the title appears once it is grown) and closes
    /// 1.25 s later.
    void Show() override;
    /// Closes with the popup's shrink; the screen switches off when it ends.
    void Hide() override;
};

} // namespace capy
