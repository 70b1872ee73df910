/*
 * Stores integer arrays as comma-separated text on top of any store's string entries, and
 * implements the in-memory store. The array methods go through the virtual GetString and
 * SetString, so each store gets them without code of its own. The memory store keeps a variant per
 * key, whose current type decides which getter can read it.
 */
#include "platform/KeyValueStore.h"

#include <charconv>

namespace capy {

namespace {

// The result views the caller's characters, so it must not outlive them.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

} // namespace

std::vector<int> KeyValueStore::GetIntArray(const std::string& key) {
    // Absence and a value of another type both read as "", the empty array.
    return DecodeIntArray(GetString(key, "")).value_or(std::vector<int>{});
}

void KeyValueStore::SetIntArray(const std::string& key, const std::vector<int>& values) {
    SetString(key, EncodeIntArray(values));
}

std::string KeyValueStore::EncodeIntArray(const std::vector<int>& values) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) text += ',';
        text += std::to_string(values[i]);
    }
    return text;
}

// Blank text is the empty array, but a blank entry among others fails the whole parse: "3, -1"
// gives 3 and -1, while "1,,2" and "3," give nothing.
std::optional<std::vector<int>> KeyValueStore::DecodeIntArray(std::string_view text) {
    std::vector<int> values;
    if (Trim(text).empty()) return values;
    while (true) {
        const std::size_t comma = text.find(',');
        // For the last entry comma is npos, and substr then takes all the rest.
        const std::string_view token = Trim(text.substr(0, comma));
        int value = 0;
        const char* end = token.data() + token.size();
        // from_chars skips no leading spaces, hence the trim, and reports a number too large for
        // int as an error. Comparing ptr with end rejects trailing characters, as in "12x".
        const auto [ptr, ec] = std::from_chars(token.data(), end, value);
        if (token.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
        values.push_back(value);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return values;
}

int MemoryKeyValueStore::GetInt(const std::string& key, int defaultValue) {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    // get_if gives null when the entry holds another type, so a stored float 2.0 read as an
    // integer yields the default.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

// Assigning to the variant also changes its type, so the key's former float or text is gone.
void MemoryKeyValueStore::SetInt(const std::string& key, int value) { values[key] = value; }

float MemoryKeyValueStore::GetFloat(const std::string& key, float defaultValue) {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

void MemoryKeyValueStore::SetFloat(const std::string& key, float value) { values[key] = value; }

std::string MemoryKeyValueStore::GetString(const std::string& key, const std::string& defaultValue) {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

void MemoryKeyValueStore::SetString(const std::string& key, const std::string& value) { values[key] = value; }

bool MemoryKeyValueStore::HasKey(const std::string& key) { return values.find(key) != values.end(); }

void MemoryKeyValueStore::DeleteKey(const std::string& key) { values.erase(key); }

} // namespace capy
