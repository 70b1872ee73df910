#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"

namespace capy {

class GameObject;
class Text;

/// A message over everything: which file of the game could not be loaded and why, a retry and,
/// where the game can go on without that file, a way on. Built in code rather than from a
/// template, so it can be shown whatever state the templates are in. One shows at a time.
class LoadFaultPanel : public Component {
public:
    /// The root object's name (the panel is a root of the active scene).
    static constexpr const char* OBJECT_NAME = "LoadFault";
    /// The loader's message is cut to this many characters on screen.
    static constexpr std::size_t MAX_DETAIL = 240;

    /// What the player reads under the title: the loader's message, cut to MAX_DETAIL.
    std::string detail;

    std::string TypeName() const override { return "LoadFaultPanel"; }
    void Reflect(Reflector& r) override;

    /// Shows the panel in the active scene with `error` (a loader's message, which starts with
    /// the file's name). Retry closes the panel and calls `retry`; the Continue button is there
    /// only when `goOn` is given and closes the panel and calls it. The caller reports the fault
    /// on stderr as before. One panel at a time: returns nullptr, showing nothing, while one is
    /// on screen (or without a running engine).
    static LoadFaultPanel* Show(const std::string& error, std::function<void()> retry,
                                std::function<void()> goOn = {});
    /// The panel on screen, or nullptr.
    static LoadFaultPanel* Current();

    void PressedRetryBtn();
    void PressedContinueBtn();

private:
    void Close(const std::function<void()>& then);

    std::function<void()> retry_;
    std::function<void()> goOn_;
};

} // namespace capy
