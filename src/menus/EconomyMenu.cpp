/*
 * Changes the player's coins and animates the number on the wallet panel. The ways in meet in
 * StartCount, either directly or when the first flying coin lands, and StartCount runs the routine
 * EffectCoinMoneyPanel. The `stored` flag travels along the whole way and says whether the profile
 * already holds the change, so that it is neither made twice nor left out. When the wallet's
 * object is inactive no routine can run, and the profile is written without a count.
 */
#include "menus/EconomyMenu.h"

#include <cstdlib>
#include <memory>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/ObjectPool.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/Reflect.h"
#include "engine/Text.h"
#include "engine/TweenTransform.h"
#include "menus/MenuLayout.h"
#include "platform/Platform.h"
#include "profile/SaturatedAdd.h"
#include "profile/UserConfig.h"
#include "util/SoundHook.h"

namespace capy {

namespace {

// Spread of the coin burst around its source, in screen pixels.
constexpr Vec2 WORLD_SPREAD{50, 50};
// Reach to each side of the centre: a source at x 540 gives coins between 439.25 and 640.75.
constexpr Vec2 UI_SPREAD{100.75f, 110};

// Coin i waits i * 0.05 s, pops for 0.2 s, rests 0.15 s and flies 0.25 s. The first therefore
// lands about 0.6 s after the call and the tenth about 1.05 s after it.
constexpr float COIN_POP_TIME = 0.2f;
constexpr float COIN_STAGGER = 0.05f;
constexpr float COIN_FLIGHT_DELAY = 0.15f;
constexpr float COIN_FLIGHT_TIME = 0.25f;
constexpr float COUNT_STEP_TIME = 0.02f;

// Sums are held inside int: the cheat screen adds 100000 a press, and an overflow must not wrap.
int CoinsAfter(int coinAdd) { return SaturatedAdd(UserConfig::Instance().Coin(), coinAdd); }

} // namespace

void EconomyMenu::Reflect(Reflector& r) {
    r.Field("content", content);
    r.Field("blockUI", blockUI, Reflector::eOptional);
    r.Field("coinText", coinText);
    r.Field("coinImg", coinImg);
    r.Field("coinUITemplate", coinUITemplate);
    r.Field("coin_vfx", coin_vfx, Reflector::eOptional);
}

EconomyMenu* EconomyMenu::Instance() { return instance_.get(); }

void EconomyMenu::AddGoldOrApply(int coinAdd, const std::function<void()>& alongside) {
    EconomyMenu* wallet = Instance();
    // Decided once, before the batch, so that the way the coins are stored and the count
    // afterwards agree.
    const bool counts = wallet && wallet->gameObject().activeInHierarchy();
    UserConfig& user = UserConfig::Instance();
    Platform::Store().Batch([&] {
        // What the count routine would change, but stored here, with the rest of the change.
        if (counts) user.AddCoins(coinAdd);
        else user.SetCoin(CoinsAfter(coinAdd));
        if (alongside) alongside();
    });
    // Passes true because the batch has already made the change; false would add `coinAdd` a
    // second time.
    if (counts) wallet->StartCount(coinAdd, true);
}

void EconomyMenu::Awake() {
    if (!instance_) instance_ = this;
    isShowing = true;
}

void EconomyMenu::Start() {
    SetCoinTxt(UserConfig::Instance().Coin());
    if (blockUI) blockUI->SetActive(false);
}

void EconomyMenu::Show() {
    isShowing = true;
    if (content) content->SetActive(true);
}

void EconomyMenu::Hide() {
    isShowing = false;
    if (content) content->SetActive(false);
}

void EconomyMenu::SetCoinTxt(int coin) {
    if (coinText) coinText->text = std::to_string(coin);
}

void EconomyMenu::PlayVFXCoin() {
    if (coin_vfx) coin_vfx->Play();
}

void EconomyMenu::AddGold(int coinAdd, Vec3 posWorld) {
    const Camera* camera = Camera::main();
    // With no main camera, `posWorld` itself is taken as the screen position.
    const Vec3 screen = camera ? camera->WorldToScreenPoint(posWorld) : posWorld;
    FlyCoins(coinAdd, {screen.x, screen.y}, WORLD_SPREAD, {});
}

// `callback` belongs to the flight: without `rectUI` no coins fly and it is not run.
void EconomyMenu::AddGold(int coinAdd, Transform* rectUI, ActionList callback) {
    if (rectUI) {
        const Vec3 source = LaidOutPosition(*rectUI);
        FlyCoins(coinAdd, {source.x, source.y}, UI_SPREAD, std::move(callback));
        return;
    }
    StartCount(coinAdd);
}

void EconomyMenu::ShowGoldAdded(int coinAdd, Transform* rectUI) {
    if (rectUI) {
        const Vec3 source = LaidOutPosition(*rectUI);
        FlyCoins(coinAdd, {source.x, source.y}, UI_SPREAD, {}, true);
        return;
    }
    StartCount(coinAdd, true);
}

void EconomyMenu::StartCount(int coinAdd, bool stored) {
    // A routine cannot run on an inactive object; the coins must still reach the profile.
    if (gameObject().activeInHierarchy()) StartRoutine(EffectCoinMoneyPanel(coinAdd, stored));
    else if (!stored) UserConfig::Instance().SetCoin(CoinsAfter(coinAdd));
}

// Coin 0 carries the change of coins and the last coin carries `callback`; the others are only for
// show. The callback list is shared because the tween lambdas of all ten coins hold it after this
// method has returned.
void EconomyMenu::FlyCoins(int coinAdd, Vec2 centre, Vec2 spread, ActionList callback, bool stored) {
    auto shared = std::make_shared<ActionList>(std::move(callback));
    ObjectPool& pool = Engine::Current().Service<ObjectPool>();
    const float z = transform().position().z;
    for (int i = 0; i < COIN_FLY_COUNT; ++i) {
        GameObject* coin = pool.Spawn(coinUITemplate, &transform());
        if (!coin) {
            // No coin to fly: the change must not be lost with it.
            if (i == 0) StartCount(coinAdd, stored);
            // Coin 9 keeps its duty even when it cannot be spawned. If no coin at all comes from
            // the pool, the count starts at i = 0 and the callback runs at i = 9, both without a
            // flight.
            if (i == COIN_FLY_COUNT - 1) shared->Invoke();
            continue;
        }
        const float x = Random::Range(centre.x - spread.x, centre.x + spread.x);
        const float y = Random::Range(centre.y - spread.y, centre.y + spread.y);
        Transform& tf = coin->transform();
        tf.SetPosition({x, y, z});
        // Starts at nothing, so a coin stays unseen until its staggered pop begins.
        tf.SetLocalScale({0, 0, 0});
        coin->name = std::to_string(i + 1);

        // The tweens finish after this method has returned, when the coin or the wallet may be
        // gone, so the lambdas hold handles and ask them again.
        Handle<GameObject> coinHandle(coin);
        Handle<EconomyMenu> self(this);
        DOScale(tf, 1.0f, COIN_POP_TIME)
            .SetEase(Ease::OutBack)
            .SetDelay(i * COIN_STAGGER)
            .OnComplete([coinHandle, self, i, coinAdd, shared, stored] {
                GameObject* flying = coinHandle.get();
                EconomyMenu* wallet = self.get();
                if (!flying || !wallet) return;
                // Looked up when the pop ends, not at the spawn, so the flight aims at where the
                // icon stands by then. With no icon the target is the coin's own place.
                const Vec3 target =
                    wallet->coinImg ? LaidOutPosition(*wallet->coinImg) : flying->transform().position();
                // Out to the screen's margin on the wallet's side, up it and in to the wallet: the
                // coins go round the texts above where they pop (a win's title and time) instead
                // of across them. The overlay canvas is laid out in screen pixels.
                const Vec3 from = flying->transform().position();
                const float screenWidth = static_cast<float>(Engine::Current().screen().width);
                // Scales the margin with the screen: at a width of 720 it is 48 * 720 / 1080 = 32
                // pixels, so coins go up at x 688 towards a wallet on their right and at x 32
                // towards one on their left.
                const float margin = COIN_MARGIN * screenWidth / 1080.0f;
                const float edge = target.x >= from.x ? screenWidth - margin : margin;
                DOPath(flying->transform(), {{edge, from.y, from.z}, {edge, target.y, from.z}, target}, COIN_FLIGHT_TIME)
                    .SetEase(Ease::InOutSine)
                    .SetDelay(COIN_FLIGHT_DELAY)
                    .OnComplete([coinHandle, self, i, coinAdd, shared, stored] {
                        PlaySound("Coin");
                        EconomyMenu* landedOn = self.get();
                        if (i == 0 && landedOn) landedOn->StartCount(coinAdd, stored);
                        if (GameObject* landed = coinHandle.get())
                            Engine::Current().Service<ObjectPool>().Recycle(landed);
                        if (i == COIN_FLY_COUNT - 1) shared->Invoke();
                    });
            });
    }
}

// With `stored`, the starting number is worked back from the profile: 150 coins after a gain of 50
// count up from 100. `coinAdd` is widened before it is negated, because the lowest int has no
// positive counterpart.
Routine EconomyMenu::EffectCoinMoneyPanel(int coinAdd, bool stored) {
    const WaitForSeconds wait{COUNT_STEP_TIME};
    UserConfig& user = UserConfig::Instance();
    if (coinAdd >= 1) PlayVFXCoin();
    // The count starts from the coins before the change, made here or already made.
    int shown = stored ? SaturatedAdd(user.Coin(), -static_cast<long long>(coinAdd)) : user.Coin();
    // Comes after `shown` has taken the old coins and before the first wait, so the profile is
    // right from the start, even if the count is cut short.
    if (!stored) user.AddCoins(coinAdd);

    if (coinAdd > 9 || coinAdd < -9) {
        const int step = coinAdd / 10;
        for (int i = 0; i < 10; ++i) {
            co_await wait;
            // The last step takes what the division dropped: 57 counts nine steps of 5 and then
            // 12, and -25 counts nine steps of -2 and then -7.
            shown = SaturatedAdd(shown, i < 9 ? step : coinAdd - 9 * step);
            SetCoinTxt(shown);
        }
    } else {
        const int unit = coinAdd > 0 ? 1 : -1;
        // Nine steps at most. A change of 0 runs none and leaves the label as it is.
        for (int i = 0; i < std::abs(coinAdd); ++i) {
            co_await wait;
            shown = SaturatedAdd(shown, unit);
            SetCoinTxt(shown);
        }
    }
}

} // namespace capy
