/*
 * Paints one badge of the level path from two inputs: the level's type from GameManager and its
 * position against UserConfig's current level. Init does all the work and can be called again on
 * the same badge, since it switches the object back on. Parts left unset are skipped.
 */
#include "menus/LevelInfoUI.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Reflect.h"
#include "engine/Text.h"
#include "flow/GameManager.h"
#include "profile/UserConfig.h"

namespace capy {

namespace {

constexpr Vec2 NUMBER_NORMAL{0, -25};
constexpr Vec2 NUMBER_HARD{0, -18};

} // namespace

void LevelInfoUI::Reflect(Reflector& r) {
    r.Field("levelTxt", levelTxt);
    r.Field("levelRect", levelRect);
    r.Field("lineImg", lineImg);
    r.Field("lineColors", lineColors);
    r.Field("boardImg", boardImg);
    r.Field("boardSprs", boardSprs);
    r.Field("hardObj", hardObj);
    r.Field("superHardObj", superHardObj);
    r.Field("wonObj", wonObj, Reflector::eOptional);
}

// An index past the end of the list gives an empty path instead of reading out of range.
std::string LevelInfoUI::Sprite(int index) const {
    return index < static_cast<int>(boardSprs.size()) ? boardSprs[index] : std::string();
}

void LevelInfoUI::Init(int level) {
    if (level <= 0) {
        gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(true);
    const eTypeLevel type = GameManager::Instance()->GetTypeLevel(level);
    if (levelTxt) levelTxt->text = std::to_string(level);

    const int current = UserConfig::Instance().CurLevel();
    // Stays -1 for a type the switch does not list; marks, number position and board picture then
    // keep their previous state.
    int picture = -1;
    switch (type) {
    case eTypeLevel::Normal:
        // With current level 7, a normal level 6 shows SPR_PASSED, 7 SPR_CURRENT and 8 SPR_AHEAD,
        // the last drawn at 0.8 scale.
        picture = level < current ? SPR_PASSED : (level == current ? SPR_CURRENT : SPR_AHEAD);
        break;
    case eTypeLevel::Hard: picture = level == current ? SPR_HARD_CURRENT : SPR_HARD; break;
    case eTypeLevel::SuperHard: picture = level == current ? SPR_SUPER_HARD_CURRENT : SPR_SUPER_HARD; break;
    }
    if (picture >= 0) {
        if (hardObj) hardObj->SetActive(type == eTypeLevel::Hard);
        if (superHardObj) superHardObj->SetActive(type == eTypeLevel::SuperHard);
        if (wonObj) wonObj->SetActive(type != eTypeLevel::Normal && level < current);
        if (levelRect) levelRect->anchoredPosition = type == eTypeLevel::Normal ? NUMBER_NORMAL : NUMBER_HARD;
        if (boardImg) {
            boardImg->sprite = Sprite(picture);
            // Comes after the sprite is assigned because the size is taken from it.
            boardImg->SetNativeSize();
            const float scale = level > current ? AHEAD_SCALE : 1.0f;
            boardImg->transform().SetLocalScale({scale, scale, 1});
        }
    }

    if (lineImg && lineColors.size() >= 2) lineImg->color = level >= current ? lineColors[0] : lineColors[1];
}

} // namespace capy
