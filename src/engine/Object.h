#pragma once
#include <cstddef>
#include <memory>

namespace capy {

/// Shared by an object and every handle to it; cleared when the object is destroyed.
struct LifeToken {
    bool alive = true;
};

/// Base of scene objects and components: carries the life token that handles watch.
class Object {
public:
    Object() : token_(std::make_shared<LifeToken>()) {}
    virtual ~Object() { token_->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<LifeToken>& LifeTokenRef() const { return token_; }

private:
    std::shared_ptr<LifeToken> token_;
};

/// A weak reference to an Object that reads as empty once the object is destroyed,
/// so a stale pointer is never used.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* p) : ptr_(p), token_(p ? p->LifeTokenRef() : nullptr) {}
    template <class U>
    Handle(const Handle<U>& o) : ptr_(o.get()), token_(o.get() ? o.get()->LifeTokenRef() : nullptr) {}

    /// The object, or nullptr when empty or destroyed.
    T* get() const { return token_ && token_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        ptr_ = nullptr;
        token_.reset();
    }

    friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
    friend bool operator==(const Handle& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Handle& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

} // namespace capy
