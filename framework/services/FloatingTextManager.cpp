/*
 * Hands out pooled texts for a scene and counts the ones still showing. Show asks HasRoom first,
 * then GetNotification takes a text, places it, records it in _notifications and plays it. When
 * the text is destructed, its event leads back to NotificationDestructed, which removes the record
 * and so frees the slot.
 */
#include "framework/services/FloatingTextManager.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "framework/core/Debugger.h"

namespace framework {

void FloatingTextManager::Awake() {
    _poolManager = GetComponent<PoolManager>();
}

bool FloatingTextManager::HasRoom() {
    // A text destroyed with its scene never reports back; it holds no slot.
    std::erase_if(_notifications, [](const Alive& alive) { return !alive.text; });
    // With a limit of 10, the tenth text is accepted and the eleventh refused; a limit of 0 or
    // less refuses everything.
    return static_cast<int>(_notifications.size()) < _limit;
}

void FloatingTextManager::Show(const std::string& message, const std::string& prefabName,
                               engine::Vector3 position) {
    if (!HasRoom()) return;
    // The message is set after Play has started, and only when the pool gave a text.
    if (FloatingTextComponent* text = GetNotification(prefabName, position)) text->SetMessage(message);
}

void FloatingTextManager::Show(const std::string& prefabName, engine::Vector3 position) {
    if (HasRoom()) GetNotification(prefabName, position);
}

FloatingTextComponent* FloatingTextManager::GetNotification(const std::string& prefabName,
                                                            engine::Vector3 position) {
    if (!_poolManager || !_canvas) {
        Debugger::LogWarning("FloatingTextManager on " + GetGameObject().Path() +
                             " needs a pool and a canvas");
        return nullptr;
    }
    auto* text = _poolManager->Get<FloatingTextComponent>(prefabName);
    if (!text) {
        Debugger::LogWarning("FloatingTextManager: the pool \"" + prefabName + "\" gave no text");
        return nullptr;
    }
    // Parented before it is positioned, because the parent change keeps local values and would
    // otherwise shift the position just set.
    text->GetGameObject().SetParent(&_canvas->GetGameObject(), false);
    text->GetRectTransform().SetPosition(position);
    const engine::EventToken token = text->Destructed.Subscribe(
        [this](BaseComponent& sender, bool) { NotificationDestructed(sender); }, *this);
    // Recorded before Play, so the text is already counted and can be found if its Destructed
    // event fires.
    _notifications.push_back({engine::Ref<FloatingTextComponent>(text), token});
    text->Play(_camera.Get());
    return text;
}

void FloatingTextManager::NotificationDestructed(BaseComponent& sender) {
    auto* text = dynamic_cast<FloatingTextComponent*>(&sender);
    if (!text) return;
    auto found = std::find_if(_notifications.begin(), _notifications.end(),
                              [text](const Alive& alive) { return alive.text.Get() == text; });
    if (found == _notifications.end()) return;
    // The pooled object is used again, and each showing subscribes anew; a subscription left
    // behind would call this handler twice next time.
    text->Destructed.Unsubscribe(found->token);
    text->SetOverrideSorting(false);
    _notifications.erase(found);
}

}  // namespace framework
