/*
 * Runs the coin wallet in a loaded scene and compares two things that change at different times:
 * the coins in the profile and the number on the panel. A plain AddGold changes the profile at
 * once and lets the label count after it. Given a source transform, it sends coins flying first,
 * and the profile changes when the first one lands. The tests step the fixture's clock to look
 * between those moments, and also hide, switch off or destroy the wallet on the way.
 */
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "menus/EconomyMenu.h"
#include "menus/MenuState.h"

using namespace capy;
using namespace capy::menutest;

namespace {

class WalletTest : public ::testing::Test {
protected:
    void SetUp() override {
        walletObj = f.Load("UI/EconomyMenu");
        ASSERT_NE(walletObj, nullptr);
        f.AddGameManager(NormalLevels(40)); // the safe-area panel reads its anchors
        wallet = walletObj->GetComponent<EconomyMenu>();
        ASSERT_NE(wallet, nullptr);
        ASSERT_EQ(EconomyMenu::Instance(), wallet);
        // Set before the scene starts, because the start of the wallet copies the profile's coins
        // to the label.
        UserConfig::Instance().SetCoin(321);
        f.StartScene();
    }
    // Sets the profile and the label together, so that a count begins with both at the same
    // number.
    void SetCoins(int coins) {
        UserConfig::Instance().SetCoin(coins);
        wallet->SetCoinTxt(coins);
    }
    std::string Shown() const { return wallet->coinText->text; }
    UserConfig& user() { return UserConfig::Instance(); }

    /// Runs frames until the count has settled, collecting each new text the panel shows.
    std::vector<std::string> CollectTexts(double seconds) {
        std::vector<std::string> seen;
        const double end = f.Now() + seconds;
        while (f.Now() < end) {
            f.Frames(1);
            // Until something is collected the label is compared with the remembered text,
            // afterwards with the last one collected. RememberText must therefore run before the
            // change under test. A label that goes 120, 120, 125, 125, 130 gives 125 and 130.
            if (seen.empty() ? Shown() != start_ : Shown() != seen.back()) seen.push_back(Shown());
        }
        return seen;
    }
    void RememberText() { start_ = Shown(); }

    /// Active flying coins under the wallet (its panel and blocker are not coins).
    int CoinsInFlight() const {
        int n = 0;
        for (int i = 0; i < walletObj->transform().childCount(); ++i) {
            const GameObject& child = walletObj->transform().GetChild(i)->gameObject();
            // The condition adds 1 or 0. Coins that have landed are inactive and drop out of the
            // count.
            n += child.activeSelf() && child.name != "SafeArea" && child.name != "BlockUI";
        }
        return n;
    }

    MenuFixture f;
    GameObject* walletObj = nullptr;
    EconomyMenu* wallet = nullptr;
    std::string start_;
};

TEST_F(WalletTest, StartShowsTheProfileAndSwitchesTheBlockerOff) {
    EXPECT_EQ(Shown(), "321");
    EXPECT_FALSE(wallet->blockUI->activeSelf());
    EXPECT_TRUE(wallet->isShowing);

    EXPECT_EQ(WalletState(), (nlohmann::json{{"shown", true}, {"coinText", "321"}}));
    wallet->Hide();
    EXPECT_EQ(WalletState()["shown"], false);

    wallet->SetCoinTxt(-12);
    EXPECT_EQ(Shown(), "-12");
    wallet->SetCoinTxt(1234567);
    EXPECT_EQ(Shown(), "1234567");
}

TEST_F(WalletTest, ABonusFliesTenCoinsThenCountsUpFromTheFirstLanding) {
    SetCoins(120);
    RectTransform* label = f.AddRect("Reward", {0, -150});
    int callbacks = 0;
    ActionList done;
    done.AddListener([&] { ++callbacks; });

    const double t0 = f.Now();
    wallet->AddGold(50, &label->transform(), done);
    // Together with the next two steps this makes 1 + 34 + 1 = 36 frames, so the checks fall just
    // before and exactly on the first landing.
    f.Frames(1);
    EXPECT_EQ(CoinsInFlight(), 10);

    // Nothing changes before the first coin lands, 0.6 s (36 frames) after the call.
    f.Frames(34);
    EXPECT_EQ(user().Coin(), 120);
    EXPECT_EQ(f.CountSounds("Coin"), 0);
    f.Frames(1);
    // The first landing pays the whole 50 at once; the other nine coins add nothing more to the
    // profile.
    EXPECT_EQ(user().Coin(), 170);
    EXPECT_EQ(user().TotalSpend(), 50);
    EXPECT_EQ(user().TotalEarn(), 0);
    EXPECT_EQ(f.CountSounds("Coin"), 1);

    // The label still shows 120 here, so the first step, 125, counts as new. Ten steps of 50 / 10
    // = 5 then end at 170.
    RememberText();
    const std::vector<std::string> texts = CollectTexts(1.0);
    EXPECT_EQ(texts, (std::vector<std::string>{"125", "130", "135", "140", "145", "150", "155", "160", "165", "170"}));

    ASSERT_EQ(f.CountSounds("Coin"), 10);
    EXPECT_NEAR(f.sounds.front().time - t0, 0.6, 1e-6);
    // Coins land 0.05 s apart, so the tenth comes nine gaps after the first: 0.6 + 9 * 0.05 = 1.05
    // s.
    EXPECT_NEAR(f.sounds.back().time - t0, 1.05, 1e-6);
    // The callback belongs to the whole bonus, not to a single coin.
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(CoinsInFlight(), 0);
}

struct CountCase {
    int coinAdd;
    int start;
    std::vector<int> steps; // the texts shown, in order
    int totalSpend, totalEarn;
};

TEST_F(WalletTest, TheCountTakesTenStepsAboveNineCoinsAndSingleStepsOtherwise) {
    // Above nine coins the step is a tenth of the change, cut to a whole number, and the last step
    // jumps to the exact total. For 37 the step is 3: nine steps reach 127 and the tenth goes to
    // 137. Losses mirror this, and zero shows no new text.
    const std::vector<CountCase> cases = {
        {37, 100, {103, 106, 109, 112, 115, 118, 121, 124, 127, 137}, 37, 0},
        {-37, 100, {97, 94, 91, 88, 85, 82, 79, 76, 73, 63}, 0, -37},
        {10, 100, {101, 102, 103, 104, 105, 106, 107, 108, 109, 110}, 10, 0},
        {-10, 100, {99, 98, 97, 96, 95, 94, 93, 92, 91, 90}, 0, -10},
        {9, 100, {101, 102, 103, 104, 105, 106, 107, 108, 109}, 9, 0},
        {-7, 100, {99, 98, 97, 96, 95, 94, 93}, 0, -7},
        {0, 100, {}, 0, 0},
        {100000, 5, {10005, 20005, 30005, 40005, 50005, 60005, 70005, 80005, 90005, 100005}, 100000, 0},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE("coinAdd " + std::to_string(c.coinAdd));
        SetCoins(c.start);
        user().SetTotalSpend(0);
        user().SetTotalEarn(0);
        // Deleted after the setters have run, so that a value they stored cannot pass for one
        // written by AddGold.
        Platform::Store().DeleteKey("totalEarn");
        RememberText();
        wallet->AddGold(c.coinAdd);
        // The profile changes before the first step is shown.
        EXPECT_EQ(user().Coin(), c.start + c.coinAdd);
        EXPECT_EQ(Shown(), std::to_string(c.start));
        std::vector<std::string> want;
        for (int v : c.steps) want.push_back(std::to_string(v));
        EXPECT_EQ(CollectTexts(0.5), want);
        EXPECT_EQ(user().TotalSpend(), c.totalSpend);
        EXPECT_EQ(user().TotalEarn(), c.totalEarn);
        // Losses and no change are written to totalEarn, gains to totalSpend.
        EXPECT_EQ(Platform::Store().HasKey("totalEarn"), c.coinAdd <= 0);
        EXPECT_EQ(f.CountSounds("Coin"), 0);
    }
}

TEST_F(WalletTest, ASpendWhileTheWalletIsInactiveChangesOnlyTheProfile) {
    SetCoins(1000);
    walletObj->SetActive(false);
    // With the wallet object inactive the coins are taken directly: neither total moves and no
    // count starts, so the label keeps 1000.
    wallet->AddGold(-250);
    EXPECT_EQ(user().Coin(), 750);
    EXPECT_EQ(user().TotalEarn(), 0);
    EXPECT_EQ(user().TotalSpend(), 0);
    f.Advance(0.5);
    EXPECT_EQ(Shown(), "1000");
    EXPECT_TRUE(f.sounds.empty());
}

TEST_F(WalletTest, CoinsInFlightLandWhenThePanelIsHiddenOrTheWalletSwitchedOff) {
    RectTransform* label = f.AddRect("Reward", {200, 0});
    int callbacks = 0;
    ActionList done;
    done.AddListener([&] { ++callbacks; });

    SetCoins(10);
    wallet->AddGold(40, &label->transform(), done);
    // At 0.3 s the coins are still in the air, since the first lands at 0.6 s. The later 1.2 s
    // brings the time to 1.5 s, past the last landing at 1.05 s.
    f.Advance(0.3);
    wallet->Hide();
    EXPECT_FALSE(wallet->content->activeSelf());
    EXPECT_GT(CoinsInFlight(), 0);
    f.Advance(1.2);
    EXPECT_EQ(user().Coin(), 50);
    EXPECT_EQ(Shown(), "50");
    EXPECT_EQ(f.CountSounds("Coin"), 10);
    EXPECT_EQ(callbacks, 1);

    // Switched off altogether, the count cannot run, but the coins still reach the profile.
    wallet->Show();
    wallet->AddGold(30, &label->transform(), done);
    f.Advance(0.3);
    walletObj->SetActive(false);
    f.Advance(1.2);
    // The earlier 50 plus 30. The callback has also run for this second bonus.
    EXPECT_EQ(user().Coin(), 80);
    EXPECT_EQ(callbacks, 2);
}

TEST_F(WalletTest, ChangesWithNoWalletGoStraightToTheProfile) {
    SetCoins(300);
    Destroy(walletObj);
    // The destroyed wallet is gone after a frame has passed, so the instance is checked after this
    // step.
    f.Frames(1);
    ASSERT_EQ(EconomyMenu::Instance(), nullptr);
    EconomyMenu::AddGoldOrApply(-250);
    EXPECT_EQ(user().Coin(), 50);
}

} // namespace
