#pragma once
#include <functional>
#include <string>
#include <vector>

namespace capy {

/// A click event: named actions invoked together, in the order added. The name identifies a
/// binding to the headless driver ("IngameMenu.PressedReplayBtn"); unnamed actions are fine.
class ActionList {
public:
    struct Entry {
        std::string name;
        std::function<void()> call;
    };

    /// Appends an action under `name`.
    void AddListener(std::string name, std::function<void()> call);
    /// Appends an unnamed action.
    void AddListener(std::function<void()> call) { AddListener({}, std::move(call)); }
    /// Removes every action bound under `name`.
    void RemoveListener(const std::string& name);
    void RemoveAllListeners() { entries_.clear(); }
    /// Calls every action added before this call; actions may add or remove actions meanwhile.
    void Invoke() const;

    /// Whether an action is bound under `name`.
    bool Has(const std::string& name) const;
    std::size_t size() const { return entries_.size(); }
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

} // namespace capy
