/*
 * Keeps the tree of objects: a parent's _children or, for roots, the scene's _roots own each
 * object through a unique_ptr. Moves pair DetachFromOwner with AttachTo, which together keep that
 * list, _parent and _scene in step. _activeInHierarchy caches the object's own flag combined with
 * its parent's, and RefreshActiveInHierarchy pushes changes down the tree and runs the hooks.
 * Since hooks and visitors can destroy objects, the walks that call them hold Refs instead of
 * plain pointers. The free functions at the end hand destruction to the engine.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"

namespace engine {

GameObject::GameObject(std::string name, Scene* scene) : _name(std::move(name)), _scene(scene) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    Engine& engine = Engine::Current();
    Scene* scene = parent ? parent->_scene : &engine.ActiveScene();
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name), scene));
    GameObject* raw = owned.get();
    // Set directly instead of through a refresh, as there are no components yet to notify. It
    // comes before AddComponent, so the transform is registered with the right state.
    raw->_activeInHierarchy = parent ? parent->_activeInHierarchy : true;
    raw->AttachTo(parent, scene, std::move(owned));
    // Other methods use _transform without a null check, so it must exist before the object is
    // handed out.
    raw->_transform = raw->AddComponent<RectTransform>();
    return raw;
}

std::string GameObject::Path() const {
    return _parent ? _parent->Path() + "/" + _name : _name;
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    if (_destroyed) throw std::logic_error("AddComponent on destroyed object " + _name);
    Component* raw = component.get();
    // Linked and stored before registering, so the engine gets a component that already knows its
    // object.
    raw->_gameObject = this;
    _components.push_back(std::move(component));
    Engine::Current().RegisterComponent(*raw);
    return raw;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    // A root counts as having an active parent. Under an inactive parent the result stays false
    // and no hook runs.
    RefreshActiveInHierarchy(_parent ? _parent->_activeInHierarchy : true);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && _activeSelf;
    // Descendants depend on this value and their own flags, so if it is unchanged the subtree is
    // too.
    if (now == _activeInHierarchy) return;
    // Updated before the hooks, so they see the new state.
    _activeInHierarchy = now;
    Engine& engine = Engine::Current();
    // Snapshots: hooks may add or destroy components and children.
    std::vector<Ref<Component>> components;
    for (auto& c : _components) components.emplace_back(c.get());
    for (auto& ref : components) {
        Component* c = ref.Get();
        if (!c || c->_destroyed) continue;
        if (now) {
            engine.ActivateComponent(*c);
        } else {
            if (c->_enableCalled) {
                c->_enableCalled = false;
                engine.RunHook(*c, "OnDisable", [c] { c->OnDisable(); });
            }
            // Sent for disabled components too, while OnDisable above needs an earlier OnEnable.
            engine.NotifyDeactivated(*c);
        }
    }
    std::vector<Ref<GameObject>> children;
    for (auto& child : _children) children.emplace_back(child.get());
    for (auto& ref : children) {
        // A hook may have moved the child or switched this object again, so the parent is checked
        // and the current flag is passed, not `now`.
        if (GameObject* child = ref.Get(); child && child->_parent == this)
            child->RefreshActiveInHierarchy(_activeInHierarchy);
    }
}

// The caller gets ownership and must attach the object again, or it dies with the returned
// pointer. _scene keeps its old value until then.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    auto& siblings = _parent ? _parent->_children : _scene->_roots;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
    if (it == siblings.end()) throw std::logic_error("object not found in its owner: " + Path());
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    _parent = nullptr;
    return self;
}

// Appends, so the object becomes the last sibling. The active state is not refreshed here;
// SetParent does that itself.
void GameObject::AttachTo(GameObject* parent, Scene* scene, std::unique_ptr<GameObject> self) {
    _parent = parent;
    SetSceneRecursive(scene);
    (parent ? parent->_children : scene->_roots).push_back(std::move(self));
}

void GameObject::SetSceneRecursive(Scene* scene) {
    _scene = scene;
    for (auto& child : _children) child->SetSceneRecursive(scene);
}

void GameObject::SetParent(GameObject* parent, bool keepWorld) {
    if (parent == _parent) return;
    // Starts at the new parent, so parenting an object to itself is refused too. A cycle would own
    // itself, cut off from the scene.
    for (GameObject* p = parent; p; p = p->_parent) {
        if (p == this) throw std::invalid_argument("cannot parent " + Path() + " under its own descendant");
    }
    // Read before the move, as they depend on the old ancestors.
    const Vector3 worldPos = _transform->Position();
    const Vector3 lossy = _transform->LossyScale();
    const float worldRotation = _transform->Rotation();
    Scene* scene = parent ? parent->_scene : _scene;
    _transform->NotifyHierarchyChanged();  // the old parent's layout loses a child
    AttachTo(parent, scene, DetachFromOwner());
    if (keepWorld) {
        const Vector3 parentScale = parent ? parent->Transform().LossyScale() : Vector3::One();
        // World scale 2 under a parent scale of 4 needs local scale 0.5. A parent scale of 0
        // cannot be divided out, so the old world scale becomes the local one.
        auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
        _transform->SetLocalScale({safeDiv(lossy.x, parentScale.x), safeDiv(lossy.y, parentScale.y),
                                   safeDiv(lossy.z, parentScale.z)});
        _transform->SetRotation(worldRotation);
        _transform->SetPosition(worldPos);
    }
    _transform->NotifyHierarchyChanged();
    // Comes last, so hooks run with the new parent and transform in place.
    RefreshActiveInHierarchy(parent ? parent->_activeInHierarchy : true);
}

// For "Panel/Row" the head is "Panel" and the search goes on below it with "Row". If that fails,
// the next child of the same name is tried. Inactive objects are found too.
GameObject* GameObject::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& child : _children) {
        if (child->_destroyed || child->_name != head) continue;
        if (slash == std::string_view::npos) return child.get();
        if (GameObject* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

int GameObject::SiblingIndex() const {
    const auto& siblings = _parent ? _parent->_children : _scene->_roots;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& siblings = _parent ? _parent->_children : _scene->_roots;
    const int current = SiblingIndex();
    if (current < 0) return;
    const int last = static_cast<int>(siblings.size()) - 1;
    // An index out of range, negative included, means last.
    const int target = (index < 0 || index > last) ? last : index;
    if (target == current) return;
    auto self = std::move(siblings[current]);
    siblings.erase(siblings.begin() + current);
    // target is the final position: moving A to 2 in A B C D first leaves B C D, then gives B C A
    // D.
    siblings.insert(siblings.begin() + target, std::move(self));
    _transform->NotifyHierarchyChanged();
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* p = _parent; p; p = p->_parent) {
        if (p == &ancestor) return true;
    }
    return false;
}

// Visits an object before its children. An inactive one ends its branch unless includeInactive is
// set.
void GameObject::ForEachInSubtree(const std::function<void(GameObject&)>& visit, bool includeInactive) {
    if (_destroyed || (!includeInactive && !_activeInHierarchy)) return;
    Ref<GameObject> self(this);
    visit(*this);
    // visit may have destroyed this object, so _children is not touched before this check. Listing
    // the children afterwards includes those that visit added.
    if (!self) return;
    std::vector<Ref<GameObject>> children;
    for (auto& child : _children) children.emplace_back(child.get());
    for (auto& ref : children) {
        if (GameObject* child = ref.Get()) child->ForEachInSubtree(visit, includeInactive);
    }
}

void Destroy(GameObject* object) {
    // An object already waiting for destruction is not queued again.
    if (object && !object->IsPendingDestroy()) Engine::Current().QueueDestroy(*object);
}

void Destroy(Component* component) {
    if (!component) return;
    // The object's methods rely on its transform for as long as it lives.
    if (dynamic_cast<RectTransform*>(component)) {
        Log::Warning("a RectTransform cannot be destroyed on its own: " + component->DebugName());
        return;
    }
    Engine::Current().QueueDestroy(*component);
}

void DestroyImmediate(GameObject* object) {
    // Skips the queue, so plain pointers to the object must not be used afterwards.
    if (object && object->IsAlive()) Engine::Current().DestroyObjectNow(*object);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    Engine& engine = Engine::Current();
    if (object->Parent()) {
        Log::Warning("DontDestroyOnLoad works on roots; detaching " + object->Path());
        object->SetParent(nullptr);
    }
    Scene* persistent = &engine.PersistentScene();
    // Without this, a persistent root would be detached and moved to the end of the root list.
    if (object->GetScene() == persistent) return;
    auto self = object->DetachFromOwner();
    // Takes the children along through SetSceneRecursive. A root stays a root, so its active state
    // needs no refresh.
    object->AttachTo(nullptr, persistent, std::move(self));
}

}  // namespace engine
