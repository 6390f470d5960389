#pragma once

#include <memory>
#include <type_traits>

namespace engine {

class Object;

namespace detail {
// Shared by an object and every Ref to it; cleared when the object is destroyed.
struct Liveness {
    bool alive = true;
};
}  // namespace detail

// Base of everything a Ref can point at: game objects and components.
class Object {
public:
    Object() : _liveness(std::make_shared<detail::Liveness>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { _liveness->alive = false; }

    // False once destruction has run its hooks, even while the memory waits to be freed.
    bool IsAlive() const { return _liveness->alive; }

protected:
    void MarkDead() { _liveness->alive = false; }

private:
    template <typename T>
    friend class Ref;
    friend class Engine;
    std::shared_ptr<detail::Liveness> _liveness;
};

// A weak handle: reads empty once its object is destroyed. Every reference that one
// object keeps to another is a Ref.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const T* target) {
        if (target) {
            _target = const_cast<T*>(target);
            _liveness = static_cast<const Object*>(target)->_liveness;
        }
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return (_liveness && _liveness->alive) ? _target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    void Reset() {
        _target = nullptr;
        _liveness.reset();
    }

    // Compares identity, alive or not, so a Ref can be found and removed after its object died.
    bool operator==(const Ref& other) const { return _target == other._target; }
    bool operator==(const T* other) const { return Get() == other; }

    template <typename U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

private:
    T* _target = nullptr;
    std::shared_ptr<detail::Liveness> _liveness;
};

}  // namespace engine
