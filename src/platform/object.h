#pragma once

#include <memory>

// Base of everything a Ref can point at. The life token expires when the object is destroyed,
// so stored references can tell a live target from a dead one.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    std::weak_ptr<void> LifeToken() const { return life_; }

private:
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

// Weak handle: tests true while the target lives; dereferencing a dead Ref is a programming error.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) life_ = static_cast<const Object*>(target)->LifeToken();
    }
    template <typename U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : ptr_(other.Get()), life_(other.Token()) {}

    T* Get() const { return life_.expired() ? nullptr : ptr_; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    const std::weak_ptr<void>& Token() const { return life_; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<void> life_;
};
