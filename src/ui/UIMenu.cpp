/*
 * Gives screens their shared start, show and hide steps, with canCache deciding whether hiding
 * ends the object's life.
 */
#include "ui/UIMenu.h"

#include "engine/Engine.h"
#include "engine/RectTransform.h"
#include "engine/Reflect.h"

namespace capy {

void UIMenu::Reflect(Reflector& r) { r.Field("canCache", canCache); }

void UIMenu::Start() {
    rect = gameObject().GetComponent<RectTransform>();
    // Without a RectTransform, rect stays null and no offset is touched.
    if (!rect) return;
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
}

void UIMenu::Show() {
    gameObject().SetActive(true);
    transform().SetAsLastSibling();
}

void UIMenu::Hide() {
    if (!canCache) Engine::Current().Destroy(&gameObject());
}

} // namespace capy
