#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace game {

class Reward;

// The store's answer for a currency challenge's pass product: one pass reward per scheduled
// challenge whose "Pr" is the id and that runs or, ended, still owes won missions for its end
// claim. Read from the player's event store, so it answers at start-up before any event exists.
class CurrencyChallengePassSource {
public:
    static constexpr std::string_view Name = "currency_challenge_pass";

    static std::optional<std::vector<std::shared_ptr<Reward>>> Resolve(std::string_view productId);
};

}  // namespace game
