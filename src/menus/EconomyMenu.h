#pragma once
#include <functional>
#include <string>

#include "engine/ActionList.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace capy {

class GameObject;
class ParticleSystem;
class Text;
class Transform;

/// The coin wallet on top of the menus. Every change of the player's coins goes through it:
/// the profile changes first (a win's reward is stored with the win itself), the number on the
/// panel then counts towards it, optionally after a burst of ten coins flying into the panel's
/// coin icon. Positions are canvas positions in
/// screen pixels (the wallet lives on the overlay canvas). Not a screen: it is placed in the game
/// scene and reached through Instance().
class EconomyMenu : public Component {
public:
    static constexpr int COIN_FLY_COUNT = 10;
    /// How far in from the screen's side the coins fly up to the wallet, reference pixels.
    static constexpr float COIN_MARGIN = 48;

    /// The visible panel; Show and Hide switch only this child, never the wallet's own object.
    GameObject* content = nullptr;
    /// A touch blocker, switched off when the wallet starts.
    GameObject* blockUI = nullptr;
    Text* coinText = nullptr;
    /// The coin icon inside the panel: flying coins land on its world position.
    Transform* coinImg = nullptr;
    /// Template path of one flying coin, spawned from the object pool.
    std::string coinUITemplate;
    /// The burst played at the icon when coins are gained.
    ParticleSystem* coin_vfx = nullptr;
    /// True while the panel is shown.
    bool isShowing = true;

    std::string TypeName() const override { return "EconomyMenu"; }
    void Reflect(Reflector& r) override;

    /// The first wallet that woke and still lives; nullptr when there is none.
    static EconomyMenu* Instance();
    /// `coinAdd` as the live wallet's AddGold would apply it (no coins flying; the running
    /// totals only while the wallet's object is active), together with `alongside`'s profile
    /// writes in one store batch, so a purchase lands whole or not at all; then the wallet counts
    /// it. With no wallet, the coins go straight into the profile. For callers that may run
    /// without a game canvas.
    static void AddGoldOrApply(int coinAdd, const std::function<void()>& alongside = {});

    /// Registers the first wallet; isShowing = true.
    void Awake() override;
    /// Shows the profile's coins and switches the touch blocker off.
    void Start() override;

    /// Switches the panel on.
    void Show();
    /// Switches the panel off; coins in flight and a running count carry on.
    void Hide();
    /// The plain decimal text of `coin` on the panel.
    void SetCoinTxt(int coin);
    /// Plays the coin burst, when the wallet has one.
    void PlayVFXCoin();

    /// Ten coins fly from around the world point `posWorld` (seen through the main camera) into
    /// the coin icon; the first to land changes the profile by `coinAdd` and starts the count.
    void AddGold(int coinAdd, Vec3 posWorld);
    /// With `rectUI`: ten coins fly from around that interface element, the first to land starts
    /// the count, and `callback` runs once the last has landed. Without: the count starts at
    /// once, or, while the wallet's object is inactive, the profile alone changes.
    void AddGold(int coinAdd, Transform* rectUI = nullptr, ActionList callback = {});
    /// As AddGold for `coinAdd` coins the profile already holds (a win stores its reward when it
    /// is recorded): the coins fly and the panel counts up to the profile's coins, which are not
    /// changed again.
    void ShowGoldAdded(int coinAdd, Transform* rectUI);

    /// The count routine: the running totals and the profile change at once (unless `stored`:
    /// the change is in the profile already), then the panel counts in ten steps (|coinAdd| > 9)
    /// or in steps of one, 0.02 s apart.
    Routine EffectCoinMoneyPanel(int coinAdd, bool stored = false);

private:
    void FlyCoins(int coinAdd, Vec2 centre, Vec2 spread, ActionList callback, bool stored = false);
    /// The count when the wallet can run it, else (unless `stored`) the change straight into the
    /// profile.
    void StartCount(int coinAdd, bool stored = false);

    static inline Handle<EconomyMenu> instance_;
};

} // namespace capy
