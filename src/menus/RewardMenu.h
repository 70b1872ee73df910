#pragma once
#include <string>
#include <vector>

#include "engine/Object.h"
#include "menus/RewardData.h"
#include "ui/UIMenu.h"

namespace capy {

class AwardItemUi;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;

/// The reward popup: a title and one row per rewarded item. Closing it after coins refreshes
/// the wallet's number with a coin burst and the "Coin" sound.
class RewardMenu : public UIMenu {
public:
    Transform* popup = nullptr;
    Image* bg = nullptr;
    /// Template path of one row (an AwardItemUi), spawned from the object pool.
    std::string rewardUITemplate;
    /// Holds the rows.
    RectTransform* rewardParent = nullptr;
    Text* titleTxt = nullptr;
    /// The popup's button, bound as "RewardMenu.Hide".
    GameObject* claimBtn = nullptr;
    /// Set by the screen manager before Show.
    RewardData rewardData;
    /// The rows on show.
    std::vector<Handle<AwardItemUi>> awardItemUis;
    /// Whether the reward on show holds coins, tickets.
    bool hasCoin = false;
    bool hasTicket = false;

    std::string TypeName() const override { return "RewardMenu"; }
    void Reflect(Reflector& r) override;

    /// Base start step and the button binding.
    void Start() override;
    /// Pops up with the title and a row per item of `rewardData`.
    void Show() override;
    /// With coins: the wallet shows the profile's coins, bursts and plays "Coin". The popup then
    /// shrinks, its rows go back to the pool and the screen switches off.
    void Hide() override;

private:
    void RecycleRows();
};

} // namespace capy
