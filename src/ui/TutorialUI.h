#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace capy {

class Animator;
class GameObject;
class RectTransform;
class Text;

/// The tutorial overlay: a dark panel with a hole over the thing to touch (touches outside the
/// hole stop on the panel, inside it they reach what lies beneath), an instruction, and a
/// pointing hand or an arrow. Positions are anchored positions on the canvas, sizes canvas units.
class TutorialUI : public Component {
public:
    /// Size the hole starts from, beyond any screen.
    static constexpr float HOLE_START_SIZE = 5000;
    static constexpr float HOLE_CLOSE_TIME = 0.35f;

    Animator* anim = nullptr;
    /// The dark panel (a HoleMask whose hole is unmaskRect).
    RectTransform* unmaskPanel = nullptr;
    /// The hole.
    RectTransform* unmaskRect = nullptr;
    Text* contentTxt = nullptr;
    RectTransform* contentRect = nullptr;
    RectTransform* handRect = nullptr;
    RectTransform* arrowRect = nullptr;
    /// Blocks touches while the hole closes in.
    GameObject* blockUI = nullptr;

    std::string TypeName() const override { return "TutorialUI"; }
    void Reflect(Reflector& r) override;

    /// A hand tutorial. A zero `sizeUnmask` shows only the hand playing `animName` (no
    /// darkening, text or blocking); otherwise the hole closes from 5000 x 5000 onto
    /// `sizeUnmask` at `pointUnmask` over 0.35 s with touches blocked, then the text (pulsing
    /// 1 to 1.1), the hand and its animation appear.
    void ShowHandTutorial(const std::string& animName, const std::string& content, Vec2 sizeUnmask, Vec2 pointUnmask,
                          Vec2 contentPos, Vec2 handAnchorPos);
    /// An arrow tutorial: the hole closes onto `size` at `pointUnmask` with touches blocked,
    /// then the text and the arrow (turned `angleArrow` degrees) appear.
    void ShowArrowTutorial(const std::string& content, Vec2 size, Vec2 pointUnmask, Vec2 contentPos,
                           Vec2 arrowAnchorPos, float angleArrow);
    /// Deactivates the overlay; its settings stay for the next show.
    void Hide();

    /// The hand animation last asked for ("" in arrow mode or before any).
    const std::string& animName() const { return animName_; }

private:
    /// Hides the text and stops its pulse.
    void ResetText();

    std::string animName_;
};

} // namespace capy
