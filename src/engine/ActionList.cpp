#include "engine/ActionList.h"

#include <algorithm>

namespace capy {

void ActionList::AddListener(std::string name, std::function<void()> call) {
    entries_.push_back({std::move(name), std::move(call)});
}

void ActionList::RemoveListener(const std::string& name) {
    std::erase_if(entries_, [&](const Entry& e) { return e.name == name; });
}

void ActionList::Invoke() const {
    // A copy: an action may clear the list (a screen rebinding its buttons) while it runs.
    const std::vector<Entry> snapshot = entries_;
    for (const Entry& e : snapshot)
        if (e.call) e.call();
}

bool ActionList::Has(const std::string& name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
}

} // namespace capy
