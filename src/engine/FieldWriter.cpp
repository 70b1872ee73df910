/*
 * Collects a component's fields into a JSON object: Write runs the component's Reflect, whose
 * calls to the overrides each add one entry to out_. Both kinds of reference go through PathOf.
 */
#include "engine/FieldWriter.h"

#include "engine/JsonValue.h"

namespace capy {

using nlohmann::json;

json FieldWriter::Write(Component& component) {
    // Starting from a fresh object lets one writer serve several components in turn.
    out_ = json::object();
    component.Reflect(*this);
    return std::move(out_);
}

void FieldWriter::Value(std::string_view name, FieldValue value) {
    out_[std::string(name)] = std::visit([](auto* field) { return JsonValue::Write(*field); }, value);
}

json FieldWriter::PathOf(const ReferenceField& ref) const {
    const GameObject* target = ref.get();
    if (!target) return nullptr;
    std::string path;
    if (root_ && target == root_) {
        path = ".";
    } else if (root_ && target->transform().IsChildOf(&root_->transform())) {
        // Builds the path from the target upwards: for Icon in Panel under the root it goes from
        // "Icon" to "Panel/Icon", leaving out the root's name. The IsChildOf test guarantees that
        // the climb meets root_ before it runs out of parents.
        for (const GameObject* o = target; o != root_; o = &o->transform().parent()->gameObject())
            path = path.empty() ? o->name : o->name + "/" + path;
    } else {
        path = target->Path();
    }
    if (const Component* c = ref.getComponent()) path += ":" + ComponentRegistry::NameOf(*c);
    return path;
}

void FieldWriter::Reference(std::string_view name, const ReferenceField& ref) { out_[std::string(name)] = PathOf(ref); }

void FieldWriter::ReferenceList(std::string_view name, const ReferenceListField& refs) {
    json array = json::array();
    for (std::size_t i = 0; i < refs.size(); ++i) array.push_back(PathOf(refs.at(i)));
    out_[std::string(name)] = std::move(array);
}

} // namespace capy
