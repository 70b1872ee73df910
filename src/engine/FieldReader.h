#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Reflect.h"

namespace capy {

/// Reads a component's authored fields from a template's "fields" object. Values are set at
/// once; references are collected to be bound once the whole tree exists.
class FieldReader : public Reflector {
public:
    /// A reference field waiting for its target.
    struct PendingReference {
        ReferenceField field;
        std::string path;     // the target object's path, relative to the template root
        std::string typeName; // from "Path:TypeName", else empty
        std::string jsonPath; // where it was written, for messages
    };

    /// `fields` must outlive the reader; `jsonPath` is where it stands ("components[0].fields").
    FieldReader(const nlohmann::json& fields, std::string jsonPath);

    /// Reads every field of `component` present in the JSON. Returns the first problem as
    /// "jsonPath.field: reason" (an unknown field, a value of the wrong type), empty when all is well.
    std::string Read(Component& component);
    /// The references read so far, in field order.
    std::vector<PendingReference>& pending() { return pending_; }

protected:
    void Value(std::string_view name, FieldValue value) override;
    void Reference(std::string_view name, const ReferenceField& ref) override;
    void ReferenceList(std::string_view name, const ReferenceListField& refs) override;
    void Invalid(std::string_view name, const std::string& why) override;

private:
    /// The JSON of field `name` when present and no error happened yet.
    const nlohmann::json* Find(std::string_view name);
    void Fail(const std::string& jsonPath, const std::string& why);
    /// Fails field `name` with `why`, whose "[i]: " start (an element) joins the path.
    void FailField(std::string_view name, const std::string& why);
    /// Parses a reference value at `jsonPath` and queues it; null clears the field.
    void Queue(const nlohmann::json& value, const ReferenceField& ref, const std::string& jsonPath);

    const nlohmann::json& fields_;
    std::string jsonPath_;
    std::vector<std::string> seen_;
    std::vector<PendingReference> pending_;
    std::string error_;
};

} // namespace capy
