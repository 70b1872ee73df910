#pragma once
#include <string>

namespace capy::backend {

/// Success, or a one-line message saying what failed.
struct BackendStatus {
    bool ok = true;
    std::string error;

    static BackendStatus Fail(std::string message) { return {false, std::move(message)}; }
    explicit operator bool() const { return ok; }
};

} // namespace capy::backend
