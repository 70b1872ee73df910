/*
 * Fills a component from JSON by letting its Reflect call back into this reader once per field.
 * Plain values are written during that call, while non-null references are queued with their JSON
 * path for later binding. The first error is kept and makes later lookups come back empty, so
 * fields set before it keep their new values.
 */
#include "engine/FieldReader.h"

#include <algorithm>

#include "engine/EchoText.h"
#include "engine/JsonValue.h"

namespace capy {

using nlohmann::json;

FieldReader::FieldReader(const json& fields, std::string jsonPath) : fields_(fields), jsonPath_(std::move(jsonPath)) {}

std::string FieldReader::Read(Component& component) {
    if (!fields_.is_object()) return jsonPath_ + ": expected an object of fields";
    component.Reflect(*this);
    if (!error_.empty()) return error_;
    // Runs after Reflect because only then does seen_ hold every name the component declares; a
    // key outside it is unknown.
    for (auto it = fields_.begin(); it != fields_.end(); ++it)
        if (std::find(seen_.begin(), seen_.end(), it.key()) == seen_.end())
            return JsonValue::Join(jsonPath_, it.key()) + ": " + ComponentRegistry::NameOf(component) +
                   " has no field \"" + EchoText(it.key()) + "\"";
    return {};
}

const json* FieldReader::Find(std::string_view name) {
    // Recorded even when the field is absent from the JSON, since seen_ lists what the component
    // accepts.
    seen_.emplace_back(name);
    if (!error_.empty()) return nullptr;
    auto it = fields_.find(std::string(name));
    return it == fields_.end() ? nullptr : &*it;
}

void FieldReader::Fail(const std::string& jsonPath, const std::string& why) {
    if (error_.empty()) error_ = jsonPath + ": " + why;
}

void FieldReader::Value(std::string_view name, FieldValue value) {
    const json* j = Find(name);
    // An absent field keeps the value the component already had.
    if (!j) return;
    std::string why = std::visit([&](auto* field) { return JsonValue::Read(*j, *field); }, value);
    if (!why.empty()) FailField(name, why);
}

void FieldReader::Invalid(std::string_view name, const std::string& why) { FailField(name, why); }

void FieldReader::FailField(std::string_view name, const std::string& why) {
    // Element errors come as "[2]: ...", which reads best glued to the field's path.
    const std::string at = JsonValue::Join(jsonPath_, std::string(name));
    // For "[2]: bad" on field "items", close is 2, so "[2]" joins the path and "bad" is left as
    // the reason.
    const std::size_t close = why.find("]: ");
    if (why.front() == '[' && close != std::string::npos) Fail(at + why.substr(0, close + 1), why.substr(close + 3));
    else Fail(at, why);
}

void FieldReader::Queue(const json& value, const ReferenceField& ref, const std::string& jsonPath) {
    if (value.is_null()) {
        // Null has no target to wait for, so it is applied at once and never enters pending_.
        ref.set(nullptr, {});
        return;
    }
    if (!value.is_string()) {
        Fail(jsonPath, "expected an object path or null");
        return;
    }
    std::string path = value.get<std::string>();
    std::string typeName;
    if (ref.isComponent) {
        // The last colon splits the text: "Panel/Icon:Image" gives path "Panel/Icon" and type
        // "Image". For an object reference a colon stays part of the path.
        if (const std::size_t colon = path.rfind(':'); colon != std::string::npos) {
            typeName = path.substr(colon + 1);
            path.resize(colon);
        }
    }
    pending_.push_back({ref, std::move(path), std::move(typeName), jsonPath});
}

void FieldReader::Reference(std::string_view name, const ReferenceField& ref) {
    if (const json* j = Find(name)) Queue(*j, ref, JsonValue::Join(jsonPath_, std::string(name)));
}

void FieldReader::ReferenceList(std::string_view name, const ReferenceListField& refs) {
    const json* j = Find(name);
    if (!j) return;
    const std::string at = JsonValue::Join(jsonPath_, std::string(name));
    if (!j->is_array()) {
        Fail(at, "expected an array of object paths");
        return;
    }
    // Sized before the loop so that each refs.at(i) has an element to refer to; an empty array
    // empties the list.
    refs.resize(j->size());
    for (std::size_t i = 0; i < j->size() && error_.empty(); ++i) Queue((*j)[i], refs.at(i), JsonValue::Index(at, i));
}

} // namespace capy
