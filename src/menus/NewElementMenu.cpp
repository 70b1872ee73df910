/*
 * Explains one board element in a popup, with fixed texts from a table in this code and a picture
 * made from a template. The eTypeElement field selects both and must be set before Show. Show
 * swaps the old picture for the new one before the popup opens, and Hide leaves the picture in its
 * holder until the next Show.
 */
#include "menus/NewElementMenu.h"

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/ObjectPool.h"
#include "engine/Reflect.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/TweenGraphic.h"
#include "engine/TweenTransform.h"
#include "flow/GameManager.h"
#include "menus/MenuButtons.h"
#include "ui/PopupMotion.h"

namespace capy {

namespace {

struct ElementTexts {
    const char* name;
    const char* content;
};

/// The name and text of `element`; none for None or a value outside the enumeration.
const ElementTexts* TextsOf(eTypeElement element) {
    // Static storage keeps these entries alive after the return, since callers receive a pointer
    // to them.
    static const ElementTexts KEY_AND_LOCK{"Key and Lock",
                                           "Locked capybara will be opened when the capybara with the key is escaped"};
    static const ElementTexts LOCKED_CELL{"Locked Cell", "Can't place the capybaras on locked cells"};
    static const ElementTexts STONE{"Stone", "The capybaras will be blocked from moving by stones"};
    static const ElementTexts LOCK_DIRECTION{"Lock Direction", "The capybaras can't rotate"};
    switch (element) {
    case eTypeElement::KeyAndLock: return &KEY_AND_LOCK;
    case eTypeElement::LockedCell: return &LOCKED_CELL;
    case eTypeElement::Stone: return &STONE;
    case eTypeElement::LockDirection: return &LOCK_DIRECTION;
    // None is listed and there is no default, so a compiler that checks enum switches can point
    // out a newly added element that has no texts here.
    case eTypeElement::None: break;
    }
    return nullptr;
}

} // namespace

void NewElementMenu::Reflect(Reflector& r) {
    UIMenu::Reflect(r);
    r.Field("popup", popup);
    r.Field("bg", bg);
    r.Field("nameTxt", nameTxt);
    r.Field("contentTxt", contentTxt);
    r.Field("parentNewElement", parentNewElement);
    r.Field("closeBtn", closeBtn, Reflector::eOptional);
    r.Field("eTypeElement", eTypeElement);
}

void NewElementMenu::Start() {
    UIMenu::Start();
    BindButton(closeBtn, "NewElementMenu.Hide", [this] { Hide(); });
}

void NewElementMenu::Show() {
    UIMenu::Show();
    // Inside the class this name means the field, which hides the enum type of the same name. With
    // no texts for the element, both labels keep their earlier words.
    if (const ElementTexts* texts = TextsOf(eTypeElement)) {
        if (nameTxt) nameTxt->text = texts->name;
        if (contentTxt) contentTxt->text = texts->content;
    }
    if (parentNewElement) {
        // The holder is expected to carry one picture at most: just its first child goes back to
        // the pool.
        if (parentNewElement->childCount() > 0)
            Engine::Current().Service<ObjectPool>().Recycle(&parentNewElement->GetChild(0)->gameObject());
        GameManager* game = GameManager::InstanceIfAlive();
        // The template path ends in the element's name, as in "Icons/Elements/Stone", so renaming
        // an enumerator also means renaming its template.
        if (GameObject* picture =
                game ? game->InstantiateTemplate("Icons/Elements/" + EnumName(eTypeElement)) : nullptr) {
            picture->transform().SetParent(parentNewElement, false);
            // Set outright, so the picture sits at the holder's origin at full size whatever the
            // template's own values were.
            picture->transform().SetLocalPosition({0, 0, 0});
            picture->transform().SetLocalScale({1, 1, 1});
        }
    }
    PopupMotion::Open(bg, popup);
}

void NewElementMenu::Hide() {
    UIMenu::Hide();
    // The close may end after the menu is gone, so the callback looks it up through a handle
    // first.
    Handle<NewElementMenu> self(this);
    auto off = [self] {
        if (NewElementMenu* menu = self.get()) menu->gameObject().SetActive(false);
    };
    PopupMotion::Close(bg, popup, std::move(off));
}

} // namespace capy
