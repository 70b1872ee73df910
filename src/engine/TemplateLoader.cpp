/*
 * Builds GameObject trees from template and scene blueprints, keeping the successfully parsed
 * blueprints in a cache. Instantiate and BuildScene look the file up with Find and run one Build,
 * which creates nodes depth-first and goes through Template again for an included file. References
 * between objects are gathered in one pending list per file and bound only once that file's
 * objects exist, so they may point forward. At the first problem null or false travels up, the
 * unique_ptrs destroy what was built, and the message kept in Build is returned.
 */
#include "engine/TemplateLoader.h"

#include <algorithm>

#include "engine/EchoText.h"
#include "engine/Engine.h"
#include "engine/FieldReader.h"
#include "engine/JsonValue.h"
#include "engine/ReferenceChecker.h"
#include "engine/ResourcePaths.h"

namespace capy {

namespace {
using Pending = std::vector<FieldReader::PendingReference>;

// Where the references of one file are looked up: under a template root, or among a scene's roots.
struct Scope {
    // One of the two is set: Find uses `sceneRoots` without a check when `root` is null.
    GameObject* root = nullptr;
    const std::vector<std::unique_ptr<GameObject>>* sceneRoots = nullptr;

    // In a scene, "Board/Cells/Stone" is split into the root name "Board" and the path
    // "Cells/Stone" below it. If several roots share the name, a failed search under one goes on
    // to the next; a path without a slash gives the first of them.
    GameObject* Find(const std::string& path) const {
        if (root) {
            if (path.empty() || path == ".") return root;
            Transform* t = root->transform().Find(path);
            return t ? &t->gameObject() : nullptr;
        }
        const std::size_t slash = path.find('/');
        const std::string first = path.substr(0, slash);
        for (const auto& r : *sceneRoots) {
            if (r->name != first) continue;
            if (slash == std::string::npos) return r.get();
            if (Transform* t = r->transform().Find(path.substr(slash + 1))) return &t->gameObject();
        }
        return nullptr;
    }
    std::string Missing(const std::string& path) const {
        return "no object \"" + EchoText(path) + "\"" + (root ? " under the template root" : " in the scene");
    }
};
} // namespace

/// One instantiation: builds nodes depth-first, remembers the first problem.
class TemplateLoader::Build {
public:
    explicit Build(TemplateLoader& loader) : loader_(loader) {}

    std::string error;
    // A stack used to detect cycles and limit depth. Instantiate puts its own path in first; a
    // scene starts with it empty, as only templates can be included.
    std::vector<std::string> includes; // templates being built, outermost first

    // The pending list is local, so the file's references are bound within its own tree, before an
    // including node renames the root or adds children to it.
    std::unique_ptr<GameObject> Template(const TemplateBlueprint& blueprint) {
        Pending pending;
        std::unique_ptr<GameObject> root = Node(blueprint.roots.front(), blueprint, pending);
        if (!root || !Bind(pending, blueprint, Scope{root.get(), nullptr})) return nullptr;
        return root;
    }

    // Creates or includes the object, then lays this node's given values over it. Values not given
    // leave an included root as its template made it.
    std::unique_ptr<GameObject> Node(const NodeBlueprint& node, const TemplateBlueprint& file, Pending& pending) {
        // The count runs across included files and all roots of a scene. A node that includes a
        // template counts twice, once here and once for the template's root.
        if (++objects_ > MAX_OBJECTS) {
            Fail(file, node.jsonPath, "more than " + std::to_string(MAX_OBJECTS) + " objects");
            return nullptr;
        }
        std::unique_ptr<GameObject> object = node.templatePath.empty()
                                                 ? std::make_unique<GameObject>(node.name.value_or("GameObject"))
                                                 : Include(node, file);
        if (!object) return nullptr;
        if (node.name) object->name = *node.name;
        if (node.layer) object->layer = *node.layer;
        if (node.position) object->transform().SetLocalPosition(*node.position);
        if (node.rotation) object->transform().SetLocalEulerZ(*node.rotation);
        if (node.scale) object->transform().SetLocalScale(*node.scale);
        if (node.active) object->SetActive(*node.active);
        // Overrides come before this node's own components and children, so they match only what
        // the included template built, and a component added below cannot make a type ambiguous.
        // Their references go into this file's list, so they are looked up from this file's root
        // and set after the included file's own.
        for (const OverrideBlueprint& o : node.overrides)
            if (!Override(*object, o, node, file, pending)) return nullptr;
        for (const ComponentBlueprint& c : node.components)
            if (!AddComponent(*object, c, file, pending)) return nullptr;
        for (const NodeBlueprint& childBlueprint : node.children) {
            std::unique_ptr<GameObject> child = Node(childBlueprint, file, pending);
            if (!child) return nullptr;
            // The parent is detached, so attaching runs no callback.
            loader_.engine_.Attach(std::move(child), &object->transform());
        }
        return object;
    }

    // Needs the file's whole tree to be built. `set` returns a reason when it refuses the target
    // and an empty string when it accepts.
    bool Bind(Pending& pending, const TemplateBlueprint& file, const Scope& scope) {
        for (auto& p : pending) {
            GameObject* target = scope.Find(p.path);
            if (!target) {
                Fail(file, p.jsonPath, scope.Missing(p.path));
                return false;
            }
            if (std::string why = p.field.set(target, p.typeName); !why.empty()) {
                Fail(file, p.jsonPath, "\"" + EchoText(p.path) + "\" " + why);
                return false;
            }
        }
        return true;
    }

private:
    void Fail(const TemplateBlueprint& file, const std::string& at, const std::string& why) {
        if (error.empty()) error = file.file + ": " + (at.empty() ? why : at + ": " + why);
    }

    std::unique_ptr<GameObject> Include(const NodeBlueprint& node, const TemplateBlueprint& file) {
        const std::string at = JsonValue::Join(node.jsonPath, "template");
        const std::string& path = node.templatePath;
        // If A includes B and B includes A, the stack holds A and B when A comes up again, and it
        // is refused. Including one template twice side by side is fine, because its path is
        // popped in between.
        if (std::find(includes.begin(), includes.end(), path) != includes.end()) {
            Fail(file, at, "template \"" + EchoText(path) + "\" includes itself");
            return nullptr;
        }
        if (static_cast<int>(includes.size()) >= MAX_INCLUDE_DEPTH) {
            Fail(file, at, "templates included too deeply");
            return nullptr;
        }
        Lookup found = loader_.Find(path, false);
        // No file at all is this file's error. A file that exists but was refused has a null
        // blueprint and brings its own message, used further down.
        if (!found.found) {
            Fail(file, at, "no template \"" + EchoText(path) + "\"");
            return nullptr;
        }
        std::unique_ptr<GameObject> object;
        if (found.blueprint) {
            includes.push_back(path);
            object = Template(*found.blueprint);
            // Popped whether or not Template succeeded, so the stack again matches the files still
            // being built.
            includes.pop_back();
        } else if (error.empty()) {
            error = found.error;
        }
        // Each including level adds its place as the failure travels up, so the message lists the
        // chain from the innermost file outwards. The early returns above skip this because their
        // message already names this file.
        if (!object)
            error += " (included from " + file.file + (node.jsonPath.empty() ? "" : ": " + node.jsonPath) + ")";
        return object;
    }

    bool Read(Component& component, const nlohmann::json& fields, const std::string& at, const TemplateBlueprint& file,
              Pending& pending) {
        FieldReader reader(fields, at);
        if (std::string why = reader.Read(component); !why.empty()) {
            // The reader was given `at`, so only the file name is put in front of its reason.
            Fail(file, {}, why);
            return false;
        }
        // References are handed to the file's list and not bound here, since their targets may not
        // exist yet.
        for (auto& p : reader.pending()) pending.push_back(std::move(p));
        return true;
    }

    bool AddComponent(GameObject& object, const ComponentBlueprint& blueprint, const TemplateBlueprint& file,
                      Pending& pending) {
        std::unique_ptr<Component> made = loader_.registry_.Create(blueprint.type);
        if (!made) {
            Fail(file, JsonValue::Join(blueprint.jsonPath, "type"),
                 "unknown component type \"" + EchoText(blueprint.type) + "\"");
            return false;
        }
        // The object takes ownership; the raw pointer is used only to finish setting the component
        // up.
        Component* component = object.AttachComponent(std::move(made));
        if (!blueprint.enabled) component->SetEnabled(false);
        return Read(*component, blueprint.fields, JsonValue::Join(blueprint.jsonPath, "fields"), file, pending);
    }

    // The path is relative to the included root, so a new name given to that root by the including
    // node does not affect it.
    bool Override(GameObject& root, const OverrideBlueprint& blueprint, const NodeBlueprint& node,
                  const TemplateBlueprint& file, Pending& pending) {
        GameObject* target = Scope{&root, nullptr}.Find(blueprint.path);
        if (!target) {
            Fail(file, JsonValue::Join(blueprint.jsonPath, "path"),
                 "no object \"" + EchoText(blueprint.path) + "\" in template \"" + EchoText(node.templatePath) + "\"");
            return false;
        }
        Component* component = nullptr;
        for (const auto& c : target->components())
            if (ComponentRegistry::NameOf(*c) == blueprint.type) {
                // The loop goes on after a match to find a second one: with two components of the
                // type on the target, the override is refused rather than applied to the first.
                if (component) {
                    Fail(file, JsonValue::Join(blueprint.jsonPath, "type"),
                         "\"" + EchoText(blueprint.path) + "\" has more than one " + EchoText(blueprint.type) + " component");
                    return false;
                }
                component = c.get();
            }
        if (!component) {
            Fail(file, JsonValue::Join(blueprint.jsonPath, "type"),
                 "\"" + EchoText(blueprint.path) + "\" has no " + EchoText(blueprint.type) + " component");
            return false;
        }
        return Read(*component, blueprint.fields, JsonValue::Join(blueprint.jsonPath, "fields"), file, pending);
    }

private:
    TemplateLoader& loader_;
    int objects_ = 0;
};

TemplateLoader::TemplateLoader(Engine& engine, const ComponentRegistry& registry)
    : engine_(engine), registry_(registry) {}

TemplateLoader::~TemplateLoader() = default;

// Has three outcomes: not found (no such text), found with a null blueprint and an error
// (refused), or found with a blueprint. Templates and scenes have separate caches because the same
// path is parsed differently for each.
TemplateLoader::Lookup TemplateLoader::Find(const std::string& path, bool scene) {
    auto& cache = scene ? scenes_ : templates_;
    if (auto it = cache.find(path); it != cache.end()) return {it->second, true, {}};
    std::optional<std::string> text = ResourcePaths::ReadText(path, ".json");
    if (!text) return {};
    TemplateBlueprint::Parsed parsed = scene ? TemplateBlueprint::ParseScene(path, *text, registry_)
                                             : TemplateBlueprint::ParseTemplate(path, *text, registry_);
    // A refused file is not cached, so the next lookup reads and parses it again.
    if (!parsed.blueprint) return {nullptr, true, parsed.error};
    cache.emplace(path, parsed.blueprint);
    return {parsed.blueprint, true, {}};
}

TemplateLoader::Result TemplateLoader::Instantiate(const std::string& path) {
    Lookup found = Find(path, false);
    if (!found.blueprint) return {nullptr, found.found, found.error};
    Build build(*this);
    // Pushed before building, so a template that includes itself directly is caught at its first
    // include.
    build.includes.push_back(path);
    std::unique_ptr<GameObject> object = build.Template(*found.blueprint);
    if (!object) return {nullptr, true, build.error};
    // Checked on the whole tree, so an included template's reference may be bound by the file
    // that includes it. An instance with a reference left unbound would fail later in silence
    // (a screen with no way on).
    const std::vector<std::string> unbound = ReferenceChecker::FindUnbound(*object);
    // Only the first unbound reference is reported; the finished tree is destroyed on return.
    if (!unbound.empty()) return {nullptr, true, found.blueprint->file + ": " + unbound.front()};
    return {std::move(object), true, {}};
}

// All roots share one pending list, bound after the last root is built, so an object under the
// first root may refer to one under the third. On failure the roots already built are cleared, so
// the result holds either the whole scene or none of it.
TemplateLoader::SceneResult TemplateLoader::BuildScene(const std::string& path) {
    Lookup found = Find(path, true);
    SceneResult result;
    result.found = found.found;
    if (!found.blueprint) {
        result.error = found.error;
        return result;
    }
    Build build(*this);
    Pending pending;
    for (const NodeBlueprint& node : found.blueprint->roots) {
        std::unique_ptr<GameObject> root = build.Node(node, *found.blueprint, pending);
        if (!root) {
            result.roots.clear();
            result.error = build.error;
            return result;
        }
        result.roots.push_back(std::move(root));
    }
    if (!build.Bind(pending, *found.blueprint, Scope{nullptr, &result.roots})) {
        result.roots.clear();
        result.error = build.error;
    }
    return result;
}

// The next lookup of a path reads its text again, which is how a changed file gets picked up.
void TemplateLoader::ClearCache() {
    templates_.clear();
    scenes_.clear();
}

} // namespace capy
