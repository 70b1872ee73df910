#include "engine/backend/web/BrowserTextStorage.h"

#include <emscripten.h>

#include <cstdlib>

namespace {

// localStorage throws where it is switched off; that reads as nothing stored.
// JavaScript bodies: clang-format would break their operators.
// clang-format off
EM_JS(char*, capy_storage_read, (const char* key), {
    var text = null;
    try { text = window.localStorage.getItem(UTF8ToString(key)); } catch (e) { }
    if (text === null) return 0;
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

// A tab that gave way to another keeps nothing: the other one plays on the stored profile.
EM_JS(int, capy_storage_write, (const char* key, const char* text), {
    if (Module['capyStopped']) return 0;
    try { window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text)); return 1; } catch (e) { return 0; }
});

EM_JS(void, capy_storage_remove, (const char* key), {
    if (Module['capyStopped']) return;
    try { window.localStorage.removeItem(UTF8ToString(key)); } catch (e) { }
});
// clang-format on

} // namespace

namespace capy::backend {

std::optional<std::string> BrowserTextStorage::Read(const std::string& key) {
    char* text = capy_storage_read(key.c_str());
    if (!text) return std::nullopt;
    std::string out(text);
    std::free(text);
    return out;
}

bool BrowserTextStorage::Write(const std::string& key, const std::string& text) {
    return capy_storage_write(key.c_str(), text.c_str()) != 0;
}

void BrowserTextStorage::Remove(const std::string& key) { capy_storage_remove(key.c_str()); }

} // namespace capy::backend
