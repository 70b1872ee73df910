#pragma once
#include <array>
#include <concepts>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/DrawList.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/TypeName.h"

namespace capy {

namespace detail {
/// Whether V is one of E's enumerators: the compiler spells a named value by its name and any
/// other as a cast, "(E)5", in the signature of this function.
template <class E, E V>
constexpr bool IsEnumerator() {
    constexpr std::string_view signature = __PRETTY_FUNCTION__;
    constexpr std::size_t at = signature.rfind("V = ");
    if constexpr (at == std::string_view::npos || at + 4 >= signature.size()) {
        return false;
    } else {
        constexpr char first = signature[at + 4];
        return first != '(' && first != '-' && (first < '0' || first > '9');
    }
}

/// Reflected enums number their values from 0 upwards, well below this.
inline constexpr int MAX_ENUM_VALUE = 64;

template <class E, int... I>
constexpr std::array<bool, sizeof...(I)> EnumeratorTable(std::integer_sequence<int, I...>) {
    return {IsEnumerator<E, static_cast<E>(I)>()...};
}
} // namespace detail

/// Whether `raw` is the value of one of E's enumerators (from 0 to detail::MAX_ENUM_VALUE - 1).
template <class E>
requires std::is_enum_v<E>
constexpr bool IsEnumValue(int raw) {
    constexpr auto table = detail::EnumeratorTable<E>(std::make_integer_sequence<int, detail::MAX_ENUM_VALUE>{});
    return raw >= 0 && raw < detail::MAX_ENUM_VALUE && table[static_cast<std::size_t>(raw)];
}

/// E's values for messages: "0 to 2", or "0, 2, 5" when they have gaps.
template <class E>
requires std::is_enum_v<E> std::string EnumValuesText() {
    std::vector<int> values;
    for (int v = 0; v < detail::MAX_ENUM_VALUE; ++v)
        if (IsEnumValue<E>(v)) values.push_back(v);
    if (values.empty()) return "none";
    if (values.back() - values.front() + 1 == static_cast<int>(values.size()))
        return std::to_string(values.front()) + " to " + std::to_string(values.back());
    std::string text;
    for (int v : values) text += (text.empty() ? "" : ", ") + std::to_string(v);
    return text;
}

/// What a reference field may point at: an object, its transform or one of its components.
template <class T>
concept ReflectTarget = std::same_as<T, GameObject> || std::same_as<T, Transform> || std::derived_from<T, Component>;

/// One reference field seen without its target type, so the reflector's users need not know it.
struct ReferenceField {
    /// The target's type name, for messages ("GameObject", "Transform", "Lock").
    std::string targetType;
    /// Component references may name the component's type: "Path:TypeName".
    bool isComponent = false;
    /// Null is a valid value; the reference checker leaves the field alone.
    bool optional = false;
    /// The object referenced (for a transform or a component: the object holding it), or nullptr.
    std::function<GameObject*()> get;
    /// The component referenced; nullptr when null or not a component reference.
    std::function<Component*()> getComponent;
    /// Points the field at `target` (nullptr clears it); a component reference takes the target's
    /// component of its type, the one registered as `typeName` when that is not empty. Returns
    /// why it could not (e.g. `has no Lock component`), empty on success.
    std::function<std::string(GameObject* target, std::string_view typeName)> set;
};

/// A vector of references seen the same way.
struct ReferenceListField {
    std::string targetType;
    bool isComponent = false;
    /// Null entries are valid.
    bool optional = false;
    std::function<std::size_t()> size;
    /// Resizes the vector; new entries are null.
    std::function<void(std::size_t)> resize;
    /// Entry `index` as a single reference; it does nothing once the vector is shorter.
    std::function<ReferenceField(std::size_t index)> at;
};

/// The one visitor over a component's authored fields. A component lists each field once:
///
///     void Reflect(Reflector& r) override {
///         r.Field("size", size);          // bool, int, float, double, std::string, Vec2, Vec3,
///         r.Field("kind", kind);          // Color, Rect, Border, enums (as int), vectors of those
///         r.Field("lockObj", lockObj);    // T* or Handle<T>: T a GameObject, Transform or component
///         r.Field("keys", keys);          // vectors of references
///         r.Field("hint", hint, Reflector::eOptional);  // a reference that may stay null
///     }
///
/// and the template loader (reads), the inspector (writes) and the reference checker visit it.
/// Sprites and other assets are std::string resource paths.
class Reflector {
public:
    /// Whether a reference must be bound once a template is loaded.
    enum eBinding { eRequired, eOptional };

    using FieldValue = std::variant<bool*, int*, float*, double*, std::string*, Vec2*, Vec3*, Color*, Rect*, Border*,
                                    std::vector<bool>*, std::vector<int>*, std::vector<float>*, std::vector<double>*,
                                    std::vector<std::string>*, std::vector<Vec2>*, std::vector<Vec3>*,
                                    std::vector<Color>*, std::vector<Rect>*, std::vector<Border>*>;

    virtual ~Reflector() = default;

    /// A plain value field (one of FieldValue's types).
    template <class T>
    requires std::is_constructible_v<FieldValue, T*> &&(!std::is_enum_v<T>)void Field(std::string_view name, T& value) {
        Value(name, FieldValue(&value));
    }

    /// An enum field, stored as its integer value. A value that names no enumerator is refused
    /// (Invalid) and leaves the field as it was.
    template <class E>
    requires std::is_enum_v<E>
    void Field(std::string_view name, E& value) {
        int raw = static_cast<int>(value);
        Value(name, FieldValue(&raw));
        if (!IsEnumValue<E>(raw)) return Invalid(name, NotAValue<E>(raw));
        value = static_cast<E>(raw);
    }
    template <class E>
    requires std::is_enum_v<E>
    void Field(std::string_view name, std::vector<E>& values) {
        std::vector<int> raw(values.size());
        for (std::size_t i = 0; i < values.size(); ++i) raw[i] = static_cast<int>(values[i]);
        Value(name, FieldValue(&raw));
        for (std::size_t i = 0; i < raw.size(); ++i)
            if (!IsEnumValue<E>(raw[i])) return Invalid(name, "[" + std::to_string(i) + "]: " + NotAValue<E>(raw[i]));
        values.resize(raw.size());
        for (std::size_t i = 0; i < raw.size(); ++i) values[i] = static_cast<E>(raw[i]);
    }

    /// A reference, written as the target's path relative to the template root.
    template <ReflectTarget T>
    void Field(std::string_view name, T*& ref, eBinding binding = eRequired) {
        Reference(name, MakeReference<T, T*>([&ref] { return &ref; }, binding));
    }
    template <ReflectTarget T>
    requires(!std::same_as<T, Transform>) void Field(std::string_view name, Handle<T>& ref,
                                                     eBinding binding = eRequired) {
        Reference(name, MakeReference<T, Handle<T>>([&ref] { return &ref; }, binding));
    }
    template <ReflectTarget T>
    void Field(std::string_view name, std::vector<T*>& refs, eBinding binding = eRequired) {
        ReferenceList(name, MakeList<T, T*>(refs, binding));
    }
    template <ReflectTarget T>
    requires(!std::same_as<T, Transform>) void Field(std::string_view name, std::vector<Handle<T>>& refs,
                                                     eBinding binding = eRequired) {
        ReferenceList(name, MakeList<T, Handle<T>>(refs, binding));
    }

protected:
    /// Visits a plain value field. The pointer is valid during the call only.
    virtual void Value(std::string_view name, FieldValue value) { (void)name, (void)value; }
    /// Visits a reference field. Its functions stay usable while the component lives.
    virtual void Reference(std::string_view name, const ReferenceField& ref) { (void)name, (void)ref; }
    virtual void ReferenceList(std::string_view name, const ReferenceListField& refs) { (void)name, (void)refs; }
    /// A value Value delivered that the field cannot hold (an enum value naming no enumerator);
    /// `why` may start with "[i]: " for an element.
    virtual void Invalid(std::string_view name, const std::string& why) { (void)name, (void)why; }

private:
    template <class E>
    static std::string NotAValue(int raw) {
        return std::to_string(raw) + " is not a " + SimpleTypeName<E>() + " value (" + EnumValuesText<E>() + ")";
    }
    template <class T>
    static const std::string& TargetName() {
        static const std::string name = SimpleTypeName<T>();
        return name;
    }
    template <class T>
    static T* Raw(T* p) {
        return p;
    }
    template <class T>
    static T* Raw(const Handle<T>& h) {
        return h.get();
    }
    template <class T>
    static GameObject* Holder(T* p) {
        if (!p) return nullptr;
        if constexpr (std::same_as<T, GameObject>) return p;
        else return &p->gameObject();
    }

    /// The target of type T on `target`, or why there is none.
    template <ReflectTarget T>
    static std::string Pick(GameObject* target, std::string_view typeName, T*& out) {
        out = nullptr;
        if (!target) return {};
        if constexpr (std::same_as<T, GameObject>) {
            out = target;
            return {};
        } else if constexpr (std::same_as<T, Transform>) {
            out = &target->transform();
            return {};
        } else {
            int count = 0;
            for (const auto& c : target->components()) {
                T* t = dynamic_cast<T*>(c.get());
                if (!t || c->IsPendingDestroy()) continue;
                if (!typeName.empty() && ComponentRegistry::NameOf(*c) != typeName) continue;
                if (!out) out = t;
                ++count;
            }
            if (count == 1) return {};
            out = nullptr;
            if (count == 0)
                return typeName.empty() ? "has no " + TargetName<T>() + " component"
                                        : "has no " + std::string(typeName) + " component that is a " + TargetName<T>();
            return "has " + std::to_string(count) + " " + TargetName<T>() +
                   " components; name one as \"Path:TypeName\"";
        }
    }

    template <ReflectTarget T, class Slot, class Access>
    static ReferenceField MakeReference(Access access, eBinding binding) {
        ReferenceField f;
        f.targetType = TargetName<T>();
        f.isComponent = std::derived_from<T, Component>;
        f.optional = binding == eOptional;
        f.get = [access]() -> GameObject* {
            Slot* slot = access();
            return slot ? Holder(Raw(*slot)) : nullptr;
        };
        if constexpr (std::derived_from<T, Component>) {
            f.getComponent = [access]() -> Component* {
                Slot* slot = access();
                return slot ? Raw(*slot) : nullptr;
            };
        } else {
            f.getComponent = []() -> Component* { return nullptr; };
        }
        f.set = [access](GameObject* target, std::string_view typeName) -> std::string {
            T* picked = nullptr;
            std::string why = Pick<T>(target, typeName, picked);
            if (Slot* slot = access(); slot && why.empty()) *slot = picked;
            return why;
        };
        return f;
    }

    template <ReflectTarget T, class Slot>
    static ReferenceListField MakeList(std::vector<Slot>& refs, eBinding binding) {
        ReferenceListField f;
        f.targetType = TargetName<T>();
        f.isComponent = std::derived_from<T, Component>;
        f.optional = binding == eOptional;
        f.size = [&refs] { return refs.size(); };
        f.resize = [&refs](std::size_t n) {
            refs.clear();
            refs.resize(n);
        };
        f.at = [&refs, binding](std::size_t index) {
            return MakeReference<T, Slot>([&refs, index] { return index < refs.size() ? &refs[index] : nullptr; },
                                          binding);
        };
        return f;
    }
};

} // namespace capy
