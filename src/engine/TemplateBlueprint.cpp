/*
 * Turns the JSON text of a template or scene into a tree of blueprints, checking shape, keys and
 * component types but leaving field values unread. ParseTemplate and ParseScene parse the text,
 * then one Parser walks the nodes recursively, filling the blueprint in place and passing down the
 * JSON path it has reached. The first failed check ends the walk by returning false up the calls.
 * The caller then gets a null blueprint and a message starting with the file name, so a
 * half-filled tree stays inside this code.
 */
#include "engine/TemplateBlueprint.h"

#include <algorithm>
#include <initializer_list>

#include "engine/EchoText.h"
#include "engine/JsonValue.h"

namespace capy {

using nlohmann::json;

namespace {

// One Parser serves one file, because its first error stays in it. It keeps only a reference to
// the registry, which must outlive it.
class Parser {
public:
    explicit Parser(const ComponentRegistry& registry) : registry_(registry) {}

    const std::string& error() const { return error_; }

    // Fills `out` from one object and, by calling itself, from the objects below it. On false,
    // `out` may be partly filled and has to be dropped.
    bool Node(const json& j, const std::string& at, int depth, NodeBlueprint& out) {
        out.jsonPath = at;
        // A root has depth 0, so an object at depth 64 still passes and one at 65 is refused. This
        // bounds the recursion here and later when the tree is built.
        if (depth > TemplateBlueprint::MAX_DEPTH) return Fail(at, "objects nested too deeply");
        if (!j.is_object()) return Fail(at, "expected an object");
        // A misspelt key is refused instead of being silently ignored. The object check above has
        // to come first, since only object entries have keys.
        if (!OnlyKeys(j, at,
                      {"name", "active", "layer", "transform", "components", "children", "template", "overrides"}))
            return false;
        if (j.contains("template") && !Read(j["template"], JsonValue::Join(at, "template"), out.templatePath))
            return false;
        // An empty path is how the rest of the code recognises a plain object, so `"template": ""`
        // would otherwise pass as one.
        if (j.contains("template") && out.templatePath.empty())
            return Fail(JsonValue::Join(at, "template"), "expected a template path");
        if (!Optional(j, at, "name", out.name) || !Optional(j, at, "active", out.active) ||
            !Optional(j, at, "layer", out.layer))
            return false;
        if (out.layer && (*out.layer < 0 || *out.layer > 31))
            return Fail(JsonValue::Join(at, "layer"), "expected a layer 0..31");
        if (j.contains("transform") && !Transform(j["transform"], JsonValue::Join(at, "transform"), out)) return false;
        if (j.contains("components") && !Components(j["components"], JsonValue::Join(at, "components"), out.components))
            return false;
        if (j.contains("overrides")) {
            // This tests the key's presence, so even an empty overrides array is refused on a
            // plain object.
            if (out.templatePath.empty())
                return Fail(JsonValue::Join(at, "overrides"), "only an included template takes overrides");
            if (!Overrides(j["overrides"], JsonValue::Join(at, "overrides"), out.overrides)) return false;
        }
        if (j.contains("children")) {
            const std::string where = JsonValue::Join(at, "children");
            const json& children = j["children"];
            if (!children.is_array()) return Fail(where, "expected an array of objects");
            // Sized once before the loop, so the slot handed to the recursive call stays put while
            // it is being filled.
            out.children.resize(children.size());
            for (std::size_t i = 0; i < children.size(); ++i)
                if (!Node(children[i], JsonValue::Index(where, i), depth + 1, out.children[i])) return false;
        }
        return true;
    }

    // Public because ParseScene also checks a scene's top object with it. `j` must be an object.
    bool OnlyKeys(const json& j, const std::string& at, std::initializer_list<const char*> keys) {
        for (auto it = j.begin(); it != j.end(); ++it)
            if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return it.key() == k; }))
                return Fail(JsonValue::Join(at, it.key()), "unknown key");
        return true;
    }

    // Keeps the first problem and ignores later ones. It returns false so that a check can end
    // with `return Fail(...)`. With "roots[0]" and "expected an object" the message is "roots[0]:
    // expected an object"; with an empty path it is the reason alone.
    bool Fail(const std::string& at, const std::string& why) {
        if (error_.empty()) error_ = at.empty() ? why : at + ": " + why;
        return false;
    }

private:
    template <class T>
    bool Read(const json& j, const std::string& at, T& out) {
        std::string why = JsonValue::Read(j, out);
        return why.empty() || Fail(at, why);
    }
    // A missing key succeeds and leaves `out` empty, so the loader can tell "not given" from a
    // given value and keep what an included template set. A key holding null counts as given and
    // goes to Read.
    template <class T>
    bool Optional(const json& j, const std::string& at, const char* key, std::optional<T>& out) {
        if (!j.contains(key)) return true;
        T value{};
        if (!Read(j[key], JsonValue::Join(at, key), value)) return false;
        out = value;
        return true;
    }

    bool Transform(const json& j, const std::string& at, NodeBlueprint& out) {
        if (!j.is_object()) return Fail(at, "expected an object");
        if (!OnlyKeys(j, at, {"position", "rotation", "scale"})) return false;
        if (!Optional(j, at, "position", out.position) || !Optional(j, at, "rotation", out.rotation)) return false;
        if (j.contains("scale")) {
            // A 2D scale leaves z at 1.
            Vec3 scale{1, 1, 1};
            const json& s = j["scale"];
            // [2, 3] becomes (2, 3, 1). Anything but a two-element array goes to the Vec3 reader,
            // which decides whether to accept it.
            if (s.is_array() && s.size() == 2) {
                Vec2 xy;
                if (!Read(s, JsonValue::Join(at, "scale"), xy)) return false;
                scale = {xy.x, xy.y, 1};
            } else if (!Read(s, JsonValue::Join(at, "scale"), scale)) {
                return false;
            }
            out.scale = scale;
        }
        return true;
    }

    bool Type(const json& j, const std::string& at, std::string& type) {
        if (!j.contains("type")) return Fail(at, "missing \"type\"");
        if (!Read(j["type"], JsonValue::Join(at, "type"), type)) return false;
        // Checked while parsing, so an unknown type is reported before any object of this file is
        // built.
        if (!registry_.Has(type)) return Fail(JsonValue::Join(at, "type"), "unknown component type \"" + EchoText(type) + "\"");
        return true;
    }

    // Without the key, `out` keeps its default empty object, so it is an object either way. The
    // values are copied because the parsed document lives only as long as the Parse call.
    bool Fields(const json& j, const std::string& at, json& out) {
        if (!j.contains("fields")) return true;
        if (!j["fields"].is_object()) return Fail(JsonValue::Join(at, "fields"), "expected an object of fields");
        out = j["fields"];
        return true;
    }

    bool Components(const json& j, const std::string& at, std::vector<ComponentBlueprint>& out) {
        if (!j.is_array()) return Fail(at, "expected an array of components");
        out.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            const std::string where = JsonValue::Index(at, i);
            ComponentBlueprint& c = out[i];
            c.jsonPath = where;
            if (!j[i].is_object()) return Fail(where, "expected an object");
            if (!OnlyKeys(j[i], where, {"type", "enabled", "fields"}) || !Type(j[i], where, c.type)) return false;
            if (j[i].contains("enabled") && !Read(j[i]["enabled"], JsonValue::Join(where, "enabled"), c.enabled))
                return false;
            if (!Fields(j[i], where, c.fields)) return false;
        }
        return true;
    }

    // An entry without "path" keeps the default ".", the included template's root. Two entries for
    // the same component are both kept, in file order, and the loader applies them in that order.
    bool Overrides(const json& j, const std::string& at, std::vector<OverrideBlueprint>& out) {
        if (!j.is_array()) return Fail(at, "expected an array of overrides");
        out.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            const std::string where = JsonValue::Index(at, i);
            OverrideBlueprint& o = out[i];
            o.jsonPath = where;
            if (!j[i].is_object()) return Fail(where, "expected an object");
            if (!OnlyKeys(j[i], where, {"path", "type", "fields"}) || !Type(j[i], where, o.type)) return false;
            if (j[i].contains("path") && !Read(j[i]["path"], JsonValue::Join(where, "path"), o.path)) return false;
            if (!Fields(j[i], where, o.fields)) return false;
        }
        return true;
    }

    const ComponentRegistry& registry_;
    std::string error_;
};

// "Gameplay/Cell" gives "Cell"; a path without a slash comes back whole.
std::string BaseName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

TemplateBlueprint::Parsed Refuse(const std::string& file, const std::string& error) {
    return {nullptr, file + ": " + error};
}

} // namespace

TemplateBlueprint::Parsed TemplateBlueprint::ParseTemplate(const std::string& path, const std::string& text,
                                                           const ComponentRegistry& registry) {
    auto blueprint = std::make_shared<TemplateBlueprint>();
    blueprint->file = path + ".json";
    std::string error;
    std::optional<json> j = JsonValue::Parse(blueprint->file, text, error);
    // Parse was given the file name for its message, so its error is returned as it is, without
    // Refuse.
    if (!j) return {nullptr, error};
    if (!j->is_object()) return Refuse(blueprint->file, "expected a template object");
    Parser parser(registry);
    blueprint->roots.resize(1);
    if (!parser.Node(*j, "", 0, blueprint->roots[0])) return Refuse(blueprint->file, parser.error());
    // The name is set in any case, so a variant's root is called after its own file and not after
    // the template it includes: "Gameplay/Cell" gives "Cell".
    if (!blueprint->roots[0].name) blueprint->roots[0].name = BaseName(path);
    return {blueprint, {}};
}

// The scene's name is checked to be a string but not stored. "roots" is required, though it may be
// an empty array, and the nesting depth starts at 0 again for each root.
TemplateBlueprint::Parsed TemplateBlueprint::ParseScene(const std::string& path, const std::string& text,
                                                        const ComponentRegistry& registry) {
    auto blueprint = std::make_shared<TemplateBlueprint>();
    blueprint->file = path + ".json";
    std::string error;
    std::optional<json> j = JsonValue::Parse(blueprint->file, text, error);
    if (!j) return {nullptr, error};
    if (!j->is_object()) return Refuse(blueprint->file, "expected a scene object");
    Parser parser(registry);
    if (!parser.OnlyKeys(*j, "", {"name", "roots"})) return Refuse(blueprint->file, parser.error());
    if (j->contains("name") && !(*j)["name"].is_string()) return Refuse(blueprint->file, "name: expected a string");
    if (!j->contains("roots") || !(*j)["roots"].is_array())
        return Refuse(blueprint->file, "roots: expected an array of objects");
    const json& roots = (*j)["roots"];
    blueprint->roots.resize(roots.size());
    for (std::size_t i = 0; i < roots.size(); ++i)
        if (!parser.Node(roots[i], JsonValue::Index("roots", i), 0, blueprint->roots[i]))
            return Refuse(blueprint->file, parser.error());
    return {blueprint, {}};
}

} // namespace capy
