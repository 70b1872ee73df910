#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/TemplateLoader.h"

namespace capy {

/// The resource store as an engine service: templates, scenes and JSON assets by resource path
/// (see ResourcePaths). A missing resource yields nothing and is not reported; a refused one
/// (malformed, or not fitting the registered components) yields nothing and its message goes
/// to the error sink and to LastError().
///
/// Reached as `engine.Service<Resources>()`. Its registry starts with the engine's components;
/// the game adds its own (RegisterGameComponents) before building its first scene.
class Resources : public EngineService {
public:
    using ErrorSink = std::function<void(const std::string& message)>;

    /// Made by Engine::Service; registers the engine's components.
    explicit Resources(Engine& engine);

    /// The component types templates may use.
    ComponentRegistry& registry() { return registry_; }

    /// A new detached instance of the template at `path` ("Gameplay/Cell"), every field set and
    /// no callback run yet; the caller attaches it (Engine::Attach) to wake it.
    std::unique_ptr<GameObject> InstantiateDetached(const std::string& path);
    /// A new instance attached under `parent` (or as a root of the active scene), woken when it
    /// ends up active (its template's "active" flag is kept). nullptr when missing or refused.
    GameObject* Instantiate(const std::string& path, Transform* parent = nullptr);
    /// Builds the scene file at `path` ("Scenes/Game") into `scene`'s roots. False, with a
    /// message, when the file is missing or refused; then `scene` is left untouched.
    bool BuildScene(const std::string& path, Scene& scene);

    /// The JSON asset at `path` ("Levels/7"); nothing when missing or malformed.
    std::optional<nlohmann::json> LoadJson(const std::string& path);
    /// Whether `path` + `extension` exists in the store.
    bool Exists(const std::string& path, const std::string& extension) const;
    /// Resource paths (extension dropped) of every `extension` file under `folder` ("" for the
    /// whole store), in every root, sorted and without repeats.
    std::vector<std::string> List(const std::string& folder, const std::string& extension) const;

    /// The message of the last call refused; empty when the last call succeeded or found nothing.
    const std::string& LastError() const { return lastError_; }
    /// Where refusals go; nullptr restores the default, one line on stderr per distinct message.
    void SetErrorSink(ErrorSink sink);
    /// Forgets parsed templates and scenes.
    void ClearCache() { loader_.ClearCache(); }

private:
    void Refuse(const std::string& message);

    Engine& engine_;
    ComponentRegistry registry_;
    TemplateLoader loader_;
    ErrorSink sink_;
    std::set<std::string> reported_;
    std::string lastError_;
};

} // namespace capy
