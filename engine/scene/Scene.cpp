/*
 * Answers queries about a scene's roots, leaving out those no longer alive, so Roots() can return
 * fewer entries than RootCount() reports.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/GameObject.h"

namespace engine {

// Defined here, where GameObject is a complete type, as destroying _roots requires.
Scene::~Scene() = default;

GameObject* Scene::FindRoot(const std::string& name) const {
    for (const auto& root : _roots) {
        if (root->IsAlive() && root->Name() == name) return root.get();
    }
    return nullptr;
}

std::vector<GameObject*> Scene::Roots() const {
    std::vector<GameObject*> roots;
    for (const auto& root : _roots) {
        if (root->IsAlive()) roots.push_back(root.get());
    }
    return roots;
}

}  // namespace engine
