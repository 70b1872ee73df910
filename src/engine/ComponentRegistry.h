#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/Component.h"

namespace capy {

/// Component types by the name templates use ("Cell", "Capybara").
///
/// Registration is explicit, never done by static initialisers (a linker may drop those from a
/// static library): each layer has one function that registers its types, called once at
/// start-up — `RegisterEngineComponents` (run by the Resources service when it is created) and
/// the game's `RegisterGameComponents(engine.Service<Resources>().registry())`, before the first
/// scene is built. A new component type is added to its layer's function.
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    /// Registers T (default-constructible) under `name`. Registering the same type again is
    /// harmless; false, keeping the first, when `name` already belongs to another type.
    template <class T>
    bool Register(const std::string& name) {
        static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
        static_assert(std::is_default_constructible_v<T>, "a registered component needs a default constructor");
        return Add(name, std::type_index(typeid(T)), [] { return std::unique_ptr<Component>(std::make_unique<T>()); });
    }

    /// Whether a type is registered as `name`.
    bool Has(const std::string& name) const { return types_.count(name) != 0; }
    /// A new, unattached component of the type registered as `name`; nullptr when unknown.
    std::unique_ptr<Component> Create(const std::string& name) const;
    /// Every registered name, sorted.
    std::vector<std::string> Names() const;

    /// The name a component goes by in templates and in the inspector: its TypeName(), or its
    /// class name when it does not override TypeName().
    static std::string NameOf(const Component& component);

private:
    struct Entry {
        std::type_index type;
        Factory make;
    };
    bool Add(const std::string& name, std::type_index type, Factory make);

    std::map<std::string, Entry> types_;
};

} // namespace capy
