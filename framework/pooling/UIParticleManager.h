#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/BaseComponent.h"
#include "framework/pooling/PoolManager.h"
#include "framework/pooling/PooledUIComponent.h"

namespace framework {

// Spawns UI particle effects from the pool on its object, at a world position converted to the
// application canvas. The last created manager serves the static calls.
class UIParticleManager : public BaseComponent {
public:
    // The application canvas (installed by the game). Without one, Create returns none with a warning.
    using CanvasProvider = std::function<engine::ui::Canvas*()>;
    static void SetCanvasProvider(CanvasProvider provider);

    // Where spawned effects go when the caller names no parent; set by the scene.
    void SetDefaultParent(engine::RectTransform* parent) { _parent = parent; }

    // The effect under parent (the manager's default parent when none), at the canvas position of
    // `position`, scale 1, with its own sorting order when one is given. None when there is no
    // manager, no canvas or nothing in the pool.
    static PooledUIComponent* Create(const std::string& name, engine::Vector3 position,
                                     engine::RectTransform* parent = nullptr, std::optional<int> order = {});
    template <typename T>
    static T* Create(const std::string& name, engine::Vector3 position,
                     engine::RectTransform* parent = nullptr) {
        return Spawn<T>(name, position, parent);
    }

protected:
    void Awake() override;

private:
    template <typename T>
    static T* Spawn(const std::string& name, engine::Vector3 position, engine::RectTransform* parent) {
        PoolManager* pool = Pool();
        if (!pool) return nullptr;
        engine::Vector2 at;
        engine::RectTransform* under = nullptr;
        if (!Prepare(position, parent, at, under)) return nullptr;
        T* item = pool->Get<T>(name);
        if (item) Place(*item, under, at);
        return item;
    }
    static PoolManager* Pool();
    // The canvas position and parent of a new effect; false (logged) without a canvas.
    static bool Prepare(engine::Vector3 position, engine::RectTransform* parent, engine::Vector2& at,
                        engine::RectTransform*& under);
    static void Place(PooledUIComponent& item, engine::RectTransform* under, engine::Vector2 at);

    engine::Ref<engine::RectTransform> _parent;
};

}  // namespace framework
