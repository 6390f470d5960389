#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/queue/QueueCommand.h"

namespace engine {
class Scene;
}

namespace game {

// The popup queue: one first-in-first-out queue per layer, always working on the highest layer
// that has commands. Input is locked under InputKey while a command starts, until it activates or
// the run ends. A cancel empties every layer. The queue outlives scenes: when a scene is left, the
// running commands that show its content end and the run stops, while commands not yet started
// stay queued for the next Begin.
class QueueCommandExecutor {
public:
    static constexpr const char* InputKey = "QueueCommandExecutor";

    static engine::Event<QueueCommand&>& QueueCompleted();
    static engine::Event<QueueCommand&>& QueueCanceled();
    static engine::Event<QueueCommand&>& QueueActivated();
    // A run finished (its callback has been called).
    static engine::Event<>& Completed();

    // Appends at -1 or at an index at or past the end, inserts at the front for other negative
    // indices, else at the index. A null command is ignored; adding never starts anything.
    static void Add(std::shared_ptr<QueueCommand> command, int index = -1);
    // Starts a run unless the queue is empty, its highest layer is -1 or already running; the
    // callback is then dropped. It is called once when the run finishes.
    static void Begin(std::function<void()> callback = {});

    static std::vector<std::shared_ptr<QueueCommand>> Items();
    static std::vector<std::shared_ptr<QueueCommand>> GetItems(int layer);
    static bool IsLayerStarted(int layer);
    static bool IsStarted();

    // Ends the running commands whose content belongs to the scene being left; when none runs any
    // more, the run stops without its callback and input is given back.
    static void EndSceneContent(const engine::Scene& leaving);
};

}  // namespace game
