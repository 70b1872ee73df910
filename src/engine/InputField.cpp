/*
 * Edits a line of UTF-8 text whose caret counts code points, while string edits work in bytes;
 * ByteOffset converts between the two. Typed text and keys pass from Update to Insert, Backspace
 * or Apply, and Apply is where edits store the text, refresh the label and notify. Focus is shared
 * with the EventSystem: OnSelect begins an edit, and OnDeselect ends it. The focused_ flag keeps
 * repeated calls from beginning or ending an edit twice.
 */
#include "engine/InputField.h"

#include "engine/Reflect.h"

#include <cmath>
#include <vector>

#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Text.h"

namespace capy {

namespace {
// Splits UTF-8 into characters; a stray byte counts as one character so nothing is lost.
std::vector<std::string_view> CodePoints(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length, from one to four bytes. A sequence cut off by the end of
        // the string, or with a wrong continuation byte, falls back to one byte. The views point
        // into the input, which must outlive them.
        std::size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
        if (i + n > s.size()) n = 1;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) n = 1;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

// A count past the end gives the full byte length. In "aé", code point 2 lies at byte 3.
std::size_t ByteOffset(std::string_view s, std::size_t codePoints) {
    std::size_t bytes = 0;
    const auto cps = CodePoints(s);
    for (std::size_t i = 0; i < codePoints && i < cps.size(); ++i) bytes += cps[i].size();
    return bytes;
}

bool IsDigit(std::string_view c) { return c.size() == 1 && c[0] >= '0' && c[0] <= '9'; }

// Unscaled time keeps the caret blinking independently of the game's time scale.
double Now() { return Engine::HasCurrent() ? Engine::Current().time().unscaledTime() : 0; }
} // namespace

bool InputField::IsValidCharacter(std::string_view current, std::size_t position, std::string_view c) const {
    if (c.empty()) return false;
    // Control characters such as tab and newline are refused for every content type.
    if (c.size() == 1 && (static_cast<unsigned char>(c[0]) < 0x20 || c[0] == 0x7f)) return false;
    const bool negative = !current.empty() && current[0] == '-';
    switch (contentType) {
    case eContentType::Standard:
    case eContentType::Password: return true;
    case eContentType::Alphanumeric:
        return c.size() == 1 && ((c[0] >= 'a' && c[0] <= 'z') || (c[0] >= 'A' && c[0] <= 'Z') || IsDigit(c));
    case eContentType::IntegerNumber:
    case eContentType::DecimalNumber:
        // Nothing goes in front of a leading minus sign.
        if (negative && position == 0) return false;
        if (IsDigit(c)) return true;
        // A minus sign fits only at the very front, and only once.
        if (c == "-") return position == 0 && !negative;
        if (c == "." && contentType == eContentType::DecimalNumber) return current.find('.') == std::string_view::npos;
        return false;
    }
    return false;
}

// Each character is judged against what has been kept so far, so "1.2.3" as a decimal number
// becomes "1.23". Refused characters do not count towards the limit.
std::string InputField::Filtered(std::string_view value) const {
    std::string out;
    std::size_t count = 0;
    for (std::string_view c : CodePoints(value)) {
        if (characterLimit > 0 && count >= static_cast<std::size_t>(characterLimit)) break;
        if (!IsValidCharacter(out, count, c)) continue;
        out += c;
        ++count;
    }
    return out;
}

void InputField::SetText(const std::string& value) {
    std::string next = Filtered(value);
    const std::size_t end = CodePoints(next).size();
    Apply(std::move(next), end, true);
}

void InputField::SetTextWithoutNotify(const std::string& value) {
    std::string next = Filtered(value);
    const std::size_t end = CodePoints(next).size();
    Apply(std::move(next), end, false);
}

// The caret and blink are updated even when the text is the same, which lets the arrow keys use
// this method to move the caret. The text and label are updated before the callback, so a listener
// sees the new state.
void InputField::Apply(std::string next, std::size_t caret, bool notify) {
    caret_ = caret;
    blinkStart_ = Now();
    if (next == text) {
        RefreshLabel();
        return;
    }
    text = std::move(next);
    RefreshLabel();
    if (notify) onValueChanged.Invoke(text);
}

void InputField::Insert(std::string_view typed) {
    std::string next = text;
    // The text field is public and may have been shortened from outside, so the caret is brought
    // back within it.
    std::size_t caret = std::min(caret_, CodePoints(next).size());
    for (std::string_view c : CodePoints(typed)) {
        const std::size_t count = CodePoints(next).size();
        if (characterLimit > 0 && count >= static_cast<std::size_t>(characterLimit)) break;
        if (!IsValidCharacter(next, caret, c)) continue;
        next.insert(ByteOffset(next, caret), c);
        ++caret;
    }
    // Applying once after the loop gives at most one change notification for the whole typed
    // string.
    Apply(std::move(next), caret, true);
}

void InputField::Backspace() {
    if (caret_ == 0 || text.empty()) return;
    // Both ends are code point boundaries, so a multi-byte character goes as a whole. With "aé"
    // and the caret at 2, bytes 1 to 3 are erased.
    const std::size_t from = ByteOffset(text, caret_ - 1), to = ByteOffset(text, caret_);
    std::string next = text;
    next.erase(from, to - from);
    Apply(std::move(next), caret_ - 1, true);
}

std::string InputField::DisplayText() const {
    if (contentType != eContentType::Password) return text;
    std::string masked;
    // One mask per code point, so with a one-character mask the caret position fits the masked
    // text as well.
    for (std::size_t i = CodePoints(text).size(); i > 0; --i) masked += maskCharacter;
    return masked;
}

void InputField::RefreshLabel() {
    if (Graphic* p = placeholder.get()) p->SetEnabled(text.empty());
    Text* label = textComponent.get();
    if (!label) return;
    const std::string shown = DisplayText();
    label->text = shown;
    label->caretIndex = -1;
    if (!focused_) return;
    bool lit = true;
    if (caretBlinkRate > 0) {
        const double period = 1.0 / caretBlinkRate;
        // The caret is lit in the first half of each period. At 0.85 blinks per second the period
        // is about 1.18 seconds, with about 0.59 lit.
        lit = std::fmod(Now() - blinkStart_, period) < period / 2;
    }
    // The offset is taken in the shown text, because a mask can differ in byte length from the
    // real characters.
    if (lit) label->caretIndex = static_cast<int>(ByteOffset(shown, caret_));
}

void InputField::ActivateInputField() {
    if (!IsInteractable() || !Engine::HasCurrent()) return;
    Engine::Current().Service<EventSystem>().SetSelectedGameObject(&gameObject());
    // Covers the case where selecting the object has not already focused the field.
    if (!focused_) OnSelect();
}

void InputField::DeactivateInputField() {
    if (Engine::HasCurrent())
        if (EventSystem* es = Engine::Current().FindService<EventSystem>();
            es && es->currentSelectedGameObject() == &gameObject())
            es->SetSelectedGameObject(nullptr);
    // If clearing the selection has already ended the edit, this call returns at once, so
    // onEndEdit does not run twice.
    OnDeselect();
}

void InputField::OnSelect() {
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    // Kept so that Escape can restore it.
    editStart_ = text;
    caret_ = CodePoints(text).size();
    blinkStart_ = Now();
    RefreshLabel();
}

void InputField::OnDeselect() {
    if (!focused_) return;
    // Cleared before the callback, so a listener that deactivates the field again does not end the
    // edit a second time.
    focused_ = false;
    RefreshLabel();
    onEndEdit.Invoke(text);
}

void InputField::Start() {
    // An authored text goes through the same checks as typed text.
    SetTextWithoutNotify(text);
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // Hidden or being destroyed: the edit is dropped without callbacks, which could reach
    // objects going away with it. The text stays.
    focused_ = false;
    // Runs after focused_ is cleared, so an OnDeselect caused by this deselection returns early
    // and onEndEdit stays silent.
    if (Engine::HasCurrent())
        if (EventSystem* es = Engine::Current().FindService<EventSystem>();
            es && es->currentSelectedGameObject() == &gameObject())
            es->SetSelectedGameObject(nullptr);
    RefreshLabel();
}

void InputField::Update() {
    Selectable::Update();
    if (focused_ && Engine::HasCurrent()) {
        if (!IsInteractable()) {
            DeactivateInputField();
            return;
        }
        const Input& in = Engine::Current().input();
        // Text is applied before keys, whatever order they were typed in within the frame.
        if (!in.textThisFrame().empty()) Insert(in.textThisFrame());
        for (int key : in.keysThisFrame()) {
            // Return, Escape or a listener may have ended the edit, and the remaining keys must
            // not change the text then.
            if (!focused_) break;
            switch (key) {
            case Input::KEY_BACKSPACE: Backspace(); break;
            case Input::KEY_RETURN: DeactivateInputField(); break;
            case Input::KEY_ESCAPE:
                // Restoring comes before the focus is dropped, so onEndEdit receives the restored
                // text.
                Apply(editStart_, CodePoints(editStart_).size(), true);
                DeactivateInputField();
                break;
            case Input::KEY_LEFT:
                if (caret_ > 0) Apply(text, caret_ - 1, false);
                break;
            case Input::KEY_RIGHT:
                if (caret_ < CodePoints(text).size()) Apply(text, caret_ + 1, false);
                break;
            default: break;
            }
        }
    }
    // Runs without focus too, so a direct change of the text field still reaches the label and
    // placeholder.
    RefreshLabel();
}

// The label and placeholder are optional, and RefreshLabel checks each for null.
void InputField::Reflect(Reflector& r) {
    Selectable::Reflect(r);
    r.Field("text", text);
    r.Field("contentType", contentType);
    r.Field("characterLimit", characterLimit);
    r.Field("textComponent", textComponent, Reflector::eOptional);
    r.Field("placeholder", placeholder, Reflector::eOptional);
    r.Field("caretBlinkRate", caretBlinkRate);
    r.Field("maskCharacter", maskCharacter);
}

} // namespace capy
