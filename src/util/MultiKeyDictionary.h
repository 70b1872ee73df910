#pragma once
#include <unordered_map>

namespace capy {

/// A dictionary from T1 to an inner dictionary from T2 to T3. It is the outer unordered_map
/// (every operation kept) and owns the inner dictionaries.
template <typename T1, typename T2, typename T3>
class MultiKeyDictionary : public std::unordered_map<T1, std::unordered_map<T2, T3>> {
public:
    using Inner = std::unordered_map<T2, T3>;
    using Outer = std::unordered_map<T1, Inner>;
    using Outer::Outer;

    /// The inner dictionary under `key1`; an empty one is added first when there is none.
    Inner& operator[](const T1& key1) { return Outer::operator[](key1); }

    /// Whether `key1` holds an inner dictionary; adds nothing.
    bool ContainsKey(const T1& key1) const { return this->find(key1) != this->end(); }

    /// Whether the inner dictionary under `key1` exists and holds `key2`; adds nothing.
    bool ContainsKey(const T1& key1, const T2& key2) const {
        const auto outer = this->find(key1);
        return outer != this->end() && outer->second.find(key2) != outer->second.end();
    }
};

} // namespace capy
