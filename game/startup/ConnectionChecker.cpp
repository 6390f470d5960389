/*
 * Polls reachability on a repeating timer and either raises Checked or pauses behind a popup until
 * that has hidden. The running checker and the event sit in one resettable static, apart from the
 * component, so static callers reach them without holding a checker. Awake has to register a
 * checker before Init can arm it; both ways out of the offline path arm the timer again before
 * they raise Checked.
 */
#include "game/startup/ConnectionChecker.h"

#include "engine/device/Reachability.h"
#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "framework/core/Debugger.h"
#include "framework/core/ResettableStatic.h"
#include "game/popups/ConnectionLostPopup.h"
#include "game/popups/PopupService.h"

namespace game {
namespace {

struct CheckerState {
    engine::Ref<ConnectionChecker> instance;
    engine::Event<> checked;
};

CheckerState& State() {
    static framework::ResettableStatic<CheckerState> stateHolder([](CheckerState& state) {
        state.instance.Reset();
        state.checked.Clear();
    });
    CheckerState& state = stateHolder.Get();
    return state;
}

}  // namespace

bool ConnectionChecker::IsConnect() {
    return engine::Engine::Current().GetSystem<engine::device::Reachability>().IsReachable();
}

void ConnectionChecker::Init() {
    if (ConnectionChecker* checker = State().instance.Get()) {
        checker->Arm();
    } else {
        framework::Debugger::LogWarning("ConnectionChecker: the scene has no connection checker to arm");
    }
}

engine::Event<>& ConnectionChecker::Checked() {
    return State().checked;
}

void ConnectionChecker::Awake() {
    // One watchdog for the run: the first one stays across scenes, and a scene's own checker
    // gives way to it, so a scene that comes after a level still finds one to arm.
    ConnectionChecker* running = State().instance.Get();
    if (running && running != this) {
        engine::Destroy(this);
        return;
    }
    State().instance = this;
}

void ConnectionChecker::Start() {
    BaseComponent::Start();
    // A checker that gave way in Awake must not make its object persistent.
    if (State().instance.Get() != this) return;
    engine::GameObject* object = &GetGameObject();
    if (object->GetScene() != &engine::Engine::Current().PersistentScene()) engine::DontDestroyOnLoad(object);
}

void ConnectionChecker::OnDestroy() {
    CancelInvoke();
    // A duplicate that is destroyed leaves the running checker registered.
    if (State().instance.Get() == this) State().instance.Reset();
    BaseComponent::OnDestroy();
}

void ConnectionChecker::Arm() {
    // Cancelling first keeps one timer however often this is called. With the values here, checks
    // fall 2, 7 and 12 s after arming.
    CancelInvoke("UpdateTime");
    InvokeRepeating("UpdateTime", FirstCheckDelay, _cooldown, [this] { UpdateTime(); });
}

void ConnectionChecker::UpdateTime() {
    if (!IsConnect()) {
        ShowConnectionLostPopup();
        return;
    }
    // Reopens the log for the next outage; during one outage only the first failed check writes
    // the offline line.
    _offlineReported = false;
    State().checked.Raise();
}

void ConnectionChecker::ShowConnectionLostPopup() {
    CancelInvoke("UpdateTime");
    if (!_offlineReported) framework::Debugger::LogWarning("ConnectionChecker: offline, retrying");
    _offlineReported = true;
    ConnectionLostPopup* popup = PopupService::GetPopup<ConnectionLostPopup>();
    if (!popup) {
        // Nothing to close: the round goes on as if the player had closed it.
        framework::Debugger::LogWarning("ConnectionChecker: the scene has no connection-lost popup");
        // Arming afresh puts the next check 2 s away, not 5.
        Arm();
        State().checked.Raise();
        return;
    }
    // The subscription of an earlier showing goes first, so one hide runs the handler once.
    popup->HideCompleted().Unsubscribe(_popupToken);
    _popupToken =
        popup->HideCompleted().Subscribe([this](IPopup& hidden) { OnPopupHideCompleted(hidden); }, *this);
    popup->Show(false);
}

void ConnectionChecker::OnPopupHideCompleted(IPopup& popup) {
    popup.HideCompleted().Unsubscribe(_popupToken);
    _popupToken = 0;
    Init();
    // The connection is not tested again here: Checked tells listeners to go on, not that the
    // device is online.
    State().checked.Raise();
}

}  // namespace game
