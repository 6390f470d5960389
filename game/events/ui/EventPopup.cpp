/*
 * Hosts one event page and its help page under a holder object and switches between them.
 * Initialize clears the holder, makes the page from a template, sets it up and then listens for
 * its wish to close or to open help. A new page is shown by a task that waits one frame, started
 * by OnShow or, when the popup is already up, by Initialize. Help hides the page while it is open,
 * and closing help destroys the help page and shows the event page again.
 */
#include "game/events/ui/EventPopup.h"

#include <vector>

#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "engine/tasks/Forget.h"
#include "engine/tasks/Wait.h"
#include "framework/core/Debugger.h"
#include "game/events/GameEvent.h"

namespace game {
namespace {

// Gives null for an empty name, a prefab that does not load or one without the wanted component.
// In the last case the new object is destroyed at once, so no stray child stays in the holder.
template <class T>
T* Make(const std::string& templateName, engine::GameObject& holder) {
    const engine::Prefab* prefab = templateName.empty() ? nullptr : engine::Resources::LoadPrefab(templateName);
    engine::GameObject* made = prefab ? engine::Instantiate(*prefab, &holder) : nullptr;
    T* component = made ? made->GetComponent<T>() : nullptr;
    if (made && !component) engine::DestroyImmediate(made);
    return component;
}

// Gone from sight and from look-ups at once, freed at the end of the frame: the page being
// replaced may be the one whose button led here.
void Discard(engine::GameObject& object) {
    // A replaced page can come here twice, first from RemoveItem and then as a child of the
    // holder.
    if (object.IsPendingDestroy()) return;
    object.SetActive(false);
    engine::Destroy(&object);
}

}  // namespace

void EventPopup::Initialize(const std::string& itemTemplate, const std::string& helpedTemplate,
                            std::shared_ptr<GameEvent> gameEvent, bool isAuto) {
    _helpedPrefab = helpedTemplate;
    // Read here because the event is moved into the page further down.
    _eventName = gameEvent ? gameEvent->EventName() : "";
    RemoveItem();
    engine::GameObject* holder = parent.Get();
    if (!holder) {
        framework::Debugger::LogError("EventPopup: the popup has no page holder");
        return;
    }
    std::vector<engine::GameObject*> children;
    for (std::size_t i = 0; i < holder->ChildCount(); ++i) children.push_back(holder->Child(i));
    for (engine::GameObject* child : children) Discard(*child);
    // The old help page was discarded with the other children; dropping the reference makes
    // OpenHelp build one from the new template.
    _helped.Reset();

    BaseEventPopupItem* item = Make<BaseEventPopupItem>(itemTemplate, *holder);
    if (!item) {
        framework::Debugger::LogError("EventPopup: no event page \"" + itemTemplate + "\"");
        return;
    }
    _item = item;
    item->Initialize(std::move(gameEvent), isAuto);
    _itemClosed = item->Closed.Subscribe([this](BaseEventPopup&) { Close(); }, *this);
    _itemHelped = item->Helped.Subscribe([this](BaseEventPopupItem&) { OpenHelp(); }, *this);
    // A popup already up announces no show, so the new page would stay hidden.
    if (Visible()) {
        item->UpdateState();
        engine::Forget(ShowItemNextFrame().BindTo(*this), "event page");
    }
}

void EventPopup::UpdateState() {
    if (BaseEventPopupItem* item = _item.Get()) item->UpdateState();
}

std::string EventPopup::GetName() const { return _item ? _eventName : BasePopup::GetName(); }

void EventPopup::Close() {
    Hide(false);
    _eventName.clear();
}

void EventPopup::OnShow() { engine::Forget(ShowItemNextFrame().BindTo(*this), "event page"); }

// The page is looked up after the wait, not before, because it may have been replaced or destroyed
// in that frame.
engine::Task<> EventPopup::ShowItemNextFrame() {
    co_await engine::NextFrame();
    if (BaseEventPopupItem* item = _item.Get()) item->Show(false, false);
}

// The help page is made on first request and reused if help is asked for again while it exists. If
// it cannot be made, the page hidden above is shown again, so the popup is not left blank.
void EventPopup::OpenHelp() {
    BaseEventPopupItem* item = _item.Get();
    if (item) item->Hide(true, false);
    if (!_helped) {
        engine::GameObject* holder = parent.Get();
        BaseEventHelpedPopupItem* helped = holder ? Make<BaseEventHelpedPopupItem>(_helpedPrefab, *holder) : nullptr;
        if (!helped) {
            framework::Debugger::LogWarning("EventPopup: no help page \"" + _helpedPrefab + "\"; the page stays");
            if (item) item->Show(false, false);
            return;
        }
        _helped = helped;
        _helpClosed = helped->Closed.Subscribe([this](BaseEventHelpedPopupItem&) { CloseHelp(); }, *this);
    }
    engine::Forget(ShowHelpNextFrame().BindTo(*this), "event help page");
}

engine::Task<> EventPopup::ShowHelpNextFrame() {
    co_await engine::NextFrame();
    if (BaseEventHelpedPopupItem* helped = _helped.Get()) helped->Show();
}

void EventPopup::CloseHelp() {
    if (BaseEventHelpedPopupItem* helped = _helped.Get()) {
        helped->Closed.Unsubscribe(_helpClosed);
        engine::Destroy(&helped->GetGameObject());
    }
    _helped.Reset();
    if (BaseEventPopupItem* item = _item.Get()) item->Show(false, false);
}

// Unsubscribing first keeps a page on its way out from closing the popup or opening help over its
// successor.
void EventPopup::RemoveItem() {
    BaseEventPopupItem* item = _item.Get();
    if (item) {
        item->Closed.Unsubscribe(_itemClosed);
        item->Helped.Unsubscribe(_itemHelped);
        Discard(item->GetGameObject());
    }
    _item.Reset();
}

void EventPopup::OnDestroy() {
    _item.Reset();
    _helped.Reset();
    BasePopup::OnDestroy();
}

}  // namespace game
