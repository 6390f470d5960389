// The free-form JSON reader and writer against nlohmann/json on a catalogue shaped like the levels
// file: {"Meta": {...}, "Levels": [2,500 levels, each with 6 to 9 groups]}. Figures in MB/s of text.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "framework/json/JsonConverter.h"

namespace {

// Compares two JSON libraries at reading and writing the same generated text. The catalogue is
// built once per process and shared by all four benchmarks, which fetch it before their timed
// loops. The readers are rated by the size of the input and the writers by the size of their own
// output, so a writer that formats differently is still rated on the bytes it produced.
std::string MakeCatalogue() {
    // The fixed seed repeats the same catalogue on every run of one build. The distribution's
    // algorithm and the order of the two picks joined by + below are left open by the standard, so
    // another toolchain may produce different text.
    std::mt19937 random(20250307);
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    static const char* const Keys[] = {"fruit",   "tools",  "rivers", "planets", "colours", "birds",
                                       "cheeses", "dances", "metals", "trees",   "knots",   "poets"};
    nlohmann::json levels = nlohmann::json::array();
    for (int id = 1; id <= 2500; ++id) {
        nlohmann::json groups = nlohmann::json::array();
        // The pick runs once, in the loop's initialiser, so the number of groups is settled before
        // any group is drawn.
        for (int g = pick(6, 9); g > 0; --g) {
            // A list of pairs that each start with a string becomes an object, such as
            // {"Id":"fruit_17","V":2}.
            groups.push_back({{"Id", std::string(Keys[pick(0, 11)]) + "_" + std::to_string(pick(1, 400))},
                              {"V", pick(1, 3)}});
        }
        levels.push_back({{"Id", id}, {"Difficulty", pick(1, 5)}, {"Groups", std::move(groups)}});
    }
    // nlohmann::json keeps object keys sorted by default, so the dumped text has Levels before
    // Meta, whatever the order here.
    nlohmann::json catalogue = {
        {"Meta", {{"Version", 42}, {"Count", 2500}, {"Updated", "2025-03-07T09:05:03Z"}}},
        {"Levels", std::move(levels)}};
    return catalogue.dump();
}

const std::string& Catalogue() {
    static const std::string text = MakeCatalogue();
    return text;
}

void ReportRate(benchmark::State& state, std::size_t bytes) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    // This counter kind multiplies the value by the iterations and divides by the elapsed time:
    // 2,000,000 bytes handled in 10 ms per iteration reads as 200 MB/s.
    state.counters["MB"] =
        benchmark::Counter(static_cast<double>(bytes) / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_JsonConverterFrom(benchmark::State& state) {
    const std::string& text = Catalogue();
    for (auto _ : state) benchmark::DoNotOptimize(framework::JsonConverter::From(text));
    ReportRate(state, text.size());
}

void BM_NlohmannParse(benchmark::State& state) {
    const std::string& text = Catalogue();
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
    ReportRate(state, text.size());
}

void BM_JsonConverterTo(benchmark::State& state) {
    const std::string& text = Catalogue();
    // Parsed outside the loop, so only writing is timed.
    framework::JsonValue document = framework::JsonConverter::From(text);
    std::size_t written = 0;
    for (auto _ : state) {
        std::string out = framework::JsonConverter::To(document);
        // The document never changes, so the last size stands for every iteration.
        written = out.size();
        benchmark::DoNotOptimize(out);
    }
    ReportRate(state, written);
}

void BM_NlohmannDump(benchmark::State& state) {
    nlohmann::json document = nlohmann::json::parse(Catalogue());
    std::size_t written = 0;
    for (auto _ : state) {
        std::string out = document.dump();
        written = out.size();
        benchmark::DoNotOptimize(out);
    }
    ReportRate(state, written);
}

BENCHMARK(BM_JsonConverterFrom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NlohmannParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonConverterTo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NlohmannDump)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
