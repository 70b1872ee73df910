#pragma once
#include <string>
#include <string_view>

#include "engine/Object.h"
#include "engine/Selectable.h"
#include "engine/ValueActionList.h"

namespace capy {

class Graphic;
class Text;

/// A one-line text entry. A press on it gives it keyboard focus; typed text (UTF-8) and keys
/// from the engine's input then edit `text` at the caret, every character checked against
/// `contentType` and `characterLimit` (refused characters change nothing). Return ends the
/// edit, Escape ends it restoring the text it began with, and a press elsewhere ends it too;
/// each end invokes `onEndEdit`. `textComponent` shows the text (masked for passwords) with a
/// blinking caret while focused; `placeholder` shows while the text is empty. Disabling the
/// field drops its focus silently. Change the text at run time with SetText.
class InputField : public Selectable, public ISelectHandler {
public:
    enum class eContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password };

    void Reflect(Reflector& r) override;
    std::string text;
    eContentType contentType = eContentType::Standard;
    /// Most characters (code points) kept; 0 for no limit.
    int characterLimit = 0;
    Handle<Text> textComponent;
    Handle<Graphic> placeholder;
    /// Caret blinks per second; 0 keeps it lit.
    float caretBlinkRate = 0.85f;
    std::string maskCharacter = "*";

    ValueActionList<std::string> onValueChanged;
    ValueActionList<std::string> onEndEdit;

    std::string TypeName() const override { return "InputField"; }

    /// Replaces the text (each character checked as if typed, then the limit); notifies
    /// `onValueChanged` when the result differs.
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);
    /// Whether `codePoint` (one UTF-8 character) may go in at code-point `position` of `current`.
    bool IsValidCharacter(std::string_view current, std::size_t position, std::string_view codePoint) const;

    /// Takes keyboard focus (through the event system); refused while not interactable.
    void ActivateInputField();
    /// Drops keyboard focus, ending the edit.
    void DeactivateInputField();
    bool isFocused() const { return focused_; }
    /// Caret position in code points.
    std::size_t caretPosition() const { return caret_; }
    /// What `textComponent` shows (without the caret).
    std::string DisplayText() const;

    /// Checks the authored text like typed text.
    void Start() override;
    /// Drops the focus without callbacks.
    void OnDisable() override;
    /// While focused: applies this frame's typed text and keys, and blinks the caret.
    void Update() override;
    /// Focus from the event system: the edit begins (refused while not interactable).
    void OnSelect() override;
    /// Focus lost: the edit ends and `onEndEdit` runs.
    void OnDeselect() override;

private:
    void Apply(std::string next, std::size_t caret, bool notify);
    std::string Filtered(std::string_view value) const;
    void Insert(std::string_view typed);
    void Backspace();
    void RefreshLabel();

    bool focused_ = false;
    std::size_t caret_ = 0;
    std::string editStart_;
    double blinkStart_ = 0;
};

} // namespace capy
