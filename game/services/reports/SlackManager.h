#pragma once

#include <string>
#include <string_view>

#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "game/services/analytics/AnalyticsProps.h"

namespace engine::sdk {
struct Product;
}

namespace game {

// The two chat-webhook reports: client exceptions and real purchases. Each is one JSON message
// posted to its deployment endpoint; without an endpoint, or without a player record, nothing
// is sent. Endpoints and payloads are never logged.
class SlackManager {
public:
    // Post the report; a failure is a warning. They never throw, so a report cannot report itself.
    static engine::Task<> SendExceptions(std::string condition, std::string stackTrace,
                                         engine::CancellationToken token = {});
    // `parameters` are those of the purchase event; its "user_purchases" holds the purchase counts.
    static engine::Task<> SendPurchase(const engine::sdk::Product& product, AnalyticsParameters parameters,
                                       engine::CancellationToken token = {});

    // The payloads; "" while there is no player record.
    static std::string GetExceptionSlackJson(const std::string& condition, const std::string& stackTrace);
    static std::string GetPurchaseSlackJson(const engine::sdk::Product& product,
                                            const AnalyticsParameters& parameters);

    // "Android", "iOS", else the platform's own name.
    static std::string GetPlatform();
    // "" for an empty input; the first maxLength characters and "..." for a longer one.
    static std::string Truncate(std::string_view input, std::size_t maxLength);
    // "a: 1, b: 3" from the JSON text of the purchase counts; "" when it holds none.
    static std::string FormatPurchases(const std::string& userPurchases);

    static constexpr std::size_t StackTraceLength = 300;

private:
    static engine::Task<> Post(std::string url, std::string payload, std::string failure,
                               engine::CancellationToken token);
};

}  // namespace game
