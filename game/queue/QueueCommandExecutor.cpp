/*
 * Works through the queued commands, highest layer first, with all state in one resettable static.
 * Begin calls Step, which takes the head of the top layer, subscribes to its events and begins it.
 * When that command reports Completed, OnCompleted takes it off and calls Step again, until no
 * layer is left or the highest is -1; Finish then gives input back and calls the callback. A
 * cancel discards every layer and goes straight to Finish, while a command that throws in Begin is
 * dropped alone and the run goes on.
 */
#include "game/queue/QueueCommandExecutor.h"

#include <algorithm>
#include <array>
#include <deque>
#include <exception>
#include <map>
#include <set>

#include "engine/loop/Engine.h"
#include "framework/core/Debugger.h"
#include "framework/core/ResettableStatic.h"
#include "game/app/App.h"
#include "game/queue/QueueSceneWatch.h"

namespace game {
namespace {

using CommandPtr = std::shared_ptr<QueueCommand>;

struct ExecutorState {
    std::map<int, std::deque<CommandPtr>> layers;
    // A layer is marked when Step picks it and unmarked when it runs empty. Begin refuses a marked
    // highest layer, and IsStarted means at least one mark is left.
    std::set<int> startedLayers;
    std::function<void()> callback;
    // The executor's subscriptions on each command it started: completed, canceled, activated.
    std::map<const QueueCommand*, std::array<engine::EventToken, 3>> attached;
    // While a scene is being left, ended commands do not start the next one.
    bool leavingScene = false;
    engine::Event<QueueCommand&> queueCompleted;
    engine::Event<QueueCommand&> queueCanceled;
    engine::Event<QueueCommand&> queueActivated;
    engine::Event<> completed;
};

ExecutorState& State() {
    static framework::ResettableStatic<ExecutorState> stateHolder([](ExecutorState& state) {
        state.layers.clear();
        state.startedLayers.clear();
        state.callback = nullptr;
        state.attached.clear();
        state.leavingScene = false;
        state.queueCompleted.Clear();
        state.queueCanceled.Clear();
        state.queueActivated.Clear();
        state.completed.Clear();
    });
    ExecutorState& state = stateHolder.Get();
    return state;
}

void Step();

// Does nothing for a command that was never attached, so OnCanceled can call it on everything
// still queued. The token order must match the one in Attach.
void Detach(QueueCommand& command) {
    auto& attached = State().attached;
    auto found = attached.find(&command);
    if (found == attached.end()) return;
    command.Completed.Unsubscribe(found->second[0]);
    command.Canceled.Unsubscribe(found->second[1]);
    command.Activated.Unsubscribe(found->second[2]);
    attached.erase(found);
}

// Drops the command from its layer, and the layer (with its started mark) once it is empty.
bool Remove(const QueueCommand& command) {
    ExecutorState& state = State();
    auto layer = state.layers.find(command.Layer());
    if (layer == state.layers.end()) return false;
    auto& queue = layer->second;
    auto it = std::find_if(queue.begin(), queue.end(),
                           [&command](const CommandPtr& c) { return c.get() == &command; });
    if (it == queue.end()) return false;
    queue.erase(it);
    if (queue.empty()) {
        // The mark goes first, because the key is read from the map node that the next line frees.
        state.startedLayers.erase(layer->first);
        state.layers.erase(layer);
    }
    return true;
}

// The marks are cleared and the callback is moved out before it is called, so a callback may
// itself call Begin: the new run is not refused, and its own callback is not wiped when this one
// returns.
void Finish() {
    ExecutorState& state = State();
    App::EnabledEventSystem(QueueCommandExecutor::InputKey);
    state.startedLayers.clear();
    auto callback = std::move(state.callback);
    state.callback = nullptr;
    if (callback) callback();
    state.completed.Raise();
}

void OnCompleted(QueueCommand& command) {
    ExecutorState& state = State();
    // Must come before Step, which would otherwise find the ended command at the head and begin it
    // a second time.
    Remove(command);
    Detach(command);
    state.queueCompleted.Raise(command);
    // EndSceneContent sets the flag so that ending one command does not begin the next in a scene
    // that is going away.
    if (!state.leavingScene) Step();
}

void OnActivated(QueueCommand& command) {
    App::EnabledEventSystem(QueueCommandExecutor::InputKey);
    State().queueActivated.Raise(command);
}

void DestructQuietly(QueueCommand& command) {
    try {
        command.Destruct();
    } catch (const std::exception& error) {
        framework::Debugger::LogException(error);
    } catch (...) {
        framework::Debugger::LogWarning("a queued command threw a non-standard exception while destructed");
    }
}

void OnCanceled(QueueCommand& command) {
    ExecutorState& state = State();
    Remove(command);
    Detach(command);
    // The layers are taken out before any Destruct runs, so whatever a command does to the queue
    // meanwhile cannot disturb this loop. The clear after the move is needed because a moved-from
    // map is not guaranteed to be empty.
    auto layers = std::move(state.layers);
    state.layers.clear();
    for (auto& [layer, queue] : layers) {
        for (auto& other : queue) {
            DestructQuietly(*other);
            Detach(*other);
        }
    }
    state.queueCanceled.Raise(command);
    Finish();
}

void Attach(QueueCommand& command) {
    State().attached[&command] = {command.Completed.Subscribe(OnCompleted),
                                  command.Canceled.Subscribe(OnCanceled),
                                  command.Activated.Subscribe(OnActivated)};
}

// Rethrows the stored exception just to log it by type. Queue listeners hear of the failure as a
// cancel, but the other commands stay queued, and Step goes on with the next one.
void StartFailed(const CommandPtr& command, const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        framework::Debugger::LogException(error);
    } catch (...) {
        framework::Debugger::LogWarning("a queued command threw a non-standard exception when begun");
    }
    Detach(*command);
    // Already taken off by something it did before throwing: that path has gone on.
    if (!Remove(*command)) return;
    DestructQuietly(*command);
    State().queueCanceled.Raise(*command);
    Step();
}

void Step() {
    ExecutorState& state = State();
    // The map is sorted by layer, so the last entry is the highest. With commands on 5, 2 and -1,
    // layer 5 is emptied first, then 2, and the run finishes with the -1 commands still queued.
    if (state.layers.empty() || state.layers.rbegin()->first == -1) {
        Finish();
        return;
    }
    auto& [layer, queue] = *state.layers.rbegin();
    // A copy of the pointer, not a reference: a command that ends inside Begin is erased from its
    // queue, and the layer may go with it, while head is still needed in the catch below.
    const CommandPtr head = queue.front();
    state.startedLayers.insert(layer);
    App::DisabledEventSystem(QueueCommandExecutor::InputKey);
    if (head->IsStarted() && !head->IsCompleted()) {
        // Already running (a higher layer ran meanwhile): it will report.
        App::EnabledEventSystem(QueueCommandExecutor::InputKey);
        return;
    }
    // Subscribing comes before Begin because a command may complete or cancel inside it, and the
    // run would stall if nobody heard. In that case the next Step runs nested in this one.
    Attach(*head);
    try {
        head->Begin();
    } catch (...) {
        StartFailed(head, std::current_exception());
    }
}

}  // namespace

engine::Event<QueueCommand&>& QueueCommandExecutor::QueueCompleted() {
    return State().queueCompleted;
}
engine::Event<QueueCommand&>& QueueCommandExecutor::QueueCanceled() {
    return State().queueCanceled;
}
engine::Event<QueueCommand&>& QueueCommandExecutor::QueueActivated() {
    return State().queueActivated;
}
engine::Event<>& QueueCommandExecutor::Completed() {
    return State().completed;
}

void QueueCommandExecutor::Add(std::shared_ptr<QueueCommand> command, int index) {
    if (!command) return;
    // Creates the layer when it is new, which is why null is turned away first: a layer in the map
    // must hold a command, as Step takes the front without checking.
    auto& queue = State().layers[command->Layer()];
    const auto size = static_cast<int>(queue.size());
    // With three commands queued, 3 or -1 appends, 1 lands between the first and second, and -2
    // goes to the front.
    if (index == -1 || index >= size) {
        queue.push_back(std::move(command));
    } else if (index < 0) {
        queue.push_front(std::move(command));
    } else {
        queue.insert(queue.begin() + index, std::move(command));
    }
}

void QueueCommandExecutor::Begin(std::function<void()> callback) {
    ExecutorState& state = State();
    if (engine::Engine::HasCurrent()) engine::Engine::Current().GetSystem<QueueSceneWatch>();
    if (state.layers.empty()) return;
    const int highest = state.layers.rbegin()->first;
    // A run on layer 2 does not block a Begin after something was added on layer 5: 5 is not
    // marked, so it starts. Once 5 is empty, Step comes back to 2, sees its head still active and
    // waits for it.
    if (highest == -1 || state.startedLayers.count(highest)) return;
    state.callback = std::move(callback);
    Step();
}

// Lists the layers from lowest to highest, the reverse of the order they run in; within a layer
// the queue order is kept.
std::vector<std::shared_ptr<QueueCommand>> QueueCommandExecutor::Items() {
    std::vector<CommandPtr> items;
    for (const auto& [layer, queue] : State().layers) items.insert(items.end(), queue.begin(), queue.end());
    return items;
}

std::vector<std::shared_ptr<QueueCommand>> QueueCommandExecutor::GetItems(int layer) {
    auto& layers = State().layers;
    // Uses find, since indexing the map would leave an empty layer behind.
    auto found = layers.find(layer);
    if (found == layers.end()) return {};
    return {found->second.begin(), found->second.end()};
}

bool QueueCommandExecutor::IsLayerStarted(int layer) {
    return State().startedLayers.count(layer) > 0;
}

bool QueueCommandExecutor::IsStarted() {
    return !State().startedLayers.empty();
}

void QueueCommandExecutor::EndSceneContent(const engine::Scene& leaving) {
    ExecutorState& state = State();
    if (state.startedLayers.empty()) return;
    state.leavingScene = true;
    bool ended = false;
    // Both loops walk copies, because End leads to OnCompleted, which erases the command and
    // perhaps its layer and mark.
    const std::set<int> started = state.startedLayers;
    for (int layer : started) {
        auto found = state.layers.find(layer);
        if (found == state.layers.end()) continue;
        for (const CommandPtr& command :
             std::vector<CommandPtr>(found->second.begin(), found->second.end())) {
            // Commands that have not begun are passed over here and stay queued.
            if (!command->IsActive() || !command->DependsOn(leaving)) continue;
            try {
                command->End();
            } catch (const std::exception& error) {
                framework::Debugger::LogException(error);
            }
            ended = true;
        }
    }
    state.leavingScene = false;
    if (!ended) return;
    const bool stillRunning = std::any_of(state.layers.begin(), state.layers.end(), [](const auto& layer) {
        return std::any_of(layer.second.begin(), layer.second.end(),
                           [](const CommandPtr& c) { return c->IsActive(); });
    });
    // A running command that does not depend on the scene keeps the run alive; its own end will
    // call Step.
    if (stillRunning) return;
    framework::Debugger::Log("QueueCommandExecutor: the scene is left mid-run; the run stops and " +
                             std::to_string(Items().size()) + " queued commands wait for the next one");
    // Layers with waiting commands still carry their marks, and the next Begin would refuse them
    // if these stayed.
    state.startedLayers.clear();
    state.callback = nullptr;
    App::EnabledEventSystem(InputKey);
}

}  // namespace game
