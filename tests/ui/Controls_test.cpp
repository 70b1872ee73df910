/*
 * Builds small UI scenes in code, feeds them touches in screen pixels and checks how buttons,
 * toggles, toggle groups and dropdowns react. Objects are placed relative to the centre of the
 * canvas, which is pixel (540, 960) here, so canvas x -300 is touched at 240. A touch goes in
 * through the input queue, and its effect is read back from listener counters and the controls'
 * own state. Controls built from code need a frame to settle before some of that state can be
 * read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITestKit.h"
#include "engine/Button.h"
#include "engine/Dropdown.h"
#include "engine/DropdownItem.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "engine/ToggleGroup.h"
#include "engine/UIAutomation.h"

using namespace capy;
using namespace capy::uitest;

namespace {

TEST(ButtonTest, TintsWhilePressedAndClicksOnlyWhileInteractable) {
    UIFixture f;
    Image* img = f.AddImage("Replay", nullptr, {}, {200, 160});
    img->color = {1, 0.6f, 0.1f, 1};
    auto* button = img->gameObject().AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener("IngameMenu.PressedReplayBtn", [&] { ++clicks; });

    f.engine.input().QueuePointerDown({540, 960});
    f.engine.Frame();
    EXPECT_TRUE(button->isPressed());
    // The pressed look lives in the tint, apart from color, so a colour set by the game survives
    // every press and release.
    EXPECT_EQ(img->tint(), button->pressedColor);
    EXPECT_EQ(img->color, (Color{1, 0.6f, 0.1f, 1})); // the game's colour is untouched
    f.engine.input().QueuePointerUp({540, 960});
    f.engine.Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(img->tint(), button->normalColor);

    button->interactable = false;
    // A disabled button ignores both routes: a real touch through the input queue and a direct
    // Press() call from code.
    f.Tap({540, 960});
    button->Press();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(img->tint(), button->disabledColor);
}

TEST(ButtonTest, FindsTheClickableButtonBoundToAHandlerAndClicksWhatCoversIt) {
    UIFixture f;
    // Every button made here is bound to the same handler name but counts into its own variable,
    // so the counters tell which one was clicked.
    auto addButton = [&](const std::string& name, Vec2 at, int* counter) {
        Image* img = f.AddImage(name, nullptr, at, {200, 200});
        auto* b = img->gameObject().AddComponent<Button>();
        b->onClick.AddListener("WinMenu.PressedNextBtn", [counter] { ++*counter; });
        return b;
    };
    int hidden = 0, locked = 0, lower = 0, upper = 0;
    addButton("Hidden", {0, 0}, &hidden)->gameObject().SetActive(false);
    addButton("Locked", {0, 0}, &locked)->interactable = false;
    Button* lowerButton = addButton("Lower", {-300, 0}, &lower);
    Button* upperButton = addButton("Upper", {300, 0}, &upper);

    // Hidden is inactive and Locked is not interactable, so both are passed over. Of the two that
    // remain, the one added last wins; once it is switched off, the search falls back to Lower.
    EXPECT_EQ(FindButtonByHandler(f.engine, "WinMenu.PressedNextBtn"), upperButton);
    EXPECT_EQ(FindButtonByHandler(f.engine, "WinMenu.PressedHomeBtn"), nullptr);
    upperButton->gameObject().SetActive(false);
    EXPECT_EQ(FindButtonByHandler(f.engine, "WinMenu.PressedNextBtn"), lowerButton);

    const auto point = ClickPointOf(f.engine, "WinMenu.PressedNextBtn");
    ASSERT_TRUE(point.has_value());
    // Lower sits at canvas x -300, so its centre is at 540 - 300 = 240.
    EXPECT_EQ(*point, (Vec2{240, 960}));
    EXPECT_EQ(ClickPointOf(f.engine, "Canvas/Lower"), point);
    EXPECT_FALSE(ClickPointOf(f.engine, "Canvas/Nothing").has_value());
    f.Tap(*point);
    EXPECT_EQ(lower, 1);

    // A blocker over the button takes the real touch instead.
    f.AddImage("Blocker", nullptr, {}, {1080, 1920})->color = Color::Clear();
    // ClickPointOf still gives a point for a covered button, but the tap goes to whatever is
    // topmost there, so lower stays at 1.
    f.Tap(*ClickPointOf(f.engine, "WinMenu.PressedNextBtn"));
    EXPECT_EQ(lower, 1);
    EXPECT_EQ(hidden + locked + upper, 0);
}

TEST(ToggleTest, ClickFlipsStateShowsTheMarkAndReportsTheNewValue) {
    UIFixture f;
    Image* box = f.AddImage("LockDirection", nullptr, {}, {100, 100});
    Image* mark = f.AddImage("Checkmark", &box->transform(), {}, {80, 80});
    auto* toggle = box->gameObject().AddComponent<Toggle>();
    toggle->graphic = mark;
    toggle->isOn = false;
    std::vector<bool> seen;
    bool readBack = true;
    toggle->onValueChanged.AddListener("LevelEditor.OnValueLockDirectionChanged", [&](const bool& on) {
        seen.push_back(on);
        // Reads the toggle from inside its own callback: isOn must already hold the new value when
        // listeners run.
        readBack = toggle->isOn;
    });
    f.engine.Frame();
    EXPECT_FLOAT_EQ(mark->fadeAlpha(), 0);

    f.Tap({540, 960});
    EXPECT_EQ(seen, (std::vector<bool>{true}));
    EXPECT_TRUE(readBack);
    EXPECT_FLOAT_EQ(mark->fadeAlpha(), 1);
    EXPECT_TRUE(toggle->HasClickHandler("LevelEditor.OnValueLockDirectionChanged"));

    // The silent setter has already turned the toggle off, so the SetIsOn that follows finds
    // nothing to change. The mark still fades out, although no listener was called.
    toggle->SetIsOnWithoutNotify(false);
    toggle->SetIsOn(false); // no change, no call
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_FLOAT_EQ(mark->fadeAlpha(), 0);
}

TEST(ToggleTest, GroupKeepsOneOnAndMayForbidSwitchingOff) {
    UIFixture f;
    auto* group = f.canvasObject->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        // The three toggles land at screen x 240, 540 and 840, so the taps at 840 below all hit
        // the last one.
        Image* img = f.AddImage("T" + std::to_string(i), nullptr, {-300.0f + 300 * i, 0}, {200, 200});
        auto* t = img->gameObject().AddComponent<Toggle>();
        t->isOn = i == 0;
        t->group = group;
        toggles.push_back(t);
    }
    f.engine.Frame(); // toggles built from code join their group on their first update
    f.Tap({840, 960});
    EXPECT_FALSE(toggles[0]->isOn);
    EXPECT_TRUE(toggles[2]->isOn);
    EXPECT_EQ(group->ActiveToggle(), toggles[2]);
    f.Tap({840, 960}); // the one on cannot be clicked off
    EXPECT_TRUE(toggles[2]->isOn);
    // With switching off allowed, the same tap that did nothing before now leaves the group with
    // no active toggle.
    group->allowSwitchOff = true;
    f.Tap({840, 960});
    EXPECT_EQ(group->ActiveToggle(), nullptr);
}

TEST(DropdownTest, OpensARowPerOptionAndARowClickSelectsIt) {
    UIFixture f;
    Image* box = f.AddImage("TypeDropdown", nullptr, {0, 300}, {400, 100});
    RectTransform* captionRect = f.AddRect("Label", &box->transform(), {0, 0}, {1, 1}, {}, {});
    Text* caption = captionRect->gameObject().AddComponent<Text>();
    auto* dropdown = box->gameObject().AddComponent<Dropdown>();
    dropdown->captionText = caption;
    dropdown->AddOptions({"2", "3", "4"});
    std::vector<int> seen;
    dropdown->onValueChanged.AddListener([&](const int& v) { seen.push_back(v); });
    f.engine.Frame();
    EXPECT_EQ(caption->text, "2");

    // The control sits 300 units above the centre, so it is touched at y 1260.
    f.Tap({540, 960 + 300});
    ASSERT_TRUE(dropdown->IsExpanded());
    GameObject* list = f.engine.FindByPath("Canvas/TypeDropdown List");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->transform().childCount(), 3);
    // The list hangs right under the control, one 100-unit row per option.
    const Rect listRect = list->GetComponent<RectTransform>()->ScreenRect();
    // The control spans y 1210 to 1310. Three rows of 100 hang from its lower edge, so the list
    // runs from 910 to 1210 and is as wide as the control.
    EXPECT_EQ(listRect, (Rect{340, 1210 - 300, 400, 300}));

    // Rows are numbered from zero: Item 2 is the third option, so listeners receive the index 2
    // while the caption shows its text, "4".
    const auto row = ClickPointOf(f.engine, "Canvas/TypeDropdown List/Item 2");
    ASSERT_TRUE(row.has_value());
    f.Tap(*row);
    EXPECT_EQ(seen, (std::vector<int>{2}));
    EXPECT_EQ(dropdown->SelectedText(), "4");
    EXPECT_EQ(caption->text, "4");
    EXPECT_FALSE(dropdown->IsExpanded());
    // IsExpanded is false right after the tap, but the list object is looked for only after
    // another frame has run.
    f.engine.Frame();
    EXPECT_EQ(f.engine.FindByPath("Canvas/TypeDropdown List"), nullptr);

    // A touch beside the open list closes it and changes nothing.
    f.Tap({540, 960 + 300});
    f.Tap({100, 100});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(seen.size(), 1u);

    dropdown->SetValue(99); // clamped to the last option, already selected
    EXPECT_EQ(dropdown->value, 2);
    EXPECT_EQ(seen.size(), 1u);
}

} // namespace
