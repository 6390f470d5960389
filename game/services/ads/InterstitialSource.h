#pragma once

#include <string_view>

namespace game {

// Where an interstitial is asked for.
enum class InterstitialSource { Default = 0, InGame = 1, Menu = 2 };

// Which rules a shown interstitial restarts: its own, the ones it lists, or every one.
enum class InterTimeControllerScope { Self = 0, Custom = 1, All = 2 };

std::string_view NameOf(InterstitialSource source);

}  // namespace game
