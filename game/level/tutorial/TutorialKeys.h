#pragma once

#include <array>

namespace game::tutorial_keys {

// The device-store keys that mark a tutorial stage as seen. The scene, the tests and the scripts
// share them; a renamed key would show its stage again to every player who has seen it.
inline constexpr const char* Initial = "tutorial_initial";
inline constexpr const char* Drop = "tutorial_drop";
inline constexpr const char* Store = "tutorial_store";
inline constexpr const char* Hint = "tutorial_hint";
inline constexpr const char* Link = "tutorial_link";
inline constexpr const char* Pass = "tutorial_pass";

inline constexpr std::array<const char*, 6> All{Initial, Drop, Store, Hint, Link, Pass};

}  // namespace game::tutorial_keys
