/*
 * Drives text fields through queued touches, characters and keys, and checks the stored text, what
 * the label shows, the focus and the notifications. A field has to be tapped before typed text
 * reaches it, and queued input takes effect when the next frame runs. The field keeps the real
 * text while its label holds the visible form, which differs for passwords. Editing ends through
 * Return, Escape, a press on another field or hiding the object, and these do not all report in
 * the same way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITestKit.h"
#include "engine/InputField.h"
#include "engine/Text.h"
#include "engine/UIAutomation.h"

using namespace capy;
using namespace capy::uitest;

namespace {

// An input field with its label and placeholder, centred at canvas (0, offsetY).
struct FieldKit {
    InputField* field;
    Text* label;
    Text* placeholder;
    // The text passed to each end-of-edit call, in order, so a test can see both how often and
    // with what the field reported.
    std::vector<std::string> endEdits;
    std::vector<std::string> changes;

    // Both listeners capture this, so a kit must stay in place and not be copied while its field
    // is alive.
    FieldKit(UIFixture& f, const std::string& name, float offsetY = 0) {
        Image* box = f.AddImage(name, nullptr, {0, offsetY}, {600, 120});
        label = f.AddRect("Text", &box->transform(), {0, 0}, {1, 1}, {}, {})->gameObject().AddComponent<Text>();
        placeholder =
            f.AddRect("Placeholder", &box->transform(), {0, 0}, {1, 1}, {}, {})->gameObject().AddComponent<Text>();
        placeholder->text = "Level...";
        field = box->gameObject().AddComponent<InputField>();
        field->textComponent = label;
        field->placeholder = placeholder;
        field->onEndEdit.AddListener([this](const std::string& t) { endEdits.push_back(t); });
        field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
    }
};

TEST(InputFieldTest, TypedCharactersAreCheckedAgainstTheContentTypeAndLimit) {
    using CT = InputField::eContentType;
    struct Case {
        CT type;
        int limit;
        const char* typed;
        const char* result;
    };
    // A limit of 0 means no limit. Each character is judged on its own and a refused one is
    // dropped without stopping the rest: in "--1" the second minus is refused and "-1" remains,
    // while "1.5.2" loses only its second point.
    const Case cases[] = {
        {CT::IntegerNumber, 0, "12a3", "123"},
        {CT::IntegerNumber, 0, "abc", ""},
        {CT::IntegerNumber, 0, "-5", "-5"},
        {CT::IntegerNumber, 0, "5-", "5"},
        {CT::IntegerNumber, 0, "--1", "-1"},
        {CT::IntegerNumber, 0, "1.5", "15"},
        {CT::DecimalNumber, 0, "1.5.2", "1.52"},
        {CT::Alphanumeric, 0, "ab c!9", "abc9"},
        {CT::Standard, 3, "capybara", "cap"},
        {CT::Standard, 0, "h\xC3\xA9llo\n", "h\xC3\xA9llo"}, // UTF-8 kept, control characters refused
        {CT::Password, 5, "secret1", "secre"},
    };
    for (const Case& c : cases) {
        UIFixture f;
        FieldKit kit(f, "Field");
        kit.field->contentType = c.type;
        kit.field->characterLimit = c.limit;
        f.engine.Frame();
        f.Tap({540, 960});
        ASSERT_TRUE(kit.field->isFocused());
        f.engine.input().QueueText(c.typed);
        f.engine.Frame();
        EXPECT_EQ(kit.field->text, c.result) << c.typed;
        // Setting the text from code goes through the same checks.
        kit.field->SetText(c.typed);
        // The field already holds typed text here, so an equal result also shows that SetText
        // replaces the content and does not append to it.
        EXPECT_EQ(kit.field->text, c.result) << c.typed;
    }
}

TEST(InputFieldTest, PasswordShowsOnlyMaskCharacters) {
    UIFixture f;
    FieldKit kit(f, "Password");
    kit.field->contentType = InputField::eContentType::Password;
    // A rate of 0 keeps the caret lit, so its index can be checked without regard to timing.
    kit.field->caretBlinkRate = 0;
    f.engine.Frame();
    f.Tap({540, 960});
    f.engine.input().QueueText("capyb");
    f.engine.Frame();
    EXPECT_EQ(kit.field->text, "capyb");
    EXPECT_EQ(kit.label->text, "*****");
    EXPECT_EQ(kit.label->caretIndex, 5);
    const DrawList drawn = f.Draw();
    // The plain text must not appear in any draw command, and the UI description below has to show
    // the masked form as well.
    for (const DrawCommand& c : drawn.commands()) EXPECT_EQ(c.text.find("capyb"), std::string::npos);
    const auto described = DescribeUI(kit.field->gameObject());
    EXPECT_EQ(described["inputField"]["shown"], "*****");
}

TEST(InputFieldTest, KeysEditAtTheCaretAndEveryWayOfLeavingEndsTheEdit) {
    UIFixture f;
    FieldKit kit(f, "Level");
    FieldKit other(f, "Other", 400);
    f.engine.Frame();
    EXPECT_TRUE(kit.placeholder->enabled());

    f.Tap({540, 960});
    // Characters and keys queued for one frame are applied in the order they were queued. After
    // "135" the caret is at 3, the left key moves it to 2, and backspace removes the 3 before it,
    // which leaves "15" with the caret at 1.
    f.engine.input().QueueText("135");
    f.engine.input().QueueKey(Input::KEY_LEFT);
    f.engine.input().QueueKey(Input::KEY_BACKSPACE);
    f.engine.Frame();
    EXPECT_EQ(kit.field->text, "15");
    EXPECT_EQ(kit.field->caretPosition(), 1u);
    EXPECT_FALSE(kit.placeholder->enabled());
    // The 2 goes in at the caret, between 1 and 5, and Return then ends the edit with "125".
    f.engine.input().QueueText("2");
    f.engine.input().QueueKey(Input::KEY_RETURN);
    f.engine.Frame();
    EXPECT_EQ(kit.field->text, "125");
    EXPECT_FALSE(kit.field->isFocused());
    EXPECT_EQ(kit.endEdits, (std::vector<std::string>{"125"}));
    // An index of -1 tells the label to show no caret.
    EXPECT_EQ(kit.label->caretIndex, -1);

    // Escape puts back the text the edit began with.
    f.Tap({540, 960});
    f.engine.input().QueueText("99");
    f.engine.Frame();
    // Escape comes a frame after the typing, so the 99 is already in the text and has to be
    // undone.
    f.engine.input().QueueKey(Input::KEY_ESCAPE);
    f.engine.Frame();
    EXPECT_EQ(kit.field->text, "125");
    EXPECT_EQ(kit.endEdits.back(), "125");

    // A press on another field moves the focus and ends this edit.
    f.Tap({540, 960});
    // Tapping the field again puts the caret at the end, so 7 is appended to 125.
    f.engine.input().QueueText("7");
    f.engine.Frame();
    f.Tap({540, 960 + 400});
    EXPECT_FALSE(kit.field->isFocused());
    EXPECT_TRUE(other.field->isFocused());
    EXPECT_EQ(kit.endEdits.back(), "1257");
    // Typed text goes to the focused field alone; the first one must stay as it was.
    f.engine.input().QueueText("x");
    f.engine.Frame();
    EXPECT_EQ(kit.field->text, "1257");
    EXPECT_EQ(other.field->text, "x");

    // Hiding the focused field drops the edit without an end-of-edit call.
    const std::size_t ends = other.endEdits.size();
    // The number of end-of-edit calls was noted beforehand, as hiding must clear both the focus
    // and the event system's selection without adding a call.
    other.field->gameObject().SetActive(false);
    EXPECT_FALSE(other.field->isFocused());
    EXPECT_EQ(other.endEdits.size(), ends);
    EXPECT_EQ(f.events().currentSelectedGameObject(), nullptr);
}

TEST(InputFieldTest, CaretBlinksWhileFocused) {
    UIFixture f;
    FieldKit kit(f, "Field");
    kit.field->caretBlinkRate = 1; // half a second lit, half dark
    f.engine.Frame();
    f.Tap({540, 960});
    std::vector<bool> lit;
    // Records for each of 60 frames whether the caret shows. Only a lit start and the presence of
    // both states are required, so the exact frame of the switch is left open; the frames must
    // span more than half a second for the dark half to appear.
    for (int i = 0; i < 60; ++i) {
        f.engine.Frame();
        lit.push_back(kit.label->caretIndex >= 0);
    }
    EXPECT_TRUE(lit.front());
    EXPECT_NE(std::count(lit.begin(), lit.end(), true), 0);
    EXPECT_NE(std::count(lit.begin(), lit.end(), false), 0);
}

TEST(InputFieldTest, DriverTypesIntoAFieldByPathAndEndsTheEdit) {
    UIFixture f;
    FieldKit kit(f, "LevelInput");
    kit.field->contentType = InputField::eContentType::IntegerNumber;
    f.engine.Frame();
    // An empty return value means success. The call does the whole edit: it focuses, types and
    // ends, with a single change and a single end-of-edit report for both characters.
    EXPECT_EQ(SetInputFieldText(f.engine, "Canvas/LevelInput", "12"), "");
    EXPECT_EQ(kit.field->text, "12");
    EXPECT_FALSE(kit.field->isFocused());
    EXPECT_EQ(kit.endEdits, (std::vector<std::string>{"12"}));
    EXPECT_EQ(kit.changes, (std::vector<std::string>{"12"}));

    // Non-numeric text is refused character by character, as typing would be.
    EXPECT_EQ(SetInputFieldText(f.engine, "Canvas/LevelInput", "abc"), "");
    // The new text replaces the old "12" even when all its characters are refused. The field ends
    // up empty, and the call still counts as a success.
    EXPECT_EQ(kit.field->text, "");

    // A non-empty return value reports failure: for a path that leads nowhere, for an object
    // without an input field, and for a field that is not interactable, whose text stays
    // unchanged.
    EXPECT_NE(SetInputFieldText(f.engine, "Canvas/Nope", "1"), "");
    EXPECT_NE(SetInputFieldText(f.engine, "Canvas/LevelInput/Text", "1"), "");
    kit.field->interactable = false;
    EXPECT_NE(SetInputFieldText(f.engine, "Canvas/LevelInput", "1"), "");
    EXPECT_EQ(kit.field->text, "");
}

} // namespace
