#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

// What the command line asked for.
struct Options {
    bool headless = false;
    std::optional<int> frames;
    std::optional<double> seconds;
    std::string dataDir;
    bool help = false;
};

// Throws std::invalid_argument naming the flag that could not be read.
Options ParseOptions(const std::vector<std::string>& args);
const char* Usage();

}  // namespace app
