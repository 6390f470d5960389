#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "framework/core/Debugger.h"

namespace framework {

// The current implementation behind a static locator. A component is held by Ref, so once its
// scene is gone the locator falls back to the dummy instead of pointing at a dead object; a plain
// service is owned.
template <typename Interface, typename Dummy>
class ServiceSlot {
public:
    Interface& Current() {
        if (_owned) return *_owned;
        if (_component) return *_service;
        return DummyService();
    }
    // Null is ignored and the previous service stays.
    void Install(Interface* component) {
        if (!component) return;
        auto* object = dynamic_cast<engine::Component*>(component);
        if (!object) {
            Debugger::LogWarning(
                "a service given by pointer must be a scene component; pass a plain one owned");
            return;
        }
        _owned.reset();
        _component = object;
        _service = component;
    }
    void Install(std::shared_ptr<Interface> service) {
        if (!service) return;
        _component.Reset();
        _service = nullptr;
        _owned = std::move(service);
    }
    void Reset() { *this = ServiceSlot(); }

private:
    Interface& DummyService() {
        if (!_dummy) _dummy = std::make_shared<Dummy>();
        return *_dummy;
    }

    std::shared_ptr<Interface> _owned;
    engine::Ref<engine::Component> _component;
    Interface* _service = nullptr;
    std::shared_ptr<Interface> _dummy;
};

}  // namespace framework
