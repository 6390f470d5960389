/*
 * Turns the picture table into cached month entries and works out which pieces each day reveals.
 * Both LoadAllPuzzles and Load check a month with Fitting, request its atlas and hand the handle
 * to Finish, which builds the entry and puts it in the cache. Get and Keys read only that cache,
 * so they know nothing of months still loading or failed. Reset empties it.
 */
#include "game/daily/PuzzleLoader.h"

#include <utility>

#include "engine/loop/Engine.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/GameObject.h"
#include "engine/sdk/bundles/AssetBundles.h"
#include "engine/util/DateTimeFormat.h"
#include "engine/util/SeededRandom.h"
#include "engine/util/StableHash.h"
#include "framework/core/Debugger.h"
#include "framework/core/StaticState.h"
#include "game/daily/PuzzleComponent.h"
#include "game/daily/PuzzlePicture.h"
#include "game/daily/PuzzleTemplate.h"
#include "game/services/resources/PuzzleAssetReferences.h"
#include "game/services/resources/ResourcesManager.h"

namespace game {
namespace {

using framework::Debugger;
using engine::sdk::AssetHandle;
using Entry = PuzzleLoader::Entry;

// A function-local static is built on first use, so the cache is ready whenever it is first asked
// for, even during static initialisation.
std::map<std::string, Entry>& Cache() {
    static std::map<std::string, Entry> cache;
    return cache;
}

// Runs during static initialisation and hooks Reset into the shared static-state registry, with no
// explicit call needed.
const bool registered = [] {
    framework::StaticState::Register([] { PuzzleLoader::Reset(); });
    return true;
}();

// A table of the wrong type is logged and treated like a missing one, so callers need only a null
// check.
std::shared_ptr<const PuzzleAssetReferences> References() {
    try {
        return ResourcesManager::GetData<PuzzleAssetReferences>();
    } catch (const std::bad_cast&) {
        Debugger::LogError("PuzzleLoader: the picture table is not a PuzzleAssetReferences");
        return nullptr;
    }
}

std::optional<engine::DateTime> MonthOf(const std::string& key) {
    const std::optional<engine::DateTime> date = engine::DateTimeFormat::ParseExact(key, "yyyyMM");
    if (!date) Debugger::LogError("PuzzleLoader: \"" + key + "\" is not a month written yyyyMM; it is skipped");
    return date;
}

// The month's table entry when its picture fits the month: between one and two pieces a day.
std::optional<PuzzleAssetData> Fitting(const PuzzleAssetReferences& table, const std::string& key,
                                       engine::DateTime date) {
    const PuzzleAssetData* data = table.GetReference(key);
    if (!data) return std::nullopt;
    const int days = engine::DateTime::DaysInMonth(date.Year(), date.Month());
    // The bounds match PrepareDays, which gives a day one or two pieces. For a 30-day month 6 x 5
    // = 30 fits and 8 x 8 = 64 is refused, as it is over 60.
    const int pieces = data->columns * data->rows;
    if (pieces < days || pieces > 2 * days) {
        Debugger::LogError("PuzzleLoader: the picture of " + key + " has " + std::to_string(pieces) +
                           " pieces for " + std::to_string(days) + " days (it needs " + std::to_string(days) +
                           " to " + std::to_string(2 * days) + "); the month has no picture");
        return std::nullopt;
    }
    return *data;
}

engine::sdk::AssetBundles* Bundles() {
    return engine::Engine::Current().FindSystem<engine::sdk::AssetBundles>();
}

// Awaits the month's atlas and makes its template; the handle is released either way.
engine::Task<Entry> Finish(std::string key, PuzzleAssetData data, engine::DateTime date, AssetHandle handle,
                           engine::CancellationToken token) {
    try {
        (void)co_await handle.ToTask().WithCancellation(token);
    } catch (...) {
        // Cancellation and load errors both land here: the handle is released first, then the
        // exception goes on to the caller, which decides whether to stop.
        handle.Release();
        throw;
    }
    const auto atlas = handle.Status() == engine::sdk::AssetStatus::Succeeded ? handle.Atlas() : nullptr;
    if (!atlas) {
        Debugger::LogError("PuzzleLoader: the picture of " + key + " did not load (" + handle.Error() +
                           "); the month has no picture");
        ResourcesManager::Release(handle);
        co_return nullptr;
    }
    std::shared_ptr<engine::render::Sprite> sprite = atlas->GetSprite(key);
    // An atlas holding a single sprite is accepted whatever that sprite is called; with several,
    // the name has to be the month key.
    if (!sprite && atlas->SpriteCount() == 1) sprite = atlas->GetSprite(atlas->SpriteNames().front());
    // The atlas's sprites are the game's from here on.
    ResourcesManager::Release(handle);
    if (!sprite) {
        Debugger::LogError("PuzzleLoader: the atlas " + data.reference + " has no picture " + key +
                           "; the month has no picture");
        co_return nullptr;
    }
    auto picture = std::make_shared<const PuzzlePicture>(sprite, data.columns, data.rows);
    // Filled while still mutable, then stored and returned as a pointer to const, so holders of an
    // Entry share it read-only.
    auto entry = std::make_shared<PuzzleLoader::PuzzleLoaderData>();
    entry->Key = key;
    entry->Title = data.title;
    entry->Puzzle = MakePuzzleTemplate(key, picture);
    entry->Picture = picture;
    entry->Days = PuzzleLoader::PrepareDays(date, picture->PieceCount());
    // Reached only when everything succeeded. A failed month leaves no trace in the cache, which
    // lets a later call try it again.
    Cache()[key] = entry;
    co_return entry;
}

}  // namespace

int PuzzleLoader::PuzzleLoaderData::PieceCount() const {
    return Picture ? Picture->PieceCount() : 0;
}

// Works in two passes: the first checks the months and starts their requests without waiting, the
// second awaits them one by one.
engine::Task<> PuzzleLoader::LoadAllPuzzles(engine::CancellationToken token) {
    const auto table = References();
    if (!table) {
        Debugger::LogWarning("PuzzleLoader: there is no picture table; the daily puzzles show no pictures");
        co_return;
    }
    engine::sdk::AssetBundles* bundles = Bundles();
    if (!bundles) {
        Debugger::LogError("PuzzleLoader: there are no asset bundles; the daily puzzles show no pictures");
        co_return;
    }
    struct Month {
        std::string key;
        engine::DateTime date;
        PuzzleAssetData data;
        AssetHandle handle;
    };
    std::vector<Month> months;
    for (const std::string& key : table->GetKeys()) {
        // Months already cached are skipped, so a repeated call requests only what is still
        // absent.
        if (Cache().count(key)) continue;
        const std::optional<engine::DateTime> date = MonthOf(key);
        if (!date) continue;
        std::optional<PuzzleAssetData> data = Fitting(*table, key, *date);
        if (!data) continue;
        AssetHandle handle = bundles->LoadAtlas(data->reference);
        months.push_back({key, *date, std::move(*data), std::move(handle)});
    }
    for (std::size_t i = 0; i < months.size(); ++i) {
        Month& month = months[i];
        try {
            // Finish gets its own copy of the handle and releases it on every path, so this loop
            // does not release month i itself.
            engine::Task<Entry> finish = Finish(month.key, month.data, month.date, month.handle, token);
            (void)co_await std::move(finish);
        } catch (const engine::OperationCanceled&) {
            // Finish has already released the handle of month i, so only the requests after it are
            // left to release before the cancellation goes on.
            for (std::size_t rest = i + 1; rest < months.size(); ++rest) months[rest].handle.Release();
            throw;
        } catch (const std::exception& error) {
            Debugger::LogError("PuzzleLoader: the picture of " + month.key + " failed (" + error.what() +
                               "); the month has no picture");
        }
    }
}

// Serves the cache first and otherwise loads a single month. Unlike LoadAllPuzzles it catches
// nothing, so errors thrown by the load reach the caller along with cancellation.
engine::Task<Entry> PuzzleLoader::Load(engine::DateTime date, engine::CancellationToken token) {
    const std::string key = GetKey(date);
    if (Entry cached = Get(date)) co_return cached;
    const auto table = References();
    if (!table) co_return nullptr;
    std::optional<PuzzleAssetData> data = Fitting(*table, key, date);
    if (!data) co_return nullptr;
    engine::sdk::AssetBundles* bundles = Bundles();
    if (!bundles) co_return nullptr;
    AssetHandle handle = bundles->LoadAtlas(data->reference);
    engine::Task<Entry> finish = Finish(key, std::move(*data), date, std::move(handle), std::move(token));
    co_return co_await std::move(finish);
}

Entry PuzzleLoader::Get(engine::DateTime date) {
    const auto found = Cache().find(GetKey(date));
    return found == Cache().end() ? nullptr : found->second;
}

std::vector<std::string> PuzzleLoader::Keys() {
    std::vector<std::string> keys;
    // The map iterates in key order, and for fixed-width yyyyMM text that is also date order.
    for (const auto& [key, entry] : Cache()) keys.push_back(key);
    return keys;
}

std::string PuzzleLoader::GetKey(engine::DateTime date) {
    return engine::DateTimeFormat::Format(date, "yyyyMM");
}

std::int32_t PuzzleLoader::GetStableHash(std::string_view text) {
    return engine::StableHash::Of(text);
}

// The result depends only on the month and the piece count. Changing the seed, the number of draws
// or their order would move pieces between days, including days already won.
std::vector<std::vector<int>> PuzzleLoader::PrepareDays(engine::DateTime date, int pieceCount) {
    const int days = engine::DateTime::DaysInMonth(date.Year(), date.Month());
    std::vector<std::vector<int>> lists;
    lists.reserve(static_cast<std::size_t>(days));
    // Every day starts with one piece, so no day is left empty even when the picture has exactly
    // as many pieces as the month has days.
    for (int day = 1; day <= days; ++day) lists.push_back({day});
    engine::SeededRandom random(GetStableHash(GetKey(date)));
    // A Fisher-Yates shuffle from the end. With 31 days the first round draws k for m = 31, lowers
    // m to 30 and swaps slots 30 and k; k may equal m, which leaves that list in place.
    for (int m = days; m > 1;) {
        const int k = random.Next(m);
        --m;
        std::swap(lists[static_cast<std::size_t>(m)], lists[static_cast<std::size_t>(k)]);
    }
    // With 40 pieces in a 30-day month, pieces 31 to 40 go to ten different days, and the other
    // twenty days keep one piece.
    for (int piece = days + 1; piece <= pieceCount; ++piece) {
        std::vector<std::size_t> candidates;
        for (std::size_t i = 0; i < lists.size(); ++i) {
            // The candidates are gathered anew for each piece, so a day that has just received its
            // second piece drops out of the next draw.
            if (lists[i].size() == 1) candidates.push_back(i);
        }
        // More than two pieces a day is refused at load; here the extra pieces simply stop.
        if (candidates.empty()) break;
        const std::size_t k = candidates[static_cast<std::size_t>(random.Next(static_cast<int>(candidates.size())))];
        lists[k].push_back(piece);
    }
    return lists;
}

// Returns null both for an invalid template and for a failed instantiation; the title and the
// stretch are applied only to a real instance.
PuzzleComponent* PuzzleLoader::Instantiate(const PuzzleLoaderData& data, engine::GameObject& parent) {
    if (!data.Puzzle.IsValid()) return nullptr;
    auto* puzzle = engine::Instantiate<PuzzleComponent>(data.Puzzle, &parent);
    if (!puzzle) return nullptr;
    puzzle->Title = data.Title;
    puzzle->Transform().Stretch();
    return puzzle;
}

// Drops only the cache's own share of each entry; an Entry held elsewhere, as by a card, stays
// valid.
void PuzzleLoader::Reset() {
    (void)registered;
    Cache().clear();
}

}  // namespace game
