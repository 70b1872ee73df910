/*
 * Instantiates each listed template on its own and checks two things a broken template would fail:
 * no reference left unbound, and no label with a font size below 44. The fixture comes first
 * because it registers the component types the templates are built from. Each template is then
 * walked from its root to gather the labels.
 */
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "engine/ReferenceChecker.h"
#include "engine/Text.h"

using namespace capy;
using namespace capy::menutest;

namespace {

// Depth first, parent before children, appending to `out` without clearing it. Active state is not
// looked at, so labels on hidden objects are checked too.
void CollectTexts(GameObject& object, std::vector<Text*>& out) {
    if (Text* t = object.GetComponent<Text>()) out.push_back(t);
    for (int i = 0; i < object.transform().childCount(); ++i)
        CollectTexts(object.transform().GetChild(i)->gameObject(), out);
}

TEST(MenuTemplatesTest, EveryTemplateLoadsWithItsReferencesBoundAndReadableText) {
    // Kept by hand: a new template is covered only once its path is added here.
    const char* paths[] = {"UI/EconomyMenu",
                           "UI/EconomyCoin",
                           "UI/WinMenu",
                           "UI/LoseMenu",
                           "UI/OutOfSpaceMenu",
                           "UI/MainMenu",
                           "Icons/Elements/KeyAndLock",
                           "Icons/Elements/LockedCell",
                           "Icons/Elements/Stone",
                           "Icons/Elements/LockDirection",
                           "UI/SettingMenu",
                           "UI/NoticeMenu",
                           "UI/RewardMenu",
                           "UI/AwardItemUi",
                           "UI/AdsLoadingMenu",
                           "UI/CheatMenu",
                           "UI/WarningMenu",
                           "UI/BannerMenu",
                           "UI/BuyItemMenu",
                           "UI/ItemUsingMenu",
                           "UI/NewBoosterMenu",
                           "UI/NewElementMenu",
                           "UI/NoticeHardMenu"};
    MenuFixture f;
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        // Owned by this iteration and not placed under the canvas, so one template is gone before
        // the next loads.
        std::unique_ptr<GameObject> made = f.engine.Service<Resources>().InstantiateDetached(path);
        ASSERT_NE(made, nullptr) << f.engine.Service<Resources>().LastError();
        // Comparing with an empty list makes a failure print the unbound references.
        EXPECT_EQ(ReferenceChecker::FindUnbound(*made), std::vector<std::string>{});
        std::vector<Text*> texts;
        CollectTexts(*made, texts);
        for (Text* t : texts) EXPECT_GE(t->fontSize, 44) << t->gameObject().Path();
    }
}

} // namespace
