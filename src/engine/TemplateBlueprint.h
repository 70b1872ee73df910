#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ComponentRegistry.h"
#include "engine/Math.h"

namespace capy {

/// A component as a template lists it; its fields are read when an instance is built.
struct ComponentBlueprint {
    std::string type;
    bool enabled = true;
    nlohmann::json fields = nlohmann::json::object();
    std::string jsonPath; // "components[0]"
};

/// Field values a template sets on a component of an included template.
struct OverrideBlueprint {
    std::string path = "."; // object relative to the included template's root
    std::string type;
    nlohmann::json fields = nlohmann::json::object();
    std::string jsonPath;
};

/// One object of a template: its own values or, with `templatePath`, an instance of another
/// template whose root takes the values given here.
struct NodeBlueprint {
    std::string jsonPath;     // "" for a template's root, "children[1]", "roots[0]"
    std::string templatePath; // non-empty: an included template
    std::optional<std::string> name;
    std::optional<bool> active;
    std::optional<int> layer;
    std::optional<Vec3> position;
    std::optional<float> rotation;
    std::optional<Vec3> scale;
    std::vector<ComponentBlueprint> components;
    std::vector<OverrideBlueprint> overrides;
    std::vector<NodeBlueprint> children;
};

/// A template or scene file, parsed and checked for shape and component types; field values
/// are checked when an instance is built.
class TemplateBlueprint {
public:
    static constexpr int MAX_DEPTH = 64;

    std::string file;                 // "Gameplay/Cell.json", for messages
    std::vector<NodeBlueprint> roots; // a template has one; a scene has its roots

    struct Parsed {
        std::shared_ptr<const TemplateBlueprint> blueprint;
        std::string error; // "file: jsonPath: reason" when refused
    };

    /// A template `{"name", "active", "layer", "transform", "components", "children"}` at
    /// resource path `path` (its root may itself include another template, making a variant);
    /// the root is named after the file unless it names itself.
    static Parsed ParseTemplate(const std::string& path, const std::string& text, const ComponentRegistry& registry);
    /// A scene `{"name", "roots": [node...]}`.
    static Parsed ParseScene(const std::string& path, const std::string& text, const ComponentRegistry& registry);
};

} // namespace capy
