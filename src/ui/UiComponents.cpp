/*
 * Ties each component type to the string it is registered under, one Register call per type.
 */
#include "ui/UiComponents.h"

#include "engine/ComponentRegistry.h"
#include "ui/CountdownUrgency.h"
#include "ui/FadeMenu.h"
#include "ui/PlayAnim.h"
#include "ui/RatePanel.h"
#include "ui/TransitionUI.h"
#include "ui/TutorialUI.h"
#include "ui/UIMenu.h"

namespace capy {

void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Register<UIMenu>("UIMenu");
    registry.Register<RatePanel>("RatePanel");
    registry.Register<CountdownUrgency>("CountdownUrgency");
    registry.Register<FadeMenu>("FadeMenu");
    registry.Register<TransitionUI>("TransitionUI");
    // TutorialUI::TypeName returns this same string, as UIMenu's does for its own entry, so
    // renaming either type touches both places.
    registry.Register<TutorialUI>("TutorialUI");
    registry.Register<PlayAnim>("PlayAnim");
}

} // namespace capy
