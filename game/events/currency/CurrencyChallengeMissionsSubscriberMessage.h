#pragma once

namespace game {

// On a currency challenge's own bus: a mission or the board moved, so listeners re-read the state.
struct CurrencyChallengeMissionsSubscriberMessage {};

}  // namespace game
