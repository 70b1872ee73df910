#include "engine/JsonValue.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

#include "engine/EchoText.h"

namespace capy {

using nlohmann::json;

namespace {
// A JSON number as a finite float; false when it is out of a float's range.
bool ToFloat(const json& j, float& out) {
    // Going through double lets the range be tested before narrowing: 1e39 is a finite double but
    // lies beyond the largest float, about 3.4e38.
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(d);
    return true;
}

// The numbers of an array of `min`..`max` numbers, or why it is not one.
std::string Numbers(const json& j, std::size_t min, std::size_t max, float* out) {
    // One text serves for a wrong type, a wrong length and a non-number element; a range failure
    // names the element instead, as in "[1]: out of range".
    const std::string expected =
        min == max ? "expected an array of " + std::to_string(min) + " numbers"
                   : "expected an array of " + std::to_string(min) + " to " + std::to_string(max) + " numbers";
    if (!j.is_array() || j.size() < min || j.size() > max) return expected;
    // Fills j.size() slots, so later ones keep the caller's defaults. `out` needs room for `max`
    // floats and may be partly written on failure, which is why callers pass a local array.
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return expected;
        if (!ToFloat(j[i], out[i])) return "[" + std::to_string(i) + "]: out of range";
    }
    return {};
}

// Tested before Color::FromHex, which turns unreadable text into white and so cannot report the
// mistake.
bool IsHex(const std::string& s) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    // The cast matters because isxdigit is undefined for negative values, which a plain char can
    // hold for non-ASCII bytes.
    for (std::size_t i = 1; i < s.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}
} // namespace

std::string JsonValue::Read(const json& j, bool& out) {
    if (!j.is_boolean()) return "expected true or false";
    out = j.get<bool>();
    return {};
}

std::string JsonValue::Read(const json& j, int& out) {
    // is_number_integer is also true for unsigned values, so this branch must come first:
    // 18446744073709551615 read as a signed 64-bit number would become -1 and pass the range
    // check.
    if (j.is_number_unsigned()) {
        if (j.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return "out of range";
    } else if (j.is_number_integer()) {
        const std::int64_t v = j.get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return "out of range";
    } else {
        // A number with a fraction part lands here too: 3.0 is refused, not rounded.
        return "expected an integer";
    }
    out = j.get<int>();
    return {};
}

std::string JsonValue::Read(const json& j, float& out) {
    // Integers count as numbers, so 3 is accepted as well as 3.0.
    if (!j.is_number()) return "expected a number";
    float v = 0;
    if (!ToFloat(j, v)) return "out of range";
    out = v;
    return {};
}

std::string JsonValue::Read(const json& j, double& out) {
    if (!j.is_number()) return "expected a number";
    const double v = j.get<double>();
    if (!std::isfinite(v)) return "out of range";
    out = v;
    return {};
}

std::string JsonValue::Read(const json& j, std::string& out) {
    if (!j.is_string()) return "expected a string";
    out = j.get<std::string>();
    return {};
}

std::string JsonValue::Read(const json& j, Vec2& out) {
    float v[2];
    if (std::string why = Numbers(j, 2, 2, v); !why.empty()) return why;
    out = {v[0], v[1]};
    return {};
}

std::string JsonValue::Read(const json& j, Vec3& out) {
    // The preset z makes [4, 5] read as (4, 5, 0).
    float v[3] = {0, 0, 0};
    if (std::string why = Numbers(j, 2, 3, v); !why.empty()) return why;
    out = {v[0], v[1], v[2]};
    return {};
}

std::string JsonValue::Read(const json& j, Color& out) {
    if (j.is_string()) {
        const std::string hex = j.get<std::string>();
        if (!IsHex(hex)) return "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"";
        out = Color::FromHex(hex.c_str());
        return {};
    }
    // The preset alpha makes a three-number colour opaque.
    float v[4] = {1, 1, 1, 1};
    // For an array the precise reason is kept; for other types it would mention arrays alone, so a
    // text naming the hex form as well replaces it.
    if (std::string why = Numbers(j, 3, 4, v); !why.empty())
        return j.is_array() ? why : "expected a colour [r, g, b, a] or \"#RRGGBB\"";
    out = {v[0], v[1], v[2], v[3]};
    return {};
}

std::string JsonValue::Read(const json& j, Rect& out) {
    float v[4];
    if (std::string why = Numbers(j, 4, 4, v); !why.empty()) return why;
    out = {v[0], v[1], v[2], v[3]};
    return {};
}

std::string JsonValue::Read(const json& j, Border& out) {
    float v[4];
    if (std::string why = Numbers(j, 4, 4, v); !why.empty()) return why;
    out = {v[0], v[1], v[2], v[3]};
    return {};
}

json JsonValue::Write(float value) {
    // Printing the float's shortest form and reading it back as a double keeps 0.1f from
    // showing up as 0.10000000149011612.
    // The fewest digits that read back as the same float are the shortest form (a loop, as the
    // web build's C++ library has no floating-point to_chars).
    if (!std::isfinite(value)) return static_cast<double>(value);
    // Nine significant digits identify any float, so the loop ends on a matching text. 0.1f
    // matches at one digit, while 16777216 needs eight, as seven give 16777220.
    char buffer[32];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) break;
    }
    return std::strtod(buffer, nullptr);
}

json JsonValue::Write(Vec2 v) { return json::array({Write(v.x), Write(v.y)}); }

json JsonValue::Write(Vec3 v) { return json::array({Write(v.x), Write(v.y), Write(v.z)}); }

json JsonValue::Write(Color c) { return json::array({Write(c.r), Write(c.g), Write(c.b), Write(c.a)}); }

json JsonValue::Write(Rect r) { return json::array({Write(r.x), Write(r.y), Write(r.width), Write(r.height)}); }

json JsonValue::Write(Border b) { return json::array({Write(b.left), Write(b.bottom), Write(b.right), Write(b.top)}); }

json JsonValue::Write(const std::vector<bool>& values) {
    json array = json::array();
    // The element type is spelled out because std::vector<bool> packs its elements and may hand
    // out proxies instead of real bools.
    for (bool v : values) array.push_back(v);
    return array;
}

namespace {
// A first, light pass over the text that knows the path of the value being read and stops
// before a container opens beyond the limit; the tree is built only from text that passed it.
class NestingGuard {
public:
    std::string tooDeepAt;  // the path where the limit was passed
    std::string parseError; // the parser's message for malformed text

    // The scalar callbacks advance the index of the array they sit in; returning true tells the
    // parser to go on.
    bool null() { return Counted(); }
    bool boolean(bool) { return Counted(); }
    bool number_integer(json::number_integer_t) { return Counted(); }
    bool number_unsigned(json::number_unsigned_t) { return Counted(); }
    bool number_float(json::number_float_t, const json::string_t&) { return Counted(); }
    bool string(json::string_t&) { return Counted(); }
    bool binary(json::binary_t&) { return Counted(); }
    bool start_object(std::size_t) { return Open(false); }
    bool start_array(std::size_t) { return Open(true); }
    // Keys arrive inside an open object, so frames_ is not empty here. Each key replaces the last,
    // keeping the path on the member being read.
    bool key(json::string_t& key) {
        frames_.back().key = key;
        return true;
    }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const json::exception& e) {
        parseError = e.what();
        return false;
    }

private:
    // An open container: `index` is the position of the next array element, `key` the latest key
    // of an object.
    struct Frame {
        bool array;
        std::size_t index;
        std::string key;
    };

    bool Open(bool array) {
        // Tested before the push, so 256 open containers pass and the 257th stops the parse.
        // Returning false here does not call parse_error, so a set tooDeepAt marks this case.
        if (frames_.size() >= static_cast<std::size_t>(JsonValue::MAX_NESTING)) {
            tooDeepAt = Path();
            return false;
        }
        frames_.push_back({array, 0, {}});
        return true;
    }
    bool Close() {
        // The pop comes first because the closed container counts as one value of its parent: when
        // the inner array of [[1], 2] closes, the outer index goes from 0 to 1.
        frames_.pop_back();
        return Counted();
    }
    bool Counted() {
        if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
        return true;
    }

    // The place the next value goes, cut short: the first steps tell where it starts.
    std::string Path() const {
        constexpr std::size_t MAX_CHARS = 120;
        std::string path;
        for (const Frame& f : frames_) {
            // An object at key "a" holding an array at index 1 gives "a", then "a[1]".
            path = f.array ? JsonValue::Index(path, f.index) : JsonValue::Join(path, f.key);
            if (path.size() > MAX_CHARS) return path.substr(0, MAX_CHARS) + "...";
        }
        return path.empty() ? "(root)" : path;
    }

    std::vector<Frame> frames_;
};

// "[json.exception.parse_error.101] parse error at ..." without the library's tag, cut: the
// library quotes the whole token it last read, which may be the rest of a huge file.
std::string Untagged(std::string what) {
    constexpr std::size_t MAX_CHARS = 240;
    if (const std::size_t tag = what.find("] "); what.rfind("[json.", 0) == 0 && tag != std::string::npos)
        what = what.substr(tag + 2);
    return EchoText(what, MAX_CHARS);
}

// How big a value cut short in a message was.
std::string SizeText(const json& j) {
    if (j.is_string()) return " (" + std::to_string(j.get_ref<const std::string&>().size()) + " bytes)";
    if (j.is_array()) return " (" + std::to_string(j.size()) + " entries)";
    if (j.is_object()) return " (" + std::to_string(j.size()) + " members)";
    return {};
}

// Appends JSON text until `out` is longer than `budget`; that excess is how Brief knows to cut.
// The test on entry and in both loops stops a huge container after its first few elements.
void BriefTo(const json& j, std::string& out, std::size_t budget) {
    if (out.size() > budget) return;
    if (j.is_object()) {
        out += '{';
        for (auto it = j.begin(); it != j.end() && out.size() <= budget; ++it) {
            if (it != j.begin()) out += ", ";
            // Wrapping the key in a json value gives it the same quoting and shortening as string
            // values.
            BriefTo(json(it.key()), out, budget);
            out += ": ";
            BriefTo(it.value(), out, budget);
        }
        out += '}';
    } else if (j.is_array()) {
        out += '[';
        for (std::size_t i = 0; i < j.size() && out.size() <= budget; ++i) {
            if (i > 0) out += ", ";
            BriefTo(j[i], out, budget);
        }
        out += ']';
    } else if (j.is_string()) {
        // Only the start of a long text is shown; a cut through a character is replaced.
        const std::string& text = j.get_ref<const std::string&>();
        // With budget 40 and 10 characters already written, 31 bytes are taken, enough to pass the
        // budget. The min keeps the unsigned subtraction from wrapping.
        const std::size_t room = budget + 1 - std::min(budget + 1, out.size());
        out += json(text.substr(0, room)).dump(-1, ' ', false, json::error_handler_t::replace);
    } else {
        out += j.dump();
    }
}
} // namespace

std::optional<json> JsonValue::Parse(const std::string& file, std::string_view text, std::string& error,
                                     bool comments) {
    NestingGuard guard;
    try {
        // False means either a refused container or malformed text, and tooDeepAt tells which. The
        // `true` asks for strict parsing, so extra text after the value is an error.
        if (!json::sax_parse(text.begin(), text.end(), &guard, json::input_format_t::json, true, comments)) {
            error = guard.tooDeepAt.empty() ? file + ": malformed JSON: " + Untagged(guard.parseError)
                                            : file + ": " + guard.tooDeepAt + ": nested deeper than " +
                                                  std::to_string(MAX_NESTING) + " arrays and objects";
            return std::nullopt;
        }
        // Exceptions are switched on here, so a failure reaches the catch below instead of
        // yielding a discarded value.
        return json::parse(text.begin(), text.end(), nullptr, true, comments);
    } catch (const json::exception& e) {
        error = file + ": malformed JSON: " + Untagged(e.what());
        return std::nullopt;
    }
}

std::string JsonValue::Brief(const json& j, std::size_t maxChars) {
    const std::size_t keep = maxChars > 3 ? maxChars - 3 : 0;
    std::string out;
    BriefTo(j, out, maxChars);
    if (out.size() > maxChars) {
        std::size_t cut = keep;
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut; // not inside a character
        out = out.substr(0, cut) + "..." + SizeText(j);
    }
    return out;
}

std::string JsonValue::Join(const std::string& path, const std::string& key) {
    // Keys come from the file: a huge or odd one is shown cut and escaped.
    return path.empty() ? EchoText(key) : path + "." + EchoText(key);
}

std::string JsonValue::Index(const std::string& path, std::size_t index) {
    // An empty path needs no special case: index 2 at the root gives "[2]".
    return path + "[" + std::to_string(index) + "]";
}

} // namespace capy
