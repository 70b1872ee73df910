// Any text as a capy-sim script: every line is split and checked against the verbs' table,
// never a crash. A line the checks take is one the driver may run.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/SimDriver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    for (int line = 1; start <= text.size(); ++line) {
        const std::size_t end = text.find('\n', start);
        (void)capy::sim::SimDriver::Refusal(text.substr(start, end == std::string::npos ? end : end - start), line);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return 0;
}
