/*
 * Builds JSON snapshots of the HUD, the screens, the tutorial overlay and the screen fade. Each
 * function looks its subject up again on every call and keeps no state between calls. The lookup
 * tries the object that should know the subject first, then searches the current engine, and gives
 * null when both come up empty.
 */
#include "menus/UiState.h"

#include <string>

#include "engine/Engine.h"
#include "engine/Reflect.h"
#include "engine/Text.h"
#include "menus/IngameMenu.h"
#include "menus/UIManager.h"
#include "ui/FadeMenu.h"
#include "ui/TutorialUI.h"

namespace capy {

namespace {

using nlohmann::json;

// The manager's own reference wins; the engine search covers a missing manager as well as one that
// holds no HUD yet.
IngameMenu* FindHud() {
    if (UIManager* ui = UIManager::InstanceIfAlive())
        if (IngameMenu* hud = ui->ingameMenu.get()) return hud;
    if (!Engine::HasCurrent()) return nullptr;
    return Engine::Current().FindObjectOfType<IngameMenu>(true);
}

std::string TextOf(const Text* text) { return text ? text->text : std::string(); }

/// Switched on, and so is every object up to the HUD: what the player sees while the HUD is up.
bool ShownIn(const GameObject* go, const IngameMenu& hud) {
    // Climbs from the object towards the root. The HUD is recognised before its own switch is
    // tested, so a HUD that is off does not make its parts read as hidden, while a panel switched
    // off between the two does.
    for (const Transform* t = go ? &go->transform() : nullptr; t; t = t->parent()) {
        if (&t->gameObject() == &hud.gameObject()) return true;
        if (!t->gameObject().activeSelf()) return false;
    }
    // Reached for null, which is not shown, or for an object outside the HUD whose ancestors are
    // all switched on, which is.
    return go != nullptr;
}

json Booster(const IngameMenu& hud, const Text* amountTxt, const GameObject* iconAdd, const GameObject* lockObj) {
    const bool countShown = amountTxt && ShownIn(&amountTxt->gameObject(), hud);
    return {{"locked", ShownIn(lockObj, hud)},
            {"amountTxt", countShown ? amountTxt->text : std::string()},
            {"addIcon", ShownIn(iconAdd, hud)}};
}

/// Collects the screen's text fields by name.
class TextFields : public Reflector {
public:
    json texts = json::object();

protected:
    // A reference that is empty or points at something other than a Text fails the cast and adds
    // no entry.
    void Reference(std::string_view name, const ReferenceField& ref) override {
        if (auto* text = dynamic_cast<Text*>(ref.getComponent ? ref.getComponent() : nullptr))
            texts[std::string(name)] = text->text;
    }
    // Keys carry the position in the list, so skipped elements leave gaps: if only the second of
    // two is a Text, the sole key ends in "[1]".
    void ReferenceList(std::string_view name, const ReferenceListField& refs) override {
        for (std::size_t i = 0; i < refs.size(); ++i) {
            ReferenceField one = refs.at(i);
            if (auto* text = dynamic_cast<Text*>(one.getComponent ? one.getComponent() : nullptr))
                texts[std::string(name) + "[" + std::to_string(i) + "]"] = text->text;
        }
    }
};

} // namespace

json HudState() {
    IngameMenu* hud = FindHud();
    if (!hud) return nullptr;
    // The JSON library turns a braced list of pairs that each start with a string into an object,
    // so every entry here must keep that shape.
    return {
        {"active", hud->gameObject().activeInHierarchy()},
        {"time", hud->time},
        {"timeTxt", TextOf(hud->timeTxt)},
        {"levelTxt", TextOf(hud->levelTxt)},
        {"isFreeze", hud->isFreeze},
        {"isCountDown", hud->isCountDown},
        {"canControlUI", hud->canControlUI},
        {"content", hud->content && hud->content->activeInHierarchy()},
        {"boosters",
         {{"Freeze", Booster(*hud, hud->amountFreezeTxt, hud->iconAddFreeze, hud->lockFreeze)},
          {"Shuffle", Booster(*hud, hud->amountShuffleTxt, hud->iconAddShuffle, hud->lockShuffle)},
          {"Rocket", Booster(*hud, hud->amountRocketTxt, hud->iconAddRocket, hud->lockRocket)}}},
    };
}

json ScreensState() {
    if (!Engine::HasCurrent()) return nullptr;
    json out = json::object();
    for (UIMenu* screen : Engine::Current().FindObjectsOfType<UIMenu>(true)) {
        // A screen on its way out must not overwrite the entry of a live one of the same class.
        if (screen->IsPendingDestroy() || screen->gameObject().IsPendingDestroy()) continue;
        const std::string name = ComponentRegistry::NameOf(*screen);
        const bool active = screen->gameObject().activeInHierarchy();
        // Two screens of one class: the one on show speaks for it.
        if (out.contains(name) && out[name]["active"].get<bool>() && !active) continue;
        TextFields texts;
        screen->Reflect(texts);
        // Replaces an earlier entry of the same class, so between two equally active screens the
        // last one found wins.
        out[name] = {{"active", active}, {"texts", std::move(texts.texts)}};
    }
    return out;
}

json TutorialState() {
    IngameMenu* hud = FindHud();
    TutorialUI* tutorial = hud ? hud->tutorialUI : nullptr;
    if (!tutorial && Engine::HasCurrent()) tutorial = Engine::Current().FindObjectOfType<TutorialUI>(true);
    if (!tutorial) return nullptr;
    return {{"active", tutorial->gameObject().activeInHierarchy()},
            {"content", TextOf(tutorial->contentTxt)},
            {"anim", tutorial->animName()}};
}

json FadeState() {
    FadeMenu* fade = FadeMenu::InstanceIfAlive();
    if (!fade && Engine::HasCurrent()) fade = Engine::Current().FindObjectOfType<FadeMenu>(true);
    if (!fade) return nullptr;
    // A fade without its panel object reports false here; null is kept for no fade at all.
    return {{"active", fade->fadeMenu && fade->fadeMenu->activeInHierarchy()}};
}

} // namespace capy
