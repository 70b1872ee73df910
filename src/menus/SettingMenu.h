#pragma once
#include <string>

#include "ui/UIMenu.h"

namespace capy {

class GameObject;
class Image;
class Transform;

/// The settings popup, opened from the HUD and from the home screen: music, sound, vibration,
/// hints and relaxed-play switches written straight to the profile, resume, and home. The switches show the profile as
/// it was when the screen first started and follow this screen's own presses after that.
class SettingMenu : public UIMenu {
public:
    /// The on look of each switch; the screen never changes them.
    GameObject* onMusic = nullptr;
    GameObject* onSound = nullptr;
    GameObject* onVibrate = nullptr;
    GameObject* onHints = nullptr;
    GameObject* onRelaxed = nullptr;
    /// The off look, drawn over the on look, shown exactly while that setting is off.
    GameObject* offMusic = nullptr;
    GameObject* offSound = nullptr;
    GameObject* offVibrate = nullptr;
    GameObject* offHints = nullptr;
    GameObject* offRelaxed = nullptr;
    /// The popup panel.
    Transform* board = nullptr;
    /// Full-screen dark backdrop.
    Image* bg = nullptr;
    /// Button objects, bound as "SettingMenu.Pressed…Btn".
    GameObject* musicBtn = nullptr;
    GameObject* soundBtn = nullptr;
    GameObject* vibrateBtn = nullptr;
    GameObject* hintsBtn = nullptr;
    GameObject* relaxedBtn = nullptr;
    GameObject* resumeBtn = nullptr;
    GameObject* homeBtn = nullptr;

    std::string TypeName() const override { return "SettingMenu"; }
    void Reflect(Reflector& r) override;

    /// Base start step, the button bindings, then the sound, music and vibration switches from
    /// the profile.
    void Start() override;
    /// Fades the backdrop in and pops the panel up.
    void Show() override;
    /// Fades the backdrop out and shrinks the panel; the screen switches off when it has shrunk.
    void Hide() override;

    /// Flips "music" and emits "ChangeMusic" with the new value.
    void PressedMusicBtn();
    /// Flips "sound".
    void PressedSoundBtn();
    /// Flips "vibrate".
    void PressedVibrateBtn();
    /// Flips "hints".
    void PressedHintsBtn();
    /// Flips "relaxed". Switched on during a level, that level's countdown (and a Freeze) stops at
    /// once; switched off, the countdown comes back from the next level start.
    void PressedRelaxedBtn();
    /// Closes the popup; the level's countdown was never paused.
    void PressedResumeBtn();
    /// Reports the attempt as not completed, then: opened from the home screen, only closes;
    /// from a level, behind the screen fade closes, empties the board, hides the HUD and shows
    /// the home screen. Once the level's ending has begun it only closes: no report, and the
    /// ending goes on.
    void PressedHomeBtn();

private:
    static void RefreshSwitch(GameObject* offObj, bool on);
};

} // namespace capy
