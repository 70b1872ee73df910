#pragma once
#include <cerrno>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/ObjectPool.h"
#include "engine/Text.h"

// Small helpers the level editor's parts share: its controls may be missing from a scene being
// mended, so each one is touched only when it is there.
namespace capy::editor {

inline constexpr float PICK_RADIUS = 0.1f;
inline constexpr Color GREEN{0, 1, 0, 1};
inline constexpr Color WHITE{1, 1, 1, 1};

/// A whole decimal number and nothing else; text typed by hand must never throw or wrap.
inline std::optional<int> ParseInt(const std::string& text) {
    if (text.empty()) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || end == text.c_str()) return std::nullopt;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(value);
}

inline void Show(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

inline void Tint(Image* image, Color color) {
    if (image) image->color = color;
}

inline void SetText(Text* label, const std::string& text) {
    if (label) label->text = text;
}

inline void SetInput(InputField* field, const std::string& text) {
    if (field) field->SetTextWithoutNotify(text);
}

inline std::string InputText(const InputField* field) { return field ? field->text : std::string{}; }

inline ObjectPool& Pool() { return Engine::Current().Service<ObjectPool>(); }

} // namespace capy::editor
