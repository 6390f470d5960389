/*
 * Creates a root object and lets the prefab's builder fill it while a build scope is open, so the
 * builder works on an object already attached to its parent.
 */
#include "engine/scene/Prefab.h"

#include <stdexcept>

#include "engine/loop/Engine.h"
#include "engine/ui/RectTransform.h"

namespace engine {

GameObject* Instantiate(const Prefab& prefab, GameObject* parent, bool keepWorld) {
    if (!prefab.IsValid()) throw std::invalid_argument("Instantiate of an empty prefab");
    Engine& engine = Engine::Current();
    Engine::BuildScope scope(engine);
    GameObject* root = GameObject::Create(prefab.Name(), parent);
    prefab._builder(*root);
    // Without a parent this is skipped and the local placement stands.
    if (keepWorld && parent) {
        RectTransform& t = root->Transform();
        const Vector3 authored = t.LocalPosition();
        t.SetPosition(authored);
    }
    return root;
}

}  // namespace engine
