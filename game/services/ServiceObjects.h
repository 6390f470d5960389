#pragma once

namespace engine {
class GameObject;
}

namespace game {

// The services' objects of the loading scene: the analytics facade with its four services, the
// ad manager, the notifications, the asset bundles (given the start-up data assets and chest
// atlas) and the exception hook. They live for the whole run; the testers' debug actions join the
// developer panel when it is on.
class ServiceObjects {
public:
    // Under `parent` (which the caller keeps across scene loads), or under a root of its own
    // that survives them. Returns the object holding them.
    static engine::GameObject* Build(engine::GameObject* parent = nullptr);
};

}  // namespace game
