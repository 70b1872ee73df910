#pragma once
#include <optional>
#include <string>

namespace capy {
class Engine;
}

namespace capy::sim {

/// The object path for a `type` or `choose` target: an object PATH as it stands, or a
/// "Class.field" naming a reference field of an active component of that registered class
/// ("LevelDesign.widthInput", "CheatMenu.inputPassword"), resolved to the object it points at.
/// Nothing when the name resolves to no object.
std::optional<std::string> ResolveFieldTarget(Engine& engine, const std::string& target);

/// Selects option `index` of the dropdown at `target` (as ResolveFieldTarget), notifying as a
/// click on that row would. Returns why it could not, empty on success.
std::string ChooseOption(Engine& engine, const std::string& target, int index);

} // namespace capy::sim
