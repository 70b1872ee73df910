#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/TextStorage.h"
#include "platform/KeyValueStore.h"

namespace capy {

class TextKeyValueStore;

/// What opening the store gave: the store (never null) and a message telling what was
/// repaired; empty when the saved profile read cleanly.
struct TextStoreOpenResult {
    std::unique_ptr<TextKeyValueStore> store;
    std::string message;
};

/// The profile's store where the device keeps only named texts (the browser): every entry in
/// one JSON text under one key, rewritten whole on each write, so a reload finds either the old
/// profile or the new one, never half of each. A saved text that does not read back is never
/// dropped: it is copied to "<key>.damaged-<timestamp>" and a fresh store starts, as the
/// desktop store does with a damaged file; when the copy is refused too, the fresh profile stays
/// in memory for this run and the damaged text is left as it is. Texts are saved as JSON strings, so bytes that are
/// not UTF-8 come back as U+FFFD (the game writes only UTF-8). Main thread only.
class TextKeyValueStore final : public KeyValueStore {
public:
    /// Reads the store saved in `storage` under `key`; see the class for damage. Any message
    /// is also written to stderr (the browser's console).
    static TextStoreOpenResult Open(std::unique_ptr<TextStorage> storage, const std::string& key = "capy.profile");

    // Reads and writes: contracts as in KeyValueStore. Each write is saved before it returns;
    // a write the device refuses stays in memory, is reported once and is saved again with the
    // next write or checkpoint.
    int GetInt(const std::string& key, int defaultValue = 0) override;
    void SetInt(const std::string& key, int value) override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) override;
    void SetFloat(const std::string& key, float value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;
    /// The writes of `writes` are saved together once it returns (nested batches join the
    /// outermost), so a reload sees all of them or none.
    void Batch(const std::function<void()>& writes) override;
    /// Saves again what the device refused before; nothing else to do.
    void Checkpoint() override;
    /// False while the last save was refused or the damaged profile could not be kept aside.
    bool IsSaving() const override { return !saveFailed_ && !holdDamaged_ && !closed_; }
    /// Releases the storage; reads afterwards give defaults and writes are refused. Safe twice.
    void Close() override;

    /// Messages since the last call about writes that failed, oldest first (also on stderr).
    std::vector<std::string> TakeMessages();

    /// The saved form of `values` (exposed for tests).
    using Value = std::variant<int, float, std::string>;
    static std::string Encode(const std::map<std::string, Value, std::less<>>& values);
    /// Parses the saved form; false with `why` set when it is not one.
    static bool Decode(const std::string& text, std::map<std::string, Value, std::less<>>& values, std::string& why);

private:
    TextKeyValueStore(std::unique_ptr<TextStorage> storage, std::string key);
    static bool DecodeEntries(const std::string& text, std::map<std::string, Value, std::less<>>& values,
                              std::string& why);
    void Save();
    void Report(std::string message);

    std::unique_ptr<TextStorage> storage_;
    std::string key_;
    std::map<std::string, Value, std::less<>> values_;
    bool closed_ = false;
    bool saveFailed_ = false;
    /// The damaged saved text could not be kept aside: nothing is written over it this run.
    bool holdDamaged_ = false;
    int batchDepth_ = 0;
    bool batchDirty_ = false;
    std::vector<std::string> messages_;
};

} // namespace capy
