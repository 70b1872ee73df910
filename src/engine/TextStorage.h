#pragma once
#include <map>
#include <optional>
#include <string>

namespace capy {

/// Named texts kept by the device across runs (the browser's local storage in the web build).
/// Each write stands on its own: after Write returns true the text survives a reload.
/// Main thread only.
class TextStorage {
public:
    virtual ~TextStorage() = default;
    /// The text under `key`; nothing when absent.
    virtual std::optional<std::string> Read(const std::string& key) = 0;
    /// Replaces the text under `key`; false when the device refused it (storage full or off).
    virtual bool Write(const std::string& key, const std::string& text) = 0;
    /// Removes the text under `key`, if any.
    virtual void Remove(const std::string& key) = 0;
};

/// Texts kept in memory: the tests' storage. `refuseWrites` makes every write fail.
class MemoryTextStorage final : public TextStorage {
public:
    std::optional<std::string> Read(const std::string& key) override {
        auto it = texts.find(key);
        if (it == texts.end()) return std::nullopt;
        return it->second;
    }
    bool Write(const std::string& key, const std::string& text) override {
        if (refuseWrites) return false;
        texts[key] = text;
        return true;
    }
    void Remove(const std::string& key) override { texts.erase(key); }

    std::map<std::string, std::string> texts;
    bool refuseWrites = false;
};

} // namespace capy
