#pragma once

#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"

namespace game {

// Icons of rewards, consumers, missions, events and inline-icon texts by their lower-case name.
// The table is the built-in resource "IconVisualDatas", loaded on first use and kept for the run;
// StaticState::ResetAll forgets it.
class IconVisualDataManager {
public:
    // The icon under name, or none with a warning when the table or the name is missing. Without a
    // table each call loads it; when two loads overlap, the last to finish is kept. The token ends
    // the wait with OperationCanceled.
    static engine::Task<std::shared_ptr<engine::render::Sprite>> GetIcon(
        std::string name, engine::CancellationToken token = {});
    // Whether the table names an icon; loads the table at once when it is not loaded yet.
    static bool HasIcon(const std::string& name);
};

}  // namespace game
