#pragma once

#include <functional>
#include <string>

namespace engine {

class GameObject;

// A named object template: a builder that fills a fresh root object. Instantiating runs it
// inside a build, so the new objects' Awake and OnEnable run by execution order once it ends.
class Prefab {
public:
    using Builder = std::function<void(GameObject& root)>;

    Prefab() = default;
    Prefab(std::string name, Builder builder) : _name(std::move(name)), _builder(std::move(builder)) {}

    const std::string& Name() const { return _name; }
    bool IsValid() const { return static_cast<bool>(_builder); }

private:
    friend GameObject* Instantiate(const Prefab& prefab, GameObject* parent, bool keepWorld);
    std::string _name;
    Builder _builder;
};

// Builds a copy under parent (a root of the active scene when null). keepWorld places the
// authored local placement in world space instead of the parent's space.
GameObject* Instantiate(const Prefab& prefab, GameObject* parent = nullptr, bool keepWorld = false);

}  // namespace engine

#include "engine/scene/GameObject.h"

namespace engine {

template <typename T>
T* Instantiate(const Prefab& prefab, GameObject* parent = nullptr) {
    return Instantiate(prefab, parent, false)->template GetComponent<T>();
}

}  // namespace engine
