/*
 * Walks an object tree depth first and lets each component's Reflect call back into the checker,
 * which records a line for every required reference that reads as null. Visit sets where_ just
 * before each Reflect call, because the callbacks receive only the field's name.
 */
#include "engine/ReferenceChecker.h"

namespace capy {

std::vector<std::string> ReferenceChecker::FindUnbound(GameObject& root) {
    ReferenceChecker checker;
    checker.Visit(root, ".");
    return std::move(checker.found_);
}

void ReferenceChecker::Visit(GameObject& object, const std::string& path) {
    for (const auto& c : object.components()) {
        where_ = path + ": " + ComponentRegistry::NameOf(*c) + ".";
        c->Reflect(*this);
    }
    for (int i = 0; i < object.transform().childCount(); ++i) {
        GameObject& child = object.transform().GetChild(i)->gameObject();
        // The root's "." is left out of its children's paths: Head under Graphic reads
        // "Graphic/Head", not "./Graphic/Head".
        Visit(child, path == "." ? child.name : path + "/" + child.name);
    }
}

void ReferenceChecker::Reference(std::string_view name, const ReferenceField& ref) {
    if (!ref.optional && !ref.get()) found_.push_back(where_ + std::string(name) + " is null");
}

void ReferenceChecker::ReferenceList(std::string_view name, const ReferenceListField& refs) {
    if (refs.optional) return;
    for (std::size_t i = 0; i < refs.size(); ++i)
        if (!refs.at(i).get()) found_.push_back(where_ + std::string(name) + "[" + std::to_string(i) + "] is null");
}

} // namespace capy
