/*
 * Finds the object a script names and acts on it. ResolveFieldTarget reduces either form of target
 * to an object path, using reflection to follow a "Class.field" reference, and ChooseOption looks
 * that path up again to reach the dropdown.
 */
#include "app/SimTargets.h"

#include "engine/ComponentRegistry.h"
#include "engine/Dropdown.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Reflect.h"

namespace capy::sim {

namespace {

// Finds the object a named reference field points at.
class FieldFinder : public Reflector {
public:
    explicit FieldFinder(std::string name) : name_(std::move(name)) {}
    GameObject* found = nullptr;

protected:
    void Reference(std::string_view name, const ReferenceField& ref) override {
        // The first non-null reference of that name is kept; a null one leaves the search open.
        if (name == name_ && !found) found = ref.get();
    }

private:
    std::string name_;
};

} // namespace

std::optional<std::string> ResolveFieldTarget(Engine& engine, const std::string& target) {
    // An existing object wins over the "Class.field" reading, even when its name contains a dot.
    if (GameObject* go = engine.FindByPath(target)) return go->Path();
    const auto dot = target.find('.');
    // A slash marks a path, so a path that matched nothing is not tried as a class and field.
    if (dot == std::string::npos || target.find('/') != std::string::npos) return std::nullopt;
    const std::string type = target.substr(0, dot), field = target.substr(dot + 1);
    for (Component* component : engine.FindObjectsOfType<Component>()) {
        if (ComponentRegistry::NameOf(*component) != type || !component->isActiveAndEnabled()) continue;
        FieldFinder finder(field);
        component->Reflect(finder);
        // A component whose field is unset or absent does not end the search; another active one
        // of the class may have it.
        if (finder.found) return finder.found->Path();
    }
    return std::nullopt;
}

std::string ChooseOption(Engine& engine, const std::string& target, int index) {
    const std::optional<std::string> path = ResolveFieldTarget(engine, target);
    if (!path) return "no object at " + target;
    GameObject* go = engine.FindByPath(*path);
    Dropdown* dropdown = go ? go->GetComponent<Dropdown>() : nullptr;
    if (!dropdown) return target + " has no Dropdown";
    if (!dropdown->IsInteractable()) return "the dropdown at " + target + " is not interactable";
    // Checked before SetValue, so a refused index leaves the selection as it was.
    if (index < 0 || index >= static_cast<int>(dropdown->options.size()))
        return "the dropdown at " + target + " has no option " + std::to_string(index);
    dropdown->SetValue(index);
    return {};
}

} // namespace capy::sim
