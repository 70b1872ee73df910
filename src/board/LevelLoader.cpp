/*
 * Turns level JSON into records and back, driven by each record's StoredFields list, so one
 * description fixes both the keys read and the layout written. ReadRoot parses the text, then
 * AssetReader walks the tree recursively, choosing a Read overload by member type and gathering
 * messages in one shared error list; a record comes out only if that list stays empty. The Parse
 * functions then run the level checks on the finished record, while ReadLevelAsset stops before
 * them. AssetWriter makes the same walk in the other direction.
 */
#include "board/LevelLoader.h"

#include <concepts>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <tuple>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/JsonValue.h"

namespace capy {
namespace {

using Json = nlohmann::json;

// Every level record and its parts lists its stored fields beside it (StoredFields).
template <class T>
concept StoredRecord = requires(const T& record) {
    StoredFields(record);
};

// A short picture of a JSON value for messages; never walks more of a huge value than it shows.
std::string Shown(const Json& value) { return JsonValue::Brief(value); }

// Top-level fields are read with an empty parent, so they show as "levelData" and nested ones as
// "levelData.width", without a leading dot.
std::string Path(const std::string& parent, const char* key) {
    return parent.empty() ? std::string(key) : parent + "." + key;
}

std::string Index(const std::string& path, size_t index) { return path + "[" + std::to_string(index) + "]"; }

// What an enumeration's values are called in messages.
const char* Kind(eTypeLevel) { return "a level type"; }
// The argument's type alone picks the overload; its value is ignored. An enumeration read by
// AssetReader needs an overload here.
const char* Kind(eTypeElement) { return "a board element"; }

// "0 Normal, 1 Hard, 2 SuperHard": every value of the enumeration with its name.
template <class E>
std::string ValueList() {
    std::string text;
    // Counts up from 0 and stops at the first value without a name, so the enumerators must run
    // without gaps: a value after a gap would be missing from the list.
    for (int value = 0; !EnumName(static_cast<E>(value)).empty(); ++value) {
        if (!text.empty()) text += ", ";
        text += std::to_string(value) + " " + EnumName(static_cast<E>(value));
    }
    return text;
}

// Reads a record's fields by their descriptions and records one message per problem, with the
// field's path. A field that cannot be read keeps its default, so every problem is reported.
class AssetReader {
public:
    // Keeps references only, so the file name and the error list must outlive the reader.
    AssetReader(const std::string& fileName, std::vector<std::string>& errors) : fileName(fileName), errors(errors) {}

    void Fail(const std::string& path, const std::string& what) { AddFault(errors, dropped, fileName, path, what); }

    // The fold over the comma operator runs left to right, so messages come in stored order. Only
    // the listed keys are looked up; further keys in the JSON are ignored without a message.
    template <StoredRecord Record>
    void Fields(const Json& object, const std::string& path, Record& out) {
        std::apply([&](const auto&... field) { (Read(object, path, field.name, out.*field.member), ...); },
                   StoredFields(out));
    }

    // A null pointer from here, Array or Member means the problem is already recorded, so callers
    // just return. Other pointers lead into the parsed tree and are valid only while the root
    // lives.
    const Json* Object(const Json& object, const std::string& path, const char* key) {
        const Json* value = Member(object, path, key);
        if (value == nullptr) return nullptr;
        if (!value->is_object()) {
            Fail(Path(path, key), "expected an object, found " + TypeText(*value));
            return nullptr;
        }
        return value;
    }

    const Json* Array(const Json& object, const std::string& path, const char* key) {
        const Json* value = Member(object, path, key);
        if (value == nullptr) return nullptr;
        if (!value->is_array()) {
            Fail(Path(path, key), "expected an array, found " + TypeText(*value));
            return nullptr;
        }
        return value;
    }

private:
    // A key that is present with the value null counts as found; the caller's type check then
    // rejects it as "found null".
    const Json* Member(const Json& object, const std::string& path, const char* key) {
        const auto it = object.find(key);
        if (it == object.end()) {
            Fail(Path(path, key), "missing field");
            return nullptr;
        }
        return &*it;
    }

    // Unlike the other overloads this one reports success, because the enumeration overload has to
    // know whether its raw value is real or just the initial 0.
    bool Read(const Json& object, const std::string& path, const char* key, int32_t& out) {
        const Json* value = Member(object, path, key);
        if (value == nullptr) return false;
        // Decided by how the number is written: 3 is accepted, 3.0 is a floating-point value and
        // is refused.
        if (!value->is_number_integer()) {
            Fail(Path(path, key), "expected an integer, found " + TypeText(*value));
            return false;
        }
        // Non-negative literals arrive as unsigned; huge ones must not wrap into a small number.
        const bool tooBig = value->is_number_unsigned() &&
                            value->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
        // The unsigned check has to come first: 18446744073709551615 converted to int64_t would be
        // -1 and pass the range test below. The 0 is only a filler, as tooBig alone already leads
        // to the failure. Negative numbers such as -3000000000 are caught by the lower limit.
        const int64_t wide = tooBig ? 0 : value->get<int64_t>();
        if (tooBig || wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max()) {
            Fail(Path(path, key), Shown(*value) + " does not fit a 32-bit integer");
            return false;
        }
        out = static_cast<int32_t>(wide);
        return true;
    }

    void Read(const Json& object, const std::string& path, const char* key, bool& out) {
        const Json* value = Member(object, path, key);
        if (value == nullptr) return;
        // No conversion from numbers: 0 and 1 are refused.
        if (!value->is_boolean()) {
            Fail(Path(path, key), "expected true or false, found " + TypeText(*value));
            return;
        }
        out = value->get<bool>();
    }

    void Read(const Json& object, const std::string& path, const char* key, std::string& out) {
        const Json* value = Member(object, path, key);
        if (value == nullptr) return;
        if (!value->is_string()) {
            Fail(Path(path, key), "expected a text, found " + TypeText(*value));
            return;
        }
        out = value->get<std::string>();
    }

    // Enumerations are stored as their integer values.
    template <class E>
    requires std::is_enum_v<E>
    void Read(const Json& object, const std::string& path, const char* key, E& out) {
        int32_t raw = 0;
        // The integer overload has already recorded why it failed; a second message here would
        // count one problem twice.
        if (!Read(object, path, key, raw)) return;
        if (EnumName(static_cast<E>(raw)).empty()) {
            Fail(Path(path, key), std::to_string(raw) + " is not " + Kind(E{}) + " (" + ValueList<E>() + ")");
            return;
        }
        out = static_cast<E>(raw);
    }

    // Goes down one level: Fields calls back into the Read overloads with the longer path, so
    // records may nest to any depth their types allow.
    template <StoredRecord Record>
    void Read(const Json& object, const std::string& path, const char* key, Record& out) {
        const Json* value = Object(object, path, key);
        if (value != nullptr) Fields(*value, Path(path, key), out);
    }

    template <StoredRecord Record>
    void Read(const Json& object, const std::string& path, const char* key, std::vector<Record>& out) {
        const Json* array = Array(object, path, key);
        if (array == nullptr) return;
        const std::string arrayPath = Path(path, key);
        for (size_t i = 0; i < array->size(); ++i) {
            const Json& entry = (*array)[i];
            const std::string entryPath = Index(arrayPath, i);
            Record value;
            if (!entry.is_object()) {
                Fail(entryPath, "expected an object, found " + Shown(entry));
            } else {
                Fields(entry, entryPath, value);
            }
            // Pushed even when the entry was faulty, so positions in the vector keep matching the
            // JSON indexes. Such a filler never leaves the file, because ReadRoot drops the whole
            // record once there is an error.
            out.push_back(std::move(value));
        }
    }

    static std::string TypeText(const Json& value) {
        // Numbers and null get their own wording; for other values the library's type name, such
        // as "boolean" or "string", goes before the short picture.
        if (value.is_number()) return "the number " + Shown(value);
        if (value.is_null()) return "null";
        return std::string(value.type_name()) + " " + Shown(value);
    }

    const std::string& fileName;
    std::vector<std::string>& errors;
    size_t dropped = 0;
};

// Parses the text; on malformed JSON records the error with its position and returns none.
std::optional<Json> ParseJson(std::string_view jsonText, const std::string& fileName,
                              std::vector<std::string>& errors) {
    std::string error;
    std::optional<Json> root = JsonValue::Parse(fileName, jsonText, error, false);
    if (!root) errors.push_back(error);
    return root;
}

// Reads the root record of a file whose root must be an object holding `what`.
template <StoredRecord Record>
std::optional<Record> ReadRoot(std::string_view jsonText, const std::string& fileName, const char* what,
                               std::vector<std::string>& errors) {
    const std::optional<Json> root = ParseJson(jsonText, fileName, errors);
    if (!root) return std::nullopt;
    AssetReader reader(fileName, errors);
    if (!root->is_object()) {
        reader.Fail("(root)", std::string("expected an object holding ") + what + ", found " + Shown(*root));
        return std::nullopt;
    }
    Record record;
    reader.Fields(*root, "", record);
    // Looks at the whole list, not just at this reader's messages, so callers must pass in an
    // empty one; an older message would make a good record be refused.
    if (!errors.empty()) return std::nullopt;
    return record;
}

// Writes records in the stored layout: fields in their listed order, a field marked ownLines
// one entry (or one field) a line, everything else on one line.
class AssetWriter {
public:
    explicit AssetWriter(std::ostringstream& out) : out(out) {}

    // `ownLines` lays out this record's own fields, while each field's description decides the
    // layout of its value. `depth` counts indent steps of two spaces and belongs to the line
    // holding the closing brace.
    template <StoredRecord Record>
    void Write(const Record& record, bool ownLines, int depth) {
        const std::string inner = Indent(depth + 1);
        bool first = true;
        const auto field = [&](const auto& description) {
            out << (first      ? ""
                    : ownLines ? ",\n"
                               : ", ")
                << (ownLines ? inner : "") << '"' << description.name << "\": ";
            Value(record.*description.member, description.ownLines, depth + 1);
            first = false;
        };
        out << (ownLines ? "{\n" : "{");
        std::apply([&](const auto&... description) { (field(description), ...); }, StoredFields(record));
        out << (ownLines ? "\n" + Indent(depth) + "}" : "}");
    }

private:
    static std::string Indent(int depth) { return std::string(static_cast<size_t>(2 * depth), ' '); }

    void Value(int32_t value, bool, int) { out << value; }
    void Value(bool value, bool, int) { out << (value ? "true" : "false"); }
    // dump adds the quotes and escapes; with its default strict handling it throws on text that is
    // not valid UTF-8.
    void Value(const std::string& value, bool, int) { out << Json(value).dump(); }
    template <class E>
    requires std::is_enum_v<E>
    void Value(E value, bool, int) { out << static_cast<int>(value); }
    template <StoredRecord Entry>
    void Value(const Entry& record, bool ownLines, int depth) {
        Write(record, ownLines, depth);
    }
    // With ownLines, entries sit one step deeper than the closing bracket. For a LevelData written
    // at depth 1, characterDatas arrives here with depth 2: each capybara is indented by 6 spaces
    // and the bracket by 4. An empty list stays "[]" in either layout.
    template <StoredRecord Entry>
    void Value(const std::vector<Entry>& entries, bool ownLines, int depth) {
        if (entries.empty()) {
            out << "[]";
            return;
        }
        out << '[';
        for (size_t i = 0; i < entries.size(); ++i) {
            if (ownLines) out << (i == 0 ? "\n" : ",\n") << Indent(depth + 1);
            else if (i > 0) out << ", ";
            Write(entries[i], false, depth + 1);
        }
        out << (ownLines ? "\n" + Indent(depth) + "]" : "]");
    }

    std::ostringstream& out;
};

} // namespace

std::string LevelAssetResult::Error() const { return JoinLines(errors); }

std::string LevelInfoTableResult::Error() const { return JoinLines(errors); }

LevelAssetResult ReadLevelAsset(std::string_view jsonText, const std::string& fileName) {
    LevelAssetResult result;
    result.asset = ReadRoot<LevelAsset>(jsonText, fileName, "levelData", result.errors);
    return result;
}

LevelAssetResult ParseLevelAsset(std::string_view jsonText, const std::string& fileName) {
    LevelAssetResult result = ReadLevelAsset(jsonText, fileName);
    if (!result.Ok()) return result;
    // Reached only when every field was read, so the list being replaced is empty, and type
    // problems and broken level rules are never reported together.
    result.errors = ValidateLevelData(result.asset->levelData, fileName);
    // Ok() looks only at the asset, so it must be cleared whenever there are errors.
    if (!result.errors.empty()) result.asset.reset();
    return result;
}

// The table stays in a local until it has passed its checks, and is moved into the result only
// then, so a refused table never makes Ok() true.
LevelInfoTableResult ParseLevelInfoTable(std::string_view jsonText, const std::string& fileName) {
    LevelInfoTableResult result;
    std::optional<LevelInfoTable> table = ReadRoot<LevelInfoTable>(jsonText, fileName, "levelInfos", result.errors);
    if (!table) return result;
    result.errors = ValidateLevelInfoTable(*table, fileName);
    if (result.errors.empty()) result.table = std::move(table);
    return result;
}

std::string LevelAssetToJson(const LevelAsset& asset) {
    std::ostringstream out;
    AssetWriter(out).Write(asset, true, 0);
    out << '\n';
    return out.str();
}

bool IsFolder(const std::string& path) {
    std::error_code ec;
    // The error_code overload does not throw for a path that cannot be examined; a missing path
    // simply gives false.
    return std::filesystem::is_directory(path, ec);
}

std::optional<std::string> ReadTextFile(const std::string& path) {
    // A folder opens as a stream that reads as empty, which would pass for an empty file.
    if (IsFolder(path)) return std::nullopt;
    // Binary mode hands over the bytes as stored, without line-end translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // Tests the input stream, not `text`: inserting an empty buffer sets the fail bit on `text`,
    // yet an empty file is a valid result and returns an empty string.
    if (in.bad()) return std::nullopt;
    return text.str();
}

} // namespace capy
