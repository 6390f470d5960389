#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace bench {

// The game program beside the bench folder in the build tree.
std::filesystem::path GameProgram();

// Runs the game once with the arguments; the seconds from the spawn until its log (standard error)
// so far satisfies `reached`. None when it never did or the game did not exit cleanly.
std::optional<double> LaunchUntil(const std::vector<std::string>& args,
                                  const std::function<bool(const std::string& log)>& reached);

// Runs a program to its end with its output thrown away; the wall seconds from the spawn until it
// was reaped, none when it could not start or did not exit cleanly.
std::optional<double> RunToExit(const std::filesystem::path& program, const std::vector<std::string>& args);

}  // namespace bench
