#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace capy {

/// The persistent key-value store the player profile writes through to.
/// Every entry holds one value of one type (integer, float or text), the type of its last write;
/// reading it as another type gives the caller's default, never a conversion or a crash.
/// An integer array is a text entry of comma-separated decimal integers ("" is the empty array).
/// Main thread only.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    /// The integer under `key`; `defaultValue` when absent or not an integer.
    virtual int GetInt(const std::string& key, int defaultValue = 0) = 0;
    /// Writes an integer under `key`, replacing any value of any type.
    virtual void SetInt(const std::string& key, int value) = 0;
    /// The float under `key`; `defaultValue` when absent or not a float.
    virtual float GetFloat(const std::string& key, float defaultValue = 0.0f) = 0;
    /// Writes a float under `key`, replacing any value of any type.
    virtual void SetFloat(const std::string& key, float value) = 0;
    /// The text under `key`; `defaultValue` when absent or not a text.
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") = 0;
    /// Writes a text under `key`, replacing any value of any type.
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    /// Whether any value is stored under `key`.
    virtual bool HasKey(const std::string& key) = 0;
    /// Removes the value under `key`; nothing happens when there is none.
    virtual void DeleteKey(const std::string& key) = 0;
    /// Runs `writes`, and everything it writes to this store is kept together or not at all: a
    /// process killed or a write failing partway leaves the store as it was before. A batch inside
    /// a batch joins the outer one. By default the writes are simply made one by one, which is all
    /// a store that keeps nothing beyond the process (or cannot group writes) can offer.
    virtual void Batch(const std::function<void()>& writes) { writes(); }
    /// Makes everything written so far part of the main store file (the game calls it when it
    /// pauses); changes that could not be saved yet are tried again first.
    virtual void Checkpoint() = 0;
    /// False while changes cannot reach the device's storage (a store that cannot be written, a
    /// full disk, storage refused): they are kept in memory and tried again, and the game tells
    /// the player. A store that keeps nothing beyond the process by design answers true.
    virtual bool IsSaving() const { return true; }
    /// Releases the store; reads afterwards give defaults. Safe to call twice.
    virtual void Close() = 0;

    /// The integer array under `key`, entries in written order; empty when absent, not a text,
    /// or a text that is not a list of integers.
    std::vector<int> GetIntArray(const std::string& key);
    /// Writes `values` under `key` as one text entry.
    void SetIntArray(const std::string& key, const std::vector<int>& values);

    /// The text form of an integer array: "3,-1,12"; "" for none.
    static std::string EncodeIntArray(const std::vector<int>& values);
    /// Parses the text form; nothing when any entry is not a decimal integer in range.
    static std::optional<std::vector<int>> DecodeIntArray(std::string_view text);
};

/// A store kept in memory only: the default before a real store is installed, and the tests' store.
/// Its writes cannot fail and none outlives the process, so the plain Batch keeps them together.
class MemoryKeyValueStore final : public KeyValueStore {
public:
    // Contracts as in KeyValueStore.
    int GetInt(const std::string& key, int defaultValue = 0) override;
    void SetInt(const std::string& key, int value) override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) override;
    void SetFloat(const std::string& key, float value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;
    /// Nothing to flush.
    void Checkpoint() override {}
    /// Keeps the values: a memory store has nothing to release.
    void Close() override {}
    /// How many entries the store holds.
    std::size_t Count() const { return values.size(); }

private:
    std::map<std::string, std::variant<int, float, std::string>, std::less<>> values;
};

} // namespace capy
