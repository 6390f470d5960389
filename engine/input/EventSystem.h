#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/input/KeyEventData.h"
#include "engine/input/PointerEventData.h"
#include "engine/loop/EngineSystem.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace engine::input {

// Turns pointer and key input into UI events. A pointer event goes to the first handler up from
// the topmost reachable element under the pointer; a key goes to the first key handler up from
// the selected object (a press selects what it pressed, code may select too), and a key that no
// handler used goes on to the UnhandledKey listeners (the application's own bindings). A click needs the release over the pressed object, and a
// move of more than DragThreshold pixels from the press cancels it. While disabled nothing is
// delivered and presses in progress are forgotten. Each scene load enables it again.
class EventSystem final : public EngineSystem {
public:
    explicit EventSystem(Engine& engine);
    ~EventSystem() override;

    static EventSystem& Current();

    static constexpr float DragThreshold = 10;

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Names what holds input off, for messages such as a script's tap that waited in vain; set by
    // the layer that owns the locks, empty (or unset) when it knows of none.
    using LockDescriber = std::function<std::vector<std::string>()>;
    void SetLockDescriber(LockDescriber describer) { _describeLocks = std::move(describer); }
    std::vector<std::string> HeldLocks() const { return _describeLocks ? _describeLocks() : std::vector<std::string>{}; }

    // Fed by Input in arrival order during the input phase.
    void PointerDown(int pointerId, Vector2 position, PointerButton button = PointerButton::Left);
    void PointerMove(int pointerId, Vector2 position);
    void PointerUp(int pointerId, Vector2 position);
    // A cancelled touch: drags end, nothing is clicked.
    void PointerCancel(int pointerId);
    void Scroll(Vector2 position, Vector2 delta);
    void Key(KeyEventData data);

    GameObject* SelectedGameObject() const;
    void SetSelectedGameObject(GameObject* object);
    // Keys that reached no handler, or that their handler left unused.
    Event<const KeyEventData&> UnhandledKey;

    // The state of a pointer seen since the last drop, or null.
    const PointerEventData* GetPointer(int pointerId) const;
    // The topmost reachable object under a screen point, or null.
    GameObject* ObjectAt(Vector2 position) const;
    bool IsPointerOverGameObject(int pointerId = 0) const;

    void OnComponentDestroyed(Component& component) override { Forget(component); }
    void OnComponentDeactivated(Component& component) override { Forget(component); }

private:
    // Shared so that a dispatch holding it outlives a handler that drops every pointer.
    std::shared_ptr<PointerEventData> Pointer(int pointerId);
    // True once input went off after `drops` was read: the pointer a dispatch holds was dropped,
    // even when a handler switched input on again before returning to it.
    bool Dropped(unsigned drops) const { return _drops != drops; }
    void UpdateHover(PointerEventData& data, GameObject* hit, unsigned drops);
    void ReleasePress(PointerEventData& data, unsigned drops);
    void Forget(Component& component);

    Engine& _engine;
    std::map<int, std::shared_ptr<PointerEventData>> _pointers;
    Ref<GameObject> _selected;
    bool _enabled = true;
    unsigned _drops = 0;  // times input went off
    LockDescriber _describeLocks;
    EventToken _sceneLoaded = 0;
};

}  // namespace engine::input
