/*
 * Turns resource paths into objects, scenes and parsed JSON, and lists what the roots hold. The
 * loading calls clear lastError_ first and report failures through Refuse, so after a call it
 * describes that call alone. Building is left to the template loader; the code here passes the
 * results on to the engine or the scene.
 */
#include "engine/Resources.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/EngineComponents.h"
#include "engine/JsonValue.h"
#include "engine/ResourcePaths.h"

namespace capy {

namespace {
// A folder of the store: names joined by '/', nothing that climbs out.
bool IsSafeFolder(const std::string& folder) {
    if (folder.empty()) return true;
    if (folder.front() == '/' || folder.find('\\') != std::string::npos) return false;
    for (const auto& part : std::filesystem::path(folder))
        if (part == ".." || part == ".") return false;
    return true;
}
} // namespace

Resources::Resources(Engine& engine) : engine_(engine), loader_(engine, registry_) {
    RegisterEngineComponents(registry_);
}

void Resources::Refuse(const std::string& message) {
    lastError_ = message;
    if (sink_) {
        sink_(message);
    } else if (reported_.insert(message).second) {
        std::fprintf(stderr, "%s\n", message.c_str());
    }
}

void Resources::SetErrorSink(ErrorSink sink) { sink_ = std::move(sink); }

std::unique_ptr<GameObject> Resources::InstantiateDetached(const std::string& path) {
    lastError_.clear();
    TemplateLoader::Result result = loader_.Instantiate(path);
    // An error does not drop the object: whatever the loader returned is passed on, so callers
    // test the pointer.
    if (!result.error.empty()) Refuse(result.error);
    return std::move(result.object);
}

GameObject* Resources::Instantiate(const std::string& path, Transform* parent) {
    std::unique_ptr<GameObject> object = InstantiateDetached(path);
    // Ownership moves to the engine; the caller gets a plain pointer.
    return object ? engine_.Attach(std::move(object), parent) : nullptr;
}

bool Resources::BuildScene(const std::string& path, Scene& scene) {
    lastError_.clear();
    TemplateLoader::SceneResult result = loader_.BuildScene(path);
    // Unlike a template, a scene the build settings name must exist: say so.
    if (!result.found) {
        Refuse(path + ".json: no such scene");
        return false;
    }
    if (!result.error.empty()) {
        Refuse(result.error);
        return false;
    }
    // Roots are added only after the whole build has succeeded, so a failed one leaves the scene
    // as it was.
    for (auto& root : result.roots) scene.AddRoot(std::move(root));
    return true;
}

std::optional<nlohmann::json> Resources::LoadJson(const std::string& path) {
    lastError_.clear();
    std::optional<std::string> text = ResourcePaths::ReadText(path, ".json");
    // A file that can't be read gives nothing and leaves lastError_ empty, whereas malformed JSON
    // sets it; that is how a caller tells them apart.
    if (!text) return std::nullopt;
    std::string error;
    std::optional<nlohmann::json> json = JsonValue::Parse(path + ".json", *text, error);
    if (!json) Refuse(error);
    return json;
}

bool Resources::Exists(const std::string& path, const std::string& extension) const {
    return ResourcePaths::Resolve(path, extension).has_value();
}

std::vector<std::string> Resources::List(const std::string& folder, const std::string& extension) const {
    std::vector<std::string> found;
    if (!IsSafeFolder(folder)) return found;
    for (const auto& root : ResourcePaths::Roots()) {
        const std::filesystem::path dir = folder.empty() ? root : root / folder;
        std::error_code ec;
        if (!std::filesystem::is_directory(dir, ec)) continue;
        for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            // The extension is compared with its leading dot, as in ".json".
            if (!it->is_regular_file(ec) || it->path().extension() != extension) continue;
            // Taken relative to the root, not to the folder, so the result works as a resource
            // path: listing "Gameplay" gives "Gameplay/Cell" for Cell.json.
            std::filesystem::path relative = std::filesystem::relative(it->path(), root, ec);
            if (ec) continue;
            relative.replace_extension();
            found.push_back(relative.generic_string());
        }
    }
    // Directory order is unspecified, and unique drops only neighbouring duplicates, so the sort
    // must come first. Duplicates arise when two roots hold the same path.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

} // namespace capy
