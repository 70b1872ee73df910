#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/TemplateBlueprint.h"

namespace capy {

class Engine;
class GameObject;

/// Builds detached object trees from template files, and the roots of scene files.
///
/// Template format (resource path "Gameplay/Cell" is the file Gameplay/Cell.json):
///
///     {"name": "Cell", "active": true, "layer": 8,
///      "transform": {"position": [x, y, z], "rotation": degrees, "scale": [x, y, z]},
///      "components": [{"type": "Cell", "enabled": true, "fields": {"size": 2, "lockObj": "Graphic/Lock"}}],
///      "children": [{...}, {"template": "Gameplay/Key", "name": "Key", "transform": {...},
///                   "overrides": [{"path": "Icon", "type": "Key", "fields": {...}}]}]}
///
/// Every key is optional. A child with "template" includes another template; its own "name",
/// "active", "layer" and "transform" replace the included root's, "overrides" set fields on
/// components inside it (path relative to the included root, "." for the root), and any
/// "components" or "children" it lists are added to the included root. A reference is the
/// target's path relative to the root of the file that writes it ("." is the root); in a scene
/// it is the path from the scene root. A component reference may name the type, "Path:TypeName".
///
/// Building runs no component callback: fields are read right after each component is created,
/// references are bound once the file's whole tree exists, and the caller attaches the result.
/// A problem refuses the whole build with one message "file: jsonPath: reason"; nothing of a
/// refused build is kept. An instantiated template must bind every required reference of its
/// whole tree (ReferenceChecker); one left null refuses it, naming the object and the field.
/// Parsed files are cached, so a template is read and parsed once.
class TemplateLoader {
public:
    /// Guards against templates that include each other into an enormous tree.
    static constexpr int MAX_OBJECTS = 100000;
    static constexpr int MAX_INCLUDE_DEPTH = 16;

    /// `engine` and `registry` must outlive the loader.
    TemplateLoader(Engine& engine, const ComponentRegistry& registry);
    ~TemplateLoader();

    struct Result {
        std::unique_ptr<GameObject> object; // detached; nullptr when missing or refused
        bool found = false;                 // the file exists
        std::string error;                  // why it was refused
    };
    /// A new detached instance of the template at `path`.
    Result Instantiate(const std::string& path);

    struct SceneResult {
        std::vector<std::unique_ptr<GameObject>> roots; // detached, in file order
        bool found = false;
        std::string error;
    };
    /// The roots of the scene file at `path` ("Scenes/Game"), references bound across roots.
    SceneResult BuildScene(const std::string& path);

    /// Forgets every parsed file (after the files changed on disk).
    void ClearCache();

private:
    class Build;
    struct Lookup {
        std::shared_ptr<const TemplateBlueprint> blueprint;
        bool found = false;
        std::string error;
    };
    Lookup Find(const std::string& path, bool scene);

    Engine& engine_;
    const ComponentRegistry& registry_;
    std::unordered_map<std::string, std::shared_ptr<const TemplateBlueprint>> templates_;
    std::unordered_map<std::string, std::shared_ptr<const TemplateBlueprint>> scenes_;
};

} // namespace capy
