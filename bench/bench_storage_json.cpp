// Key-value writes and reads, and the typed JSON layer on a 5 MB document.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/storage/DeviceKeys.h"
#include "engine/storage/KeyValueStore.h"
#include "ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
namespace json = engine::json;

using bench::ScratchFolder;

// The JsonMembers tuple ties each JSON key to a member pointer, and the typed reads and writes
// work from it. A new field needs an entry here as well to appear in the document.
struct Group {
    std::string name;
    std::vector<std::string> words;
    int difficulty = 0;
    static constexpr std::tuple JsonMembers{
        json::Member("name", &Group::name),
        json::Member("words", &Group::words),
        json::Member("difficulty", &Group::difficulty),
    };
};

// Mixes integer, string, nested vector, optional, float, bool and map members, so one document
// takes the typed layer through all of these kinds.
struct Level {
    int id = 0;
    std::string title;
    std::vector<Group> groups;
    std::optional<double> par;
    float weight = 1.0f;
    bool bonus = false;
    std::map<std::string, int> counters;
    static constexpr std::tuple JsonMembers{
        json::Member("id", &Level::id),
        json::Member("title", &Level::title),
        json::Member("groups", &Level::groups),
        json::Member("par", &Level::par),
        json::Member("weight", &Level::weight),
        json::Member("bonus", &Level::bonus),
        json::Member("counters", &Level::counters),
    };
};

struct Catalogue {
    std::vector<Level> levels;
    static constexpr std::tuple JsonMembers{
        json::Member("levels", &Catalogue::levels),
    };
};

// Derives every value from the indices and uses no random numbers, so equal counts give equal
// catalogues and runs can be compared. Each level has 4 groups of 4 words, numbered without
// repeats across the catalogue: level 2, group 1, word 3 is 2 * 16 + 1 * 4 + 3, "word39".
Catalogue MakeCatalogue(std::size_t levels) {
    Catalogue catalogue;
    for (std::size_t i = 0; i < levels; ++i) {
        Level level;
        level.id = static_cast<int>(i);
        level.title = "Level " + std::to_string(i);
        for (int g = 0; g < 4; ++g) {
            Group group{"group " + std::to_string(g), {}, g};
            for (int w = 0; w < 4; ++w) group.words.push_back("word" + std::to_string(i * 16 + g * 4 + w));
            level.groups.push_back(std::move(group));
        }
        // Levels 0, 3, 6 and so on keep an empty par, so the optional occurs both with and without
        // a value. Level 5 gets 1.5 + 5 = 6.5.
        if (i % 3) level.par = 1.5 + static_cast<double>(i % 7);
        level.weight = 0.1f * static_cast<float>(i % 10);
        level.bonus = i % 5 == 0;
        level.counters = {{"played", static_cast<int>(i % 13)}, {"won", static_cast<int>(i % 11)}};
        catalogue.levels.push_back(std::move(level));
    }
    return catalogue;
}

// About 5 MB of compact text.
const std::string& CatalogueText() {
    // Built on the first call and kept for the process, so the JSON benchmarks share one text.
    // They fetch it ahead of their timed loops, which keeps the building out of the figures.
    static const std::string text = [] {
        std::string probe = engine::Json::Write(MakeCatalogue(100));
        // Scales the level count by the size of a 100-level probe: were that 50,000 bytes,
        // 500,000,000 / 50,000 would give 10,000 levels. Multiplying before dividing loses less
        // than one level to rounding. Later levels have longer numbers, so the text ends up
        // slightly above the target.
        return engine::Json::Write(MakeCatalogue(100 * 5'000'000 / probe.size()));
    }();
    return text;
}

// A 4 KB JSON value, as a saved profile would be.
std::string ProfileValue() {
    std::string text = engine::Json::Write(MakeCatalogue(6));
    // Leaves room for the two quotes added below: 4,094 + 2 = 4,096 bytes, whatever length the
    // catalogue's text had.
    text.resize(4096 - 2);
    return "\"" + text + "\"";
}

// Sorts the caller's samples in place, so their order in time is lost. There must be at least one
// sample, because size() - 1 would wrap around on an empty vector.
void Percentiles(const char* what, std::vector<double>& micros, benchmark::State& state) {
    std::sort(micros.begin(), micros.end());
    auto at = [&](double fraction) {
        // Takes an existing sample, rounding the index down without interpolating. With 2,000
        // samples p50 is index 999 (from 999.5) and p99 is index 1979 (from 1979.01).
        return micros[static_cast<std::size_t>(fraction * static_cast<double>(micros.size() - 1))];
    };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    std::printf("%s: p50 %.1f us, p99 %.1f us, max %.1f us over %zu writes\n", what, at(0.50), at(0.99),
                micros.back(), micros.size());
}

// Arg 0 writes with normal sync, 1 with full sync. Each write is also timed by hand, since
// percentiles need the single samples and not the framework's average.
void KeyValueWrite4KB(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    bool full = state.range(0) != 0;
    ScratchFolder folder;
    engine::KeyValueStore store(folder.File("store.sqlite3"),
                                {.sync = full ? engine::StoreSync::Full : engine::StoreSync::Normal});
    std::string value = ProfileValue();
    std::vector<double> micros;
    // Reserved up front so that the vector does not reallocate between writes.
    micros.reserve(static_cast<std::size_t>(state.max_iterations));
    int changed = 0;
    for (auto _ : state) {
        // Changes one letter before the clock starts, so no write repeats the value before it. The
        // counter rises first: write 1 stores 'b', write 26 stores 'a', then the cycle restarts.
        value[10] = static_cast<char>('a' + (++changed % 26));
        auto start = std::chrono::steady_clock::now();
        bool saved = store.Device().SetString("profile", value);
        auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(saved);
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    Percentiles(full ? "key-value write, 4 KB JSON value, full sync"
                     : "key-value write, 4 KB JSON value, normal sync",
                micros, state);
}
// The fixed count gives the percentiles 2,000 samples per sync mode, which leaves 20 samples above
// p99.
BENCHMARK(KeyValueWrite4KB)->Arg(0)->Arg(1)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// Arg: the value's size. A read copies the value out, so the 4 KB case measures mostly that copy.
void KeyValueRead10000(benchmark::State& state) {
    ScratchFolder folder;
    engine::KeyValueStore store(folder.File("store.sqlite3"));
    store.Device().SetString("profile", state.range(0) == 4096 ? ProfileValue() : std::string("short"));
    for (auto _ : state) {
        // One iteration is 10,000 reads, so a reported 5 ms means 0.5 us per read.
        for (int i = 0; i < 10'000; ++i) benchmark::DoNotOptimize(store.Device().GetString("profile"));
    }
}
BENCHMARK(KeyValueRead10000)->Arg(4096)->Arg(5)->Unit(benchmark::kMillisecond);

void JsonRead5MB(benchmark::State& state) {
    const std::string& text = CatalogueText();
    for (auto _ : state) benchmark::DoNotOptimize(engine::Json::Read<Catalogue>(text));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(JsonRead5MB)->Unit(benchmark::kMillisecond);

// Parses the same text as JsonRead5MB but names no target type, so the two figures set untyped
// parsing beside the typed read.
void JsonParse5MB(benchmark::State& state) {
    const std::string& text = CatalogueText();
    for (auto _ : state) benchmark::DoNotOptimize(engine::Json::Parse(text));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(JsonParse5MB)->Unit(benchmark::kMillisecond);

void JsonWrite5MB(benchmark::State& state) {
    // The catalogue is read once outside the loop, so only writing is timed. Arg 0 writes the
    // default style, 1 the cache style.
    Catalogue catalogue = engine::Json::Read<Catalogue>(CatalogueText());
    auto style = state.range(0) ? json::Style::Cache : json::Style::Default;
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = engine::Json::Write(catalogue, style);
        // Measured from the output because the style may change its length. Every pass writes the
        // same catalogue in the same style, so the last size stands for all of them.
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}
BENCHMARK(JsonWrite5MB)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
