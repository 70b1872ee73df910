#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/DrawList.h"
#include "engine/Math.h"

namespace capy {

/// How field values look in templates and in the inspector: numbers, booleans and strings as
/// themselves; Vec2 [x, y]; Vec3 [x, y, z] (z may be left out); Color [r, g, b, a] (a may be
/// left out) or "#RRGGBB[AA]"; Rect [x, y, width, height]; Border [left, bottom, right, top];
/// vectors as arrays.
class JsonValue {
public:
    /// Reads `json` into `out`; returns why it cannot (e.g. "expected a number"), empty on success.
    /// `out` is left unchanged on failure.
    static std::string Read(const nlohmann::json& json, bool& out);
    static std::string Read(const nlohmann::json& json, int& out);
    static std::string Read(const nlohmann::json& json, float& out);
    static std::string Read(const nlohmann::json& json, double& out);
    static std::string Read(const nlohmann::json& json, std::string& out);
    static std::string Read(const nlohmann::json& json, Vec2& out);
    static std::string Read(const nlohmann::json& json, Vec3& out);
    static std::string Read(const nlohmann::json& json, Color& out);
    static std::string Read(const nlohmann::json& json, Rect& out);
    static std::string Read(const nlohmann::json& json, Border& out);
    template <class T>
    static std::string Read(const nlohmann::json& json, std::vector<T>& out) {
        if (!json.is_array()) return "expected an array";
        std::vector<T> items;
        items.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            T item{};
            if (std::string why = Read(json[i], item); !why.empty()) return "[" + std::to_string(i) + "]: " + why;
            items.push_back(item);
        }
        out = std::move(items);
        return {};
    }

    /// `value` in the form Read accepts.
    static nlohmann::json Write(bool value) { return value; }
    static nlohmann::json Write(int value) { return value; }
    /// Floats are written with the fewest digits that read back the same (0.1f as 0.1).
    static nlohmann::json Write(float value);
    static nlohmann::json Write(double value) { return value; }
    static nlohmann::json Write(const std::string& value) { return value; }
    static nlohmann::json Write(Vec2 value);
    static nlohmann::json Write(Vec3 value);
    static nlohmann::json Write(Color value);
    static nlohmann::json Write(Rect value);
    static nlohmann::json Write(Border value);
    template <class T>
    static nlohmann::json Write(const std::vector<T>& values) {
        nlohmann::json array = nlohmann::json::array();
        for (const T& v : values) array.push_back(Write(v));
        return array;
    }
    static nlohmann::json Write(const std::vector<bool>& values);

    /// Deepest nesting of arrays and objects any loader accepts. Far above what content needs,
    /// far below what would exhaust the stack of the recursive walks over a value.
    static constexpr int MAX_NESTING = 256;

    /// Parses JSON text (comments allowed unless `comments` is false). On failure returns nothing
    /// and sets `error` to "file: malformed JSON: parse error at line L, column C: ..." or, for
    /// arrays and objects nested deeper than MAX_NESTING, "file: PATH: nested deeper than ...".
    static std::optional<nlohmann::json> Parse(const std::string& file, std::string_view text, std::string& error,
                                               bool comments = true);

    /// A short picture of `json` for messages: at most `maxChars` characters, control characters
    /// escaped; when cut, "..." and the value's size ("(52428800 bytes)", "(12 entries)"). Costs
    /// no more than the characters it shows, whatever the size of the value.
    static std::string Brief(const nlohmann::json& json, std::size_t maxChars = 40);

    /// Joins a JSON path and a key: ("components[0]", "fields") gives "components[0].fields".
    static std::string Join(const std::string& path, const std::string& key);
    /// Appends an index: ("children", 2) gives "children[2]".
    static std::string Index(const std::string& path, std::size_t index);
};

} // namespace capy
