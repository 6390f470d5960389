#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Task.h"
#include "game/events/ui/BaseEventHelpedPopupItem.h"
#include "game/events/ui/BaseEventPopupItem.h"
#include "game/popups/BasePopup.h"

namespace game {

class GameEvent;

// The menu's one popup of every live event: it hosts one event page at a time, made from the
// event's look, and lays the event's help page over it on request.
class EventPopup : public BasePopup {
public:
    // Set by the scene: where the page and the help page go.
    engine::Ref<engine::GameObject> parent;

    // Replaces the page with a new one from the template, set up with the event.
    void Initialize(const std::string& itemTemplate, const std::string& helpedTemplate,
                    std::shared_ptr<GameEvent> gameEvent, bool isAuto);
    void UpdateState();
    // The shown event's name while a page exists.
    std::string GetName() const override;
    // Hides the popup; the page stays inside until the next one replaces it.
    void Close();

    BaseEventPopupItem* PopupItem() const { return _item.Get(); }
    BaseEventHelpedPopupItem* HelpedItem() const { return _helped.Get(); }
    const std::string& EventName() const { return _eventName; }

protected:
    void OnShow() override;
    void OnDestroy() override;

private:
    void RemoveItem();
    void OpenHelp();
    void CloseHelp();
    engine::Task<> ShowItemNextFrame();
    engine::Task<> ShowHelpNextFrame();

    engine::Ref<BaseEventPopupItem> _item;
    engine::Ref<BaseEventHelpedPopupItem> _helped;
    std::string _helpedPrefab;
    std::string _eventName;
    engine::EventToken _itemClosed = 0, _itemHelped = 0, _helpClosed = 0;
};

}  // namespace game
