/*
 * Keeps typed key-value pairs in a map and mirrors the whole map into one JSON text held by a
 * TextStorage. Open reads and decodes that text once; from then on reads come from the map, and
 * each accepted change updates the map first and then goes through Save. Save writes everything,
 * or inside a batch only marks it for later. The closed, batch and held-damage state decides
 * whether the device is written at all, so new writing code has to go through the same path.
 */
#include "platform/TextKeyValueStore.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <ctime>
#include <iostream>

#include <nlohmann/json.hpp>

#include "platform/DamagedName.h"

namespace capy {

namespace {

// A text with any other version number decodes as damaged, so raising this alone would make Open
// set existing profiles aside.
constexpr int FORMAT_VERSION = 1;

// JSON has no infinities or NaN; they are kept as words.
nlohmann::json FloatJson(float f) {
    if (std::isnan(f)) return "nan";
    if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
    // Widening to double is exact, so the value narrows back to the same float on reading: 0.1f is
    // saved as 0.10000000149011612.
    return static_cast<double>(f);
}

bool FloatFromJson(const nlohmann::json& j, float& out) {
    if (j.is_number()) {
        const double d = j.get<double>();
        // Narrowing a double beyond float's range is undefined, so 1e39 is refused here and its
        // entry counts as damaged.
        if (std::fabs(d) > static_cast<double>(FLT_MAX)) return false;
        out = static_cast<float>(d);
        return true;
    }
    if (!j.is_string()) return false;
    const std::string& word = j.get_ref<const std::string&>();
    if (word == "nan") out = NAN;
    else if (word == "inf") out = INFINITY;
    else if (word == "-inf") out = -INFINITY;
    else return false;
    return true;
}

} // namespace

TextKeyValueStore::TextKeyValueStore(std::unique_ptr<TextStorage> storage, std::string key)
    : storage_(std::move(storage)), key_(std::move(key)) {}

std::string TextKeyValueStore::Encode(const std::map<std::string, Value, std::less<>>& values) {
    nlohmann::json entries = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        // The one-letter member records the type: the integer 5 becomes {"i":5}, and the text
        // "nan" as {"s":"nan"} stays apart from a float NaN as {"f":"nan"}.
        if (auto* i = std::get_if<int>(&value)) entries[key] = {{"i", *i}};
        else if (auto* f = std::get_if<float>(&value)) entries[key] = {{"f", FloatJson(*f)}};
        else entries[key] = {{"s", std::get<std::string>(value)}};
    }
    // The replace handler keeps dump from throwing on bytes that are not UTF-8.
    return nlohmann::json{{"version", FORMAT_VERSION}, {"entries", std::move(entries)}}.dump(
        -1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool TextKeyValueStore::Decode(const std::string& text, std::map<std::string, Value, std::less<>>& values,
                               std::string& why) {
    // Whatever the text holds, it is read or found damaged; nothing it holds may stop the game.
    try {
        return DecodeEntries(text, values, why);
    } catch (const nlohmann::json::exception& e) {
        values.clear();
        why = e.what();
        return false;
    }
}

bool TextKeyValueStore::DecodeEntries(const std::string& text, std::map<std::string, Value, std::less<>>& values,
                                      std::string& why) {
    values.clear();
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        why = "not a JSON object";
        return false;
    }
    // operator[] on a const json requires the key to exist, so contains has to be asked first.
    if (!doc.contains("version") || doc["version"] != FORMAT_VERSION) {
        why = "unknown format version";
        return false;
    }
    if (!doc.contains("entries") || !doc["entries"].is_object()) {
        why = "no entries";
        return false;
    }
    const nlohmann::json& entries = doc["entries"];
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        const std::string& key = it.key();
        const nlohmann::json& entry = it.value();
        // Set before the checks so that both failing returns in the loop carry it; it is cleared
        // after the last entry.
        why = "entry " + Quoted(key) + " is not an integer, float or text";
        if (!entry.is_object() || entry.size() != 1) return false;
        const auto only = entry.begin();
        const std::string& kind = only.key();
        const nlohmann::json& v = only.value();
        // Read as long long so that 2147483648 fails the range test instead of wrapping into an
        // int.
        if (kind == "i" && v.is_number_integer() && v.get<long long>() >= INT_MIN && v.get<long long>() <= INT_MAX) {
            values.emplace(key, static_cast<int>(v.get<long long>()));
        } else if (float f = 0; kind == "f" && FloatFromJson(v, f)) {
            values.emplace(key, f);
        } else if (kind == "s" && v.is_string()) {
            values.emplace(key, v.get<std::string>());
        } else {
            return false;
        }
    }
    why.clear();
    return true;
}

TextStoreOpenResult TextKeyValueStore::Open(std::unique_ptr<TextStorage> storage, const std::string& key) {
    std::unique_ptr<TextKeyValueStore> store(new TextKeyValueStore(std::move(storage), key));
    std::string message;
    if (const std::optional<std::string> saved = store->storage_->Read(key)) {
        std::string why;
        if (!Decode(*saved, store->values_, why)) {
            // Decode can fail after accepting some entries, and the fresh profile must not start
            // with them.
            store->values_.clear();
            std::string aside = DamagedName(key);
            // A name already in use gets "-2", then "-3" and so on, so an earlier damaged copy is
            // not overwritten.
            for (int n = 2; store->storage_->Read(aside); ++n) aside = DamagedName(key) + "-" + std::to_string(n);
            const bool kept = store->storage_->Write(aside, *saved);
            message =
                "The saved profile " + Quoted(key) + " is damaged (" + why + "); " +
                (kept ? "it was kept as " + Quoted(aside) + " and a fresh profile starts."
                      : "it could not be kept aside (storage refused the copy), so it is left as it is and "
                        "a fresh profile is kept in memory for this run.");
            // The damaged text is overwritten only once its copy is stored. Without a copy,
            // holdDamaged_ makes Save skip the device for the rest of the run.
            if (kept) store->Save();
            else store->holdDamaged_ = true;
        }
    }
    if (!message.empty()) std::cerr << message << '\n';
    return {std::move(store), message};
}

void TextKeyValueStore::Report(std::string message) {
    std::cerr << message << '\n';
    messages_.push_back(std::move(message));
}

std::vector<std::string> TextKeyValueStore::TakeMessages() { return std::exchange(messages_, {}); }

void TextKeyValueStore::Batch(const std::function<void()>& writes) {
    ++batchDepth_;
    struct Finish {
        TextKeyValueStore& store;
        ~Finish() {
            // A destructor does this so that the depth also drops when writes throws. Three sets
            // in one batch give one device write, made when the depth returns to 0. A store closed
            // inside the batch is skipped, since its emptied map would replace the saved profile.
            if (--store.batchDepth_ == 0 && std::exchange(store.batchDirty_, false) && !store.closed_) store.Save();
        }
    } finish{*this};
    writes();
}

void TextKeyValueStore::Checkpoint() {
    if (saveFailed_ && !closed_) Save();
}

void TextKeyValueStore::Save() {
    if (batchDepth_ > 0) {
        batchDirty_ = true;
        return;
    }
    if (holdDamaged_) return;
    if (storage_->Write(key_, Encode(values_))) {
        saveFailed_ = false;
        return;
    }
    // One report per run of failures, not one per write.
    if (!saveFailed_)
        Report("The profile could not be saved (the device refused the write); changes are kept for this run only.");
    // Stays set until a write succeeds, which is how Checkpoint knows there is something to retry.
    saveFailed_ = true;
}

int TextKeyValueStore::GetInt(const std::string& key, int defaultValue) {
    auto it = values_.find(key);
    // A closed store, a missing key and a value of another type all give the default; a stored
    // float is not converted to int.
    if (closed_ || it == values_.end()) return defaultValue;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float TextKeyValueStore::GetFloat(const std::string& key, float defaultValue) {
    auto it = values_.find(key);
    if (closed_ || it == values_.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string TextKeyValueStore::GetString(const std::string& key, const std::string& defaultValue) {
    auto it = values_.find(key);
    if (closed_ || it == values_.end()) return defaultValue;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

bool TextKeyValueStore::HasKey(const std::string& key) { return !closed_ && values_.count(key) > 0; }

void TextKeyValueStore::SetInt(const std::string& key, int value) {
    if (closed_) return Report("The profile store is closed; " + Quoted(key) + " was not written.");
    // The map changes before the save, so a refused write is still readable in this run. Setting a
    // key with another type replaces the old value and its type.
    values_[key] = value;
    Save();
}

void TextKeyValueStore::SetFloat(const std::string& key, float value) {
    if (closed_) return Report("The profile store is closed; " + Quoted(key) + " was not written.");
    values_[key] = value;
    Save();
}

void TextKeyValueStore::SetString(const std::string& key, const std::string& value) {
    if (closed_) return Report("The profile store is closed; " + Quoted(key) + " was not written.");
    values_[key] = value;
    Save();
}

void TextKeyValueStore::DeleteKey(const std::string& key) {
    // Deleting an absent key changes nothing, so it costs no device write.
    if (closed_ || values_.erase(key) == 0) return;
    Save();
}

void TextKeyValueStore::Close() {
    closed_ = true;
    // This clearing is not saved, so the device keeps the text of the last successful write.
    values_.clear();
}

} // namespace capy
