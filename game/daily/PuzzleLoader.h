#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Prefab.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "engine/util/DateTime.h"

namespace engine {
class GameObject;
}

namespace game {

class PuzzleComponent;
class PuzzlePicture;

// The month pictures of the daily puzzles, loaded at start-up and kept for the run, and which
// pieces each day of a month reveals: a shuffle seeded by the month, the same on every device.
class PuzzleLoader {
public:
    // One loaded month.
    struct PuzzleLoaderData {
        std::string Key;
        std::string Title;
        // The picture's template; instances are made with Instantiate.
        engine::Prefab Puzzle;
        std::shared_ptr<const PuzzlePicture> Picture;
        // Days[d - 1]: the piece numbers (1-based) that day d reveals.
        std::vector<std::vector<int>> Days;
        int PieceCount() const;
    };
    using Entry = std::shared_ptr<const PuzzleLoaderData>;

    // Every month of the picture table, in month order. The bundle requests go out together, so the
    // whole load takes one frame rather than one a month; each month is then taken in turn. A month
    // that fails is logged and left out; only cancellation ends the load.
    static engine::Task<> LoadAllPuzzles(engine::CancellationToken token);
    // The date's month, from the cache when it is there; none (logged) when it cannot be had, and
    // then a later call tries again. Cancellation throws.
    static engine::Task<Entry> Load(engine::DateTime date, engine::CancellationToken token);
    // The cached month of the date; none when not loaded.
    static Entry Get(engine::DateTime date);
    // The loaded month keys, earliest first.
    static std::vector<std::string> Keys();
    // "yyyyMM".
    static std::string GetKey(engine::DateTime date);
    // Day d reveals piece d of a shuffle seeded by the month; the pieces past the month's days go,
    // one each, to days drawn from those that still hold a single piece.
    static std::vector<std::vector<int>> PrepareDays(engine::DateTime date, int pieceCount);
    static std::int32_t GetStableHash(std::string_view text);
    // A copy of the month's picture under parent, sized to it and titled; none for none.
    static PuzzleComponent* Instantiate(const PuzzleLoaderData& data, engine::GameObject& parent);

    static void Reset();
};

}  // namespace game
