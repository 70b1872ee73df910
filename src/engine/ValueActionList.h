#pragma once
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace capy {

/// A value event (a toggle's bool, a dropdown's index, an input field's text): like ActionList,
/// but each action receives the new value; actions that ignore it may be added as well.
template <class T>
class ValueActionList {
public:
    struct Entry {
        std::string name;
        std::function<void(const T&)> call;
    };

    /// Appends an action under `name` that receives the value.
    void AddListener(std::string name, std::function<void(const T&)> call) {
        entries_.push_back({std::move(name), std::move(call)});
    }
    void AddListener(std::function<void(const T&)> call) { AddListener({}, std::move(call)); }
    /// Appends an action under `name` that ignores the value (it reads its control instead).
    void AddListener(std::string name, std::function<void()> call) {
        AddListener(std::move(name), [call = std::move(call)](const T&) { call(); });
    }
    void RemoveListener(const std::string& name) {
        std::erase_if(entries_, [&](const Entry& e) { return e.name == name; });
    }
    void RemoveAllListeners() { entries_.clear(); }
    /// Calls every action added before this call with `value`.
    void Invoke(const T& value) const {
        const std::vector<Entry> snapshot = entries_;
        for (const Entry& e : snapshot)
            if (e.call) e.call(value);
    }
    bool Has(const std::string& name) const {
        return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
    }
    std::size_t size() const { return entries_.size(); }
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

} // namespace capy
