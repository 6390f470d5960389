#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "framework/core/BaseComponent.h"
#include "framework/pooling/PoolManager.h"
#include "framework/services/FloatingTextComponent.h"
#include "framework/services/IFloatingTextService.h"

namespace framework {

// A scene's floating texts, taken from the pool on the manager's own object (one pool per text
// template, keyed by the template's name) and shown on its canvas, at most `limit` at once;
// requests beyond the limit are dropped.
class FloatingTextManager : public BaseComponent, public IFloatingTextService {
public:
    // Set by the scene.
    void SetCanvas(engine::ui::Canvas* canvas) { _canvas = canvas; }
    void SetLimit(int limit) { _limit = limit; }
    // The camera the texts are measured through when they are kept on screen; none is the canvas's.
    void SetCamera(engine::render::Camera* camera) { _camera = camera; }
    int AliveCount() const { return static_cast<int>(_notifications.size()); }

    void Show(const std::string& message, const std::string& prefabName, engine::Vector3 position) override;
    void Show(const std::string& prefabName, engine::Vector3 position) override;

protected:
    void Awake() override;

private:
    struct Alive {
        engine::Ref<FloatingTextComponent> text;
        engine::EventToken token = 0;
    };
    FloatingTextComponent* GetNotification(const std::string& prefabName, engine::Vector3 position);
    void NotificationDestructed(BaseComponent& sender);
    bool HasRoom();

    engine::Ref<engine::ui::Canvas> _canvas;
    int _limit = 10;
    engine::Ref<engine::render::Camera> _camera;
    engine::Ref<PoolManager> _poolManager;
    std::vector<Alive> _notifications;
};

}  // namespace framework
