/*
 * Maps type names to factories, so that components can be created from text, and finds the name of
 * an existing component. The map is ordered by name, which is what makes Names() come out sorted.
 */
#include "engine/ComponentRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace capy {

bool ComponentRegistry::Add(const std::string& name, std::type_index type, Factory make) {
    auto it = types_.find(name);
    // A repeated name never replaces the first factory; the result only says whether both
    // registrations mean the same type.
    if (it != types_.end()) return it->second.type == type;
    types_.emplace(name, Entry{type, std::move(make)});
    return true;
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second.make();
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> names;
    names.reserve(types_.size());
    for (const auto& [name, entry] : types_) names.push_back(name);
    return names;
}

std::string ComponentRegistry::NameOf(const Component& component) {
    std::string name = component.TypeName();
    if (!name.empty()) return name;
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeid(component).name(), nullptr, nullptr, &status);
    name = status == 0 && demangled ? demangled : typeid(component).name();
    // __cxa_demangle allocates its result with malloc, so it needs free, which also accepts the
    // null of a failed call.
    std::free(demangled);
    // Cuts everything up to the last "::", so "capy::Image" becomes "Image".
    const std::size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

} // namespace capy
