// CacheSystem::Save of a 20 KB settings entry: serialise, then one committed key-value write.
// Goal: under 1 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/KeyValueStore.h"
#include "framework/serialization/AppPrefsDataStorage.h"
#include "framework/serialization/CacheSystem.h"
#include "framework/serialization/JsonSerializer.h"
#include "ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
namespace json = engine::json;

using bench::ScratchFolder;

// The benchmark fills this by position in a braced list, so the order of the fields matters there.
// JsonMembers pairs each field with its JSON key.
struct DayRecord {
    int day = 0;
    bool solved = false;
    double seconds = 0;
    std::string picture;
    std::vector<int> pieces;
    static constexpr std::tuple JsonMembers{
        json::Member("day", &DayRecord::day),         json::Member("solved", &DayRecord::solved),
        json::Member("seconds", &DayRecord::seconds), json::Member("picture", &DayRecord::picture),
        json::Member("pieces", &DayRecord::pieces),
    };
};

// Shaped like a month-by-month record of daily puzzles.
struct MonthsPrefs : framework::IPrefsData {
    static constexpr std::string_view PrefsKey = "PelmoraGameDailyChallengesPrefs";
    std::vector<DayRecord> days;
    void OnReaded() override {}
    void Reset() override {}
    static constexpr std::tuple JsonMembers{
        json::Member("days", &MonthsPrefs::days),
    };
};

// Everything before the timed loop is preparation. The cache system has to be initialised first,
// because even the sizing loop uses its serializer.
void CacheSave20KB(benchmark::State& state) {
    ScratchFolder folder;
    auto store = std::make_shared<engine::KeyValueStore>(folder.File("store.sqlite3"));
    framework::CacheSystem::Initialize(std::make_shared<framework::JsonSerializer>(json::Style::Cache),
                                       std::make_shared<framework::AppPrefsDataStorage>(store));
    auto prefs = std::make_shared<MonthsPrefs>();
    // Adds days until the serialised text reaches 20480 bytes, measuring the whole object again at
    // each step. Day 40, for example, is unsolved (40 % 3 is 1), takes 81.5 seconds, belongs to
    // "month_1" and has the five pieces 0 to 4.
    for (int i = 0; framework::CacheSystem::Serializer().Serialize(*prefs).size() < 20 * 1024; ++i) {
        DayRecord day{i, i % 3 == 0, 41.5 + i, "month_" + std::to_string(i / 31), {}};
        for (int p = 0; p < i % 7; ++p) day.pieces.push_back(p);
        prefs->days.push_back(day);
    }
    const std::size_t bytes = framework::CacheSystem::Serializer().Serialize(*prefs).size();
    framework::CacheSystem::Read<MonthsPrefs>();
    for (auto _ : state) {
        // Changes the data before each save, so no save writes the same text as the one before.
        // The list cannot be empty here, as an empty one is far below the target size.
        ++prefs->days.front().day;
        framework::CacheSystem::Save(prefs);
    }
    // The size measured before the loop; the growing day number can add a few bytes later.
    state.counters["entry_bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(CacheSave20KB)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
