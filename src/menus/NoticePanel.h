#pragma once
#include <string>

#include "engine/Routine.h"
#include "ui/UIMenu.h"

namespace capy {

class GameObject;
class Image;
class Text;
class Transform;

/// The notice popup: one line of text, closed by its button. With `checkInternet` it is the
/// no-connection blocker: closing it shrinks the popup but keeps the dark backdrop and the
/// no-connection effect up until a check finds the device online again (at once, then every
/// second).
class NoticePanel : public UIMenu {
public:
    /// Seconds between two connection checks of the blocker.
    static constexpr float CHECK_INTERVAL = 1.0f;

    Transform* popup = nullptr;
    Image* bg = nullptr;
    Text* contentTxt = nullptr;
    /// The no-connection picture group; a layout may lack it.
    GameObject* noInternetObj = nullptr;
    /// Shown while the blocker waits for the connection.
    GameObject* vfxNoInternet = nullptr;
    /// The popup's button, bound as "NoticePanel.Hide".
    GameObject* closeBtn = nullptr;
    /// Set by the screen manager before Show.
    std::string content;
    bool checkInternet = false;

    std::string TypeName() const override { return "NoticePanel"; }
    void Reflect(Reflector& r) override;

    /// Base start step and the button binding.
    void Start() override;
    /// Shows `content`, the no-connection group when `checkInternet`, fades the backdrop in and
    /// pops the popup up. A connection check still waiting from an earlier blocker ends here.
    void Show() override;
    /// A plain notice fades out and switches off; the blocker shrinks its popup and waits for
    /// the connection.
    void Hide() override;

private:
    Routine CheckInternet();
    void StopChecking();

    RoutineHandle checking_;
};

} // namespace capy
