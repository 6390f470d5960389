#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: it owns its root objects. The engine keeps one active scene and one
// persistent scene for objects kept across loads.
class Scene {
public:
    explicit Scene(std::string name) : _name(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    std::size_t RootCount() const { return _roots.size(); }
    GameObject* Root(std::size_t index) const { return _roots.at(index).get(); }
    GameObject* FindRoot(const std::string& name) const;
    std::vector<GameObject*> Roots() const;

private:
    friend class GameObject;
    friend class Engine;
    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _roots;
};

}  // namespace engine
