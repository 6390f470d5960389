/*
 * Turns saved events into live ones with menu buttons and drives them until they are removed.
 * Initialize creates them one after another from the event store, waiting for each look to load.
 * _events owns the entries by name and _order keeps their order of creation, so the two must
 * change together. From then on the timer updates events and buttons, level callbacks go to the
 * events in _notifEligibleEvents, and clicks become queue commands. A menu that starts later calls
 * Initialize again, which then rebuilds only the buttons.
 */
#include "game/events/EventManager.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "engine/tasks/Forget.h"
#include "framework/core/Debugger.h"
#include "framework/purchasing/IAPStoreService.h"
#include "framework/json/JsonEditableData.h"
#include "game/clock/TimerController.h"
#include "game/events/BaseGameEventData.h"
#include "game/events/EventTypeDataJsonConverter.h"
#include "game/events/EventVisualData.h"
#include "game/events/GameEvent.h"
#include "game/events/ILoseableRewardHolder.h"
#include "game/events/PlayerData.h"
#include "game/events/PlayerEvents.h"
#include "game/events/commands/GameEventQueueCommand.h"
#include "game/events/currency/CurrencyChallengePassSource.h"
#include "game/events/ui/EventPopup.h"
#include "game/popups/PopupService.h"
#include "game/queue/QueueCommandExecutor.h"
#include "game/level/LevelManager.h"
#include "game/services/resources/ResourcesManager.h"
#include "game/store/IAPStoreListenerEx.h"

namespace game {
namespace {

using framework::Debugger;

engine::Ref<EventManager>& InstanceRef() {
    static engine::Ref<EventManager> instance;
    return instance;
}

}  // namespace

// Null when the entry has neither button, as after DropButton or once the menu has taken the real
// button with it, so callers have to check the result.
IEventButton* EventManager::EventData::Button() const {
    if (RealButton) return RealButton.Get();
    return Dummy.get();
}

EventManager* EventManager::Instance() {
    return InstanceRef().Get();
}

void EventManager::Awake() {
    BaseComponent::Awake();
    // The first manager wins: a later one destroys its own object and returns before it touches
    // the shared reference.
    if (EventManager* other = Instance(); other && other != this) {
        engine::Destroy(&GetGameObject());
        return;
    }
    // The topmost parent is what gets kept across scene loads, so the whole hierarchy above this
    // component stays with it.
    InstanceRef() = this;
    engine::GameObject* root = &GetGameObject();
    while (root->Parent()) root = root->Parent();
    engine::DontDestroyOnLoad(root);
}

void EventManager::OnDestroy() {
    if (_registered) TimerController::Unregister(*this);
    _registered = false;
    std::vector<engine::Ref<LevelManager>> hooked;
    // RemoveLevelManagerEvents erases from _levelTokens, so the managers are gathered first and
    // the loop below runs over that separate list. A level manager that is already gone needs no
    // unsubscribing; its tokens go with the clear.
    for (const auto& [levelManager, tokens] : _levelTokens) hooked.push_back(levelManager);
    for (const engine::Ref<LevelManager>& levelManager : hooked) {
        if (levelManager) RemoveLevelManagerEvents(*levelManager);
    }
    _levelTokens.clear();
    // RemoveEvent erases from _order, so the loop walks a copy.
    for (const std::string& name : std::vector<std::string>(_order)) RemoveEvent(name);
    if (_resolverRegistered) {
        if (auto* listener = dynamic_cast<IAPStoreListenerEx*>(&framework::IAPStoreService::Current()))
            listener->Resolver().Unregister(CurrencyChallengePassSource::Name);
        _resolverRegistered = false;
    }
    // A duplicate that Awake turned away also comes through here and must not clear the reference
    // to the manager that stays.
    if (InstanceRef().Get() == this) InstanceRef().Reset();
    BaseComponent::OnDestroy();
}

// Called at the start of every Initialize, so a store service that is not yet an
// IAPStoreListenerEx is simply tried again when the next menu starts. The flag tells OnDestroy
// whether there is a resolver to unregister.
void EventManager::HookPurchases() {
    if (InstanceRef().Get() != this) return;
    auto* listener = dynamic_cast<IAPStoreListenerEx*>(&framework::IAPStoreService::Current());
    if (!listener) return;
    // A pass is non-consumable: a restore gives it back.
    listener->Resolver().Register(std::string(CurrencyChallengePassSource::Name), &CurrencyChallengePassSource::Resolve,
                                  ProductRewardResolver::Grants::Entitlement);
    _resolverRegistered = true;
}

// Has three outcomes. The first call creates the events, a call during that creation only records
// the new places, and a call after it rebuilds the buttons in the new places. Initialized is
// raised at the end of the first and the last case, not in the middle one.
engine::Task<> EventManager::Initialize(std::vector<engine::Ref<engine::GameObject>> places) {
    HookPurchases();
    _buttonsParents = std::move(places);
    if (_isInitialized) {
        RebuildButtons();
        Initialized.Raise(*this);
        co_return;
    }
    // A menu that starts again while the first creation runs only leaves its places; the
    // buttons move there when the creation ends.
    if (_isInitializing) co_return;
    _isInitializing = true;
    // Kept for comparison after the loop: if another menu has replaced _buttonsParents by then,
    // the buttons created so far may sit in the old places and have to be rebuilt.
    const std::vector<engine::Ref<engine::GameObject>> placesAtStart = _buttonsParents;

    if (!_registered) TimerController::Register(*this);
    _registered = true;
    _events.clear();
    _order.clear();
    _notAvailableEvents.clear();

    PlayerEvents& store = PlayerData::Events();
    // The names are held in a local list because CreateEvent can remove events from the store
    // while the loop runs.
    const std::vector<std::string> names = store.Names();
    engine::Ref<EventManager> self(this);
    bool queuedPages = false;
    for (const std::string& name : names) {
        if (!store.IsAvailable(name)) {
            // Remembered rather than dropped: OnStartLevelSucceded looks at these names again
            // after each win.
            _notAvailableEvents.push_back(name);
            continue;
        }
        engine::Task<std::shared_ptr<GameEvent>> creating = CreateEvent(name);
        std::shared_ptr<GameEvent> created = co_await std::move(creating);
        // The manager can be destroyed while a look loads; after that no member may be touched, so
        // the coroutine ends here.
        if (!self) co_return;
        // Uses up the day's automatic page; the menu runs the queue.
        if (created && created->IsAvailable() && created->CanShowed()) {
            QueueCommandExecutor::Add(std::make_shared<GameEventQueueCommand>(*this, created, true, 0),
                                      GetGameEventInsertIndex());
            queuedPages = true;
        }
    }

    _isInitializing = false;
    _isInitialized = true;
    if (_buttonsParents != placesAtStart) RebuildButtons();
    // The looks load over several frames: the menu may have run its queue before these pages came.
    if (queuedPages && !QueueCommandExecutor::IsStarted()) QueueCommandExecutor::Begin();
    Initialized.Raise(*this);
}

// Yields the live event, or null when it cannot or should not be shown. The event enters _events
// only at the end, after its look has loaded and its button is built, so other methods don't find
// it half made. Exceptions thrown on the way are caught below, logged and turned into null, which
// lets Initialize go on with the next name.
engine::Task<std::shared_ptr<GameEvent>> EventManager::CreateEvent(std::string name) {
    PlayerEvents& store = PlayerData::Events();
    std::shared_ptr<GameEvent> gameEvent;
    try {
        gameEvent = store.GetGameEvent(name);
        if (!gameEvent) {
            // A kind this version does not build keeps its saved state for the version that does.
            const std::optional<int> type = store.GetEventType(name);
            // Removes the state only when it has no type, or when its kind is known and still gave
            // no event.
            if (!type || !EventTypeDataJsonConverter::IsKnownKind(*type)) store.Remove(name);
            co_return nullptr;
        }
        const std::string look = gameEvent->Asset();
        Debugger::Log("EventManager: the event \"" + name + "\" uses the look \"" + look + "\"");
        // Taken before the wait, so that the check after it can tell whether this component still
        // exists.
        engine::Ref<EventManager> self(this);
        engine::Task<engine::sdk::AssetHandle> loading = ResourcesManager::GetEventVisualData(look);
        engine::sdk::AssetHandle handle = co_await std::move(loading);
        if (!self) co_return nullptr;
        if (!handle.IsValid() || handle.Status() != engine::sdk::AssetStatus::Succeeded) {
            Debugger::LogWarning("EventManager: the event \"" + name + "\" has no look \"" + look +
                                 "\"; it is not shown");
            if (handle.IsValid()) ResourcesManager::Release(handle);
            co_return nullptr;
        }
        std::shared_ptr<const EventVisualData> visual = ResourcesManager::ReadLook<EventVisualData>(handle);

        // Initialize comes before the period and state are read below, and it receives the look,
        // so the look has to be loaded first.
        gameEvent->Initialize(name, visual, this);
        std::optional<GameEventPeriod> found = gameEvent->GetPeriod();
        if (!found) throw std::runtime_error("the event has no period");
        GameEventPeriod period = *found;
        const GameEventState phase = period.GetState();
        bool staysForEndPage = false;
        if (phase == GameEventState::Wait) {
            gameEvent->SetState(GameEventState::Wait);
        } else if (phase == GameEventState::End) {
            const GameEventState saved = gameEvent->State();
            // After its end an event stays only if it was under way, meaning its saved state is
            // neither NotStart nor End, and it has an end page to show. Otherwise its saved state,
            // the event and its look are all given up here. One that stays is removed by
            // OnPopupHideStarted when its page closes.
            if (saved == GameEventState::NotStart || saved == GameEventState::End ||
                !gameEvent->IsEndPopupShow()) {
                store.Remove(name);
                gameEvent->Remove();
                ResourcesManager::Release(handle);
                co_return nullptr;
            }
            staysForEndPage = true;
        }

        EventData entry{period, gameEvent, handle, visual};
        CreateButton(entry, phase);
        if (phase == GameEventState::Start && !(gameEvent->IsCompleted() && gameEvent->IsClaimed()))
            EventBegin(*gameEvent);
        if (staysForEndPage && !gameEvent->IsClaimed()) EventBegin(*gameEvent);
        _events.insert_or_assign(name, std::move(entry));
        // Creating the same name again replaces the entry but must not list the name twice, or
        // OnUpdated would update the event twice per tick.
        if (std::ranges::find(_order, name) == _order.end()) _order.push_back(name);
        co_return gameEvent;
    } catch (const std::exception& error) {
        if (gameEvent) gameEvent->Remove();
        Debugger::LogError("EventManager: the event \"" + name + "\" is not created: " + error.what());
    }
    co_return nullptr;
}

// Replaces whatever button the entry has. An announced event without a news page, or a look
// without a usable template, gets a dummy; a missing look, a bad place or a template without
// EventButton throws. The callers treat a throw differently: CreateEvent gives the event up, while
// RebuildButtons keeps it with a dummy.
void EventManager::CreateButton(EventData& entry, GameEventState state) {
    DropButton(entry);
    GameEvent& gameEvent = *entry.GameEvent;
    const bool announcedWithoutPage = state == GameEventState::Wait && !gameEvent.IsNewsPopupShow();
    if (!announcedWithoutPage && !entry.Visual) throw std::invalid_argument("its look is no event look");
    const engine::Prefab* prefab = entry.Visual && !entry.Visual->button.empty()
                                       ? engine::Resources::LoadPrefab(entry.Visual->button)
                                       : nullptr;
    if (announcedWithoutPage || !prefab) {
        if (!announcedWithoutPage && entry.Visual && !entry.Visual->button.empty())
            Debugger::LogWarning("EventManager: no button template \"" + entry.Visual->button + "\"");
        entry.Dummy = std::make_shared<DummyEventButton>();
        return;
    }
    const int place = gameEvent.Place();
    // With two places in the menu, 0 and 1 pass while -1 and 2 throw; a place whose object is gone
    // throws as well.
    if (place < 0 || place >= static_cast<int>(_buttonsParents.size()) || !_buttonsParents[place])
        throw std::out_of_range("the button place " + std::to_string(place) + " is not in the menu");
    engine::GameObject* copy = engine::Instantiate(*prefab, _buttonsParents[place].Get());
    auto* button = copy->GetComponent<EventButton>();
    if (!button) {
        // The copy is already in the menu, so it has to go before the throw.
        engine::Destroy(copy);
        throw std::invalid_argument("the template \"" + entry.Visual->button + "\" is no event button");
    }
    entry.RealButton = button;
    // The handler captures the name, not the entry: CreateEvent moves the entry into _events
    // afterwards, which would leave a reference to it dangling.
    entry.ClickToken = button->SubscribeClick(
        [this, name = gameEvent.EventName()](UIButton&) { OnButtonClick(name); });
    // Gives the button its period, which UpdateState needs for the countdown text.
    button->Initialize(gameEvent);
    button->UpdateState();
}

// Leaves the entry with no button at all, so it can be called twice and before a new button is
// made. The token is used before it is reset, since unsubscribing needs it.
void EventManager::DropButton(EventData& entry) {
    if (entry.RealButton) {
        entry.RealButton->UnsubscribeClick(entry.ClickToken);
        if (!entry.RealButton->IsDestroyed()) entry.RealButton->Destruct(false);
    }
    entry.RealButton.Reset();
    entry.ClickToken = 0;
    entry.Dummy.reset();
}

void EventManager::RebuildButtons() {
    for (const std::string& name : _order) {
        // at() relies on each name in _order having an entry in _events; a name without one would
        // throw outside the try block.
        EventData& entry = _events.at(name);
        // A button of the previous menu is gone with it; one still standing is replaced.
        DropButton(entry);
        try {
            CreateButton(entry, entry.GameEvent->State());
        } catch (const std::exception& error) {
            // One button that fails gets a dummy, so the loop still reaches the remaining events.
            entry.Dummy = std::make_shared<DummyEventButton>();
            Debugger::LogError("EventManager: the button of \"" + name + "\" is not built: " + error.what());
        }
    }
}

void EventManager::EventBegin(GameEvent& gameEvent) {
    gameEvent.Begin();
}

// An unknown name does nothing. The name must not be a reference into _order, since the last line
// erases from that list while comparing with it; callers pass a copy.
void EventManager::RemoveEvent(const std::string& name) {
    const auto found = _events.find(name);
    if (found == _events.end()) return;
    EventData& entry = found->second;
    DropButton(entry);
    if (entry.GameEvent) entry.GameEvent->Destruct();
    if (entry.VisualHandle.IsValid()) ResourcesManager::Release(entry.VisualHandle);
    // Has to come before the entry is erased, because the pointer being compared lives inside that
    // entry.
    std::erase(_notifEligibleEvents, entry.GameEvent);
    _events.erase(found);
    std::erase(_order, name);
}

void EventManager::OnButtonClick(const std::string& eventName) {
    // Looked up at the moment of the click, so a click for an event already removed is ignored.
    const auto found = _events.find(eventName);
    if (found == _events.end()) return;
    EnqueueGameEvent(found->second.GameEvent, -1);
}

void EventManager::EnqueueGameEvent(std::shared_ptr<GameEvent> gameEvent, int index) {
    if (!gameEvent) return;
    // An index of -1 stands for the place behind the event commands already at the head of the
    // queue.
    if (index == -1) index = GetGameEventInsertIndex();
    QueueCommandExecutor::Add(std::make_shared<GameEventQueueCommand>(*this, std::move(gameEvent), false, 0), index);
    QueueCommandExecutor::Begin();
}

// Counts the unbroken run of event commands at the head of the queue. With event, event, other,
// event the result is 2, so a new page goes after the first two and before the other command.
int EventManager::GetGameEventInsertIndex() {
    int count = 0;
    for (const std::shared_ptr<QueueCommand>& command : QueueCommandExecutor::GetItems(0)) {
        if (!dynamic_cast<GameEventQueueCommand*>(command.get())) break;
        ++count;
    }
    return count;
}

// Returns true only when the popup was told to show. False covers a null event, an announced event
// without a news page, an event with no entry or no page template, a scene without the popup, and
// a popup that ends up with no page.
bool EventManager::ShowEventPopup(std::shared_ptr<GameEvent> gameEvent, bool isAuto) {
    if (!gameEvent) return false;
    std::optional<GameEventPeriod> period = gameEvent->GetPeriod();
    if (!gameEvent->IsNewsPopupShow() && period && period->GetState() == GameEventState::Wait) return false;
    const EventData* entry = Find(gameEvent->EventName());
    if (!entry || !entry->Visual || entry->Visual->item.empty()) return false;
    EventPopup* popup = Popup();
    if (!popup) {
        Debugger::LogWarning("EventManager: this scene has no event popup for \"" + gameEvent->EventName() + "\"");
        return false;
    }
    // The event is moved away here, so its name has to be read before this line.
    popup->Initialize(entry->Visual->item, entry->Visual->helped, std::move(gameEvent), isAuto);
    if (!popup->PopupItem()) return false;
    popup->Show(false);
    return true;
}

EventPopup* EventManager::Popup() {
    // A held popup is reused, which keeps the handlers below subscribed once per popup. One that
    // is about to be destroyed is let go, and the popup service is asked again.
    if (EventPopup* held = _popup.Get(); held && !held->IsPendingDestroy()) return held;
    _popup.Reset();
    EventPopup* found = PopupService::GetPopup<EventPopup>();
    if (!found) return nullptr;
    _popup = found;
    _popupShowStarted = found->ShowStarted().Subscribe(
        [](IPopup& shown) { static_cast<EventPopup&>(shown).UpdateState(); }, *this);
    _popupHideStarted = found->HideStarted().Subscribe(
        [this](IPopup& hiding) { OnPopupHideStarted(static_cast<EventPopup&>(hiding)); }, *this);
    return found;
}

void EventManager::OnPopupHideStarted(EventPopup& popup) {
    BaseEventPopupItem* page = popup.PopupItem();
    std::shared_ptr<GameEvent> shown = page ? page->Event() : nullptr;
    // The page's own event decides which name is meant; the popup's name serves when there is no
    // page or the page has no event.
    const std::string name = shown ? shown->EventName() : popup.EventName();
    const auto found = _events.find(name);
    if (found == _events.end()) return;
    // An ended event leaves once its last page goes.
    if (found->second.Period.GetState() == GameEventState::End) RemoveEvent(name);
}

void EventManager::OnUpdated() {
    if (EventPopup* popup = _popup.Get(); popup && !popup->IsPendingDestroy() && popup->Visible()) popup->UpdateState();
    // Walks a copy of the names and looks each one up again, so an event removed earlier in the
    // same pass is skipped. The local shared pointer keeps the event alive during its own turn.
    for (const std::string& name : std::vector<std::string>(_order)) {
        const auto found = _events.find(name);
        if (found == _events.end()) continue;
        EventData& entry = found->second;
        std::shared_ptr<GameEvent> gameEvent = entry.GameEvent;
        gameEvent->Update(entry.Period);
        if (IEventButton* button = entry.Button(); button && !button->IsDestroyed()) button->UpdateState();
        const GameEventState phase = entry.Period.GetState();
        // Brings the event in line with the clock: one still running past its end is ended, and
        // one whose time has come is begun. When both already agree, neither is called, so Begin
        // and End are not repeated each tick.
        if (phase == GameEventState::End && gameEvent->IsRunning())
            gameEvent->End();
        else if (phase == GameEventState::Start && !gameEvent->IsRunning())
            EventBegin(*gameEvent);
    }
}

void EventManager::SetLevelManagerEvents(LevelManager& levelManager) {
    // The order of the tokens matters: RemoveLevelManagerEvents unsubscribes by position, with 0
    // and 1 for the two win handlers, 2 for creation and 3 for quitting.
    std::vector<engine::EventToken> tokens;
    // The start-level handler hears a win first, before the events do.
    tokens.push_back(levelManager.LevelSucceded.Subscribe([this] { OnStartLevelSucceded(); }, *this));
    tokens.push_back(levelManager.LevelSucceded.Subscribe([this] { OnLevelSucceded(); }, *this));
    tokens.push_back(levelManager.LevelCreated.Subscribe(
        [this](const LevelCreatedData& data) { OnLevelCreated(data); }, *this));
    tokens.push_back(levelManager.LevelQuit.Subscribe([this] { OnLevelQuit(); }, *this));
    _levelTokens.emplace_back(engine::Ref<LevelManager>(&levelManager), std::move(tokens));
    // The list is rebuilt for this level from the events that exist now. An event created later,
    // such as one unlocked by a win, gets level callbacks only after the next call.
    _notifEligibleEvents.clear();
    for (const std::string& name : _order) {
        const std::shared_ptr<GameEvent>& gameEvent = _events.at(name).GameEvent;
        if (gameEvent->IsEligibleForNotifs(levelManager.isDailyGame))
            _notifEligibleEvents.push_back(gameEvent);
    }
}

void EventManager::RemoveLevelManagerEvents(LevelManager& levelManager) {
    for (auto it = _levelTokens.begin(); it != _levelTokens.end();) {
        if (it->first.Get() != &levelManager) {
            ++it;
            continue;
        }
        levelManager.LevelSucceded.Unsubscribe(it->second[0]);
        levelManager.LevelSucceded.Unsubscribe(it->second[1]);
        levelManager.LevelCreated.Unsubscribe(it->second[2]);
        levelManager.LevelQuit.Unsubscribe(it->second[3]);
        // erase returns the next position, so the iterator moves forward by itself only for
        // entries that are kept.
        it = _levelTokens.erase(it);
    }
    _notifEligibleEvents.clear();
}

void EventManager::OnLevelCreated(const LevelCreatedData& data) {
    // Works on a copy, as the two methods below do, because RemoveEvent erases from this list and
    // a handler that led there would break the loop.
    for (const auto& gameEvent : std::vector(_notifEligibleEvents)) gameEvent->OnLevelCreated(data);
}

void EventManager::OnLevelSucceded() {
    for (const auto& gameEvent : std::vector(_notifEligibleEvents)) gameEvent->OnLevelSucceded();
}

void EventManager::OnLevelQuit() {
    for (const auto& gameEvent : std::vector(_notifEligibleEvents)) gameEvent->OnLevelQuit();
}

// Handles events that a win has just made available. A name leaves the waiting list as soon as it
// is available, whatever happens to it next, so it is handled once. An event whose period is over,
// or whose saved state shows that it was started before, is removed from the store; the remaining
// ones with saved data are created.
void EventManager::OnStartLevelSucceded() {
    PlayerEvents& store = PlayerData::Events();
    for (const std::string& name : std::vector<std::string>(_notAvailableEvents)) {
        if (!store.IsAvailable(name)) continue;
        std::erase(_notAvailableEvents, name);
        if (!store.HasPlayerCacheData(name)) continue;
        std::optional<framework::JsonEditableData> state = store.GetPlayerCacheData(name);
        // A state without the key counts as not started, the same default as
        // BaseGameEventData::State.
        GameEventState saved = GameEventState::NotStart;
        if (state) {
            if (std::optional<int> s = state->GetInt(BaseGameEventData::StateKey))
                saved = static_cast<GameEventState>(*s);
        }
        std::optional<GameEventPeriod> period = store.GetEventPeriod(name);
        if ((period && period->GetState() == GameEventState::End) || saved != GameEventState::NotStart) {
            store.Remove(name);
            continue;
        }
        // Created now, so its button is there when the menu comes back; its page waits at the head
        // of the queue for the menu to run it.
        engine::Forget(CreateEvent(name).BindTo(*this), "EventManager.CreateEvent");
        // The command gets the name instead of the event, because CreateEvent may still be waiting
        // for the look. Each one goes in at index 0, so if A and then B open on the same win, B's
        // page comes first.
        QueueCommandExecutor::Add(std::make_shared<GameEventQueueCommand>(*this, name, true), 0);
    }
}

// Asks only the events eligible for the current level, and of these only the ones that hold
// loseable rewards. The result follows the order of the events and is empty when none qualifies.
std::vector<std::shared_ptr<Reward>> EventManager::GetLoseableRewards() const {
    std::vector<std::shared_ptr<Reward>> rewards;
    for (const auto& gameEvent : _notifEligibleEvents) {
        if (auto* holder = dynamic_cast<ILoseableRewardHolder*>(gameEvent.get())) {
            auto lost = holder->GetLoseableRewards();
            rewards.insert(rewards.end(), lost.begin(), lost.end());
        }
    }
    return rewards;
}

std::vector<std::shared_ptr<Reward>> EventManager::GetGainedRewards() const {
    std::vector<std::shared_ptr<Reward>> rewards;
    for (const auto& gameEvent : _notifEligibleEvents) {
        if (auto* holder = dynamic_cast<ILoseableRewardHolder*>(gameEvent.get())) {
            auto gained = holder->GetGainedRewards();
            rewards.insert(rewards.end(), gained.begin(), gained.end());
        }
    }
    return rewards;
}

// The pointers lead into _events, which keeps ownership, so a caller must not hold one past the
// removal of its event.
std::vector<const EventManager::EventData*> EventManager::EventDatas() const {
    std::vector<const EventData*> datas;
    for (const std::string& name : _order) datas.push_back(&_events.at(name));
    return datas;
}

// Null for an unknown name; the entry stays owned by _events.
const EventManager::EventData* EventManager::Find(const std::string& name) const {
    const auto found = _events.find(name);
    return found == _events.end() ? nullptr : &found->second;
}

}  // namespace game
