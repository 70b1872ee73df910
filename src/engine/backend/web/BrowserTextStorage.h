#pragma once
#include "engine/TextStorage.h"

namespace capy::backend {

/// The page's localStorage: each write is kept by the browser before it returns, and
/// survives a reload. Writes the browser refuses (storage full, private mode) return false.
class BrowserTextStorage final : public TextStorage {
public:
    std::optional<std::string> Read(const std::string& key) override;
    bool Write(const std::string& key, const std::string& text) override;
    void Remove(const std::string& key) override;
};

} // namespace capy::backend
