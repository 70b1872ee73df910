/*
 * Fills the given registry with the engine's component types, pairing each class with the text
 * name it is registered under. It keeps no state, and types are added only when the function is
 * called, so nothing depends on the order of static initialisation.
 */
#include "engine/EngineComponents.h"

#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/BoxCollider2D.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/CanvasGroup.h"
#include "engine/CanvasScaler.h"
#include "engine/CircleCollider2D.h"
#include "engine/ComponentRegistry.h"
#include "engine/ContentSizeFitter.h"
#include "engine/Dropdown.h"
#include "engine/HoleMask.h"
#include "engine/HorizontalLayoutGroup.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/PolygonCollider2D.h"
#include "engine/RectTransform.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "engine/ToggleGroup.h"
#include "engine/VerticalLayoutGroup.h"

namespace capy {

void RegisterEngineComponents(ComponentRegistry& registry) {
    // The name is a plain string that the compiler does not check against the class. Renaming a
    // class therefore leaves its registered name as it was, and a mistyped name still compiles.
    registry.Register<CircleCollider2D>("CircleCollider2D");
    registry.Register<BoxCollider2D>("BoxCollider2D");
    registry.Register<PolygonCollider2D>("PolygonCollider2D");
    registry.Register<SkeletonAnimation>("SkeletonAnimation");
    registry.Register<Animator>("Animator");
    registry.Register<RectTransform>("RectTransform");
    registry.Register<Canvas>("Canvas");
    registry.Register<CanvasScaler>("CanvasScaler");
    registry.Register<CanvasGroup>("CanvasGroup");
    registry.Register<Image>("Image");
    registry.Register<Text>("Text");
    registry.Register<HoleMask>("HoleMask");
    registry.Register<Button>("Button");
    registry.Register<Toggle>("Toggle");
    registry.Register<ToggleGroup>("ToggleGroup");
    // DropdownItem has no line of its own because Dropdown builds its rows at run time.
    registry.Register<Dropdown>("Dropdown");
    registry.Register<InputField>("InputField");
    registry.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    registry.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    registry.Register<ContentSizeFitter>("ContentSizeFitter");
    registry.Register<Camera>("Camera");
    registry.Register<SpriteRenderer>("SpriteRenderer");
    registry.Register<MeshRenderer>("MeshRenderer");
    registry.Register<AudioSource>("AudioSource");
    // Each type named here needs its header included above, because the registration is a template
    // instantiated with the class.
    registry.Register<ParticleSystem>("ParticleSystem");
}

} // namespace capy
