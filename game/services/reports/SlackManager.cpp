/*
 * Builds Slack messages about exceptions and purchases and posts them to the webhooks in the
 * service settings. Both senders take the same path: make the JSON from the player's common fields
 * and the event's own, stop if it is empty or the webhook is unset, then hand it to Post. Failures
 * become warnings, which ExceptionHandler ignores, so a failed report does not set off another.
 */
#include "game/services/reports/SlackManager.h"

#include <nlohmann/json.hpp>

#include "engine/device/DeviceInfo.h"
#include "engine/device/HttpTask.h"
#include "engine/i18n/Localization.h"
#include "engine/loop/Engine.h"
#include "engine/sdk/purchasing/Product.h"
#include "engine/util/Format.h"
#include "framework/core/Debugger.h"
#include "game/services/ServiceContext.h"
#include "game/services/ServiceSettings.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

Json Markdown(const std::string& text) {
    // The JSON library reads a braced list as an object when every item is a pair that starts with
    // a text; the helpers below rely on this too.
    return {{"type", "mrkdwn"}, {"text", text}};
}

Json Header(const std::string& text) {
    // Slack accepts only plain text in a header block, so the header does not go through Markdown.
    return {{"type", "header"}, {"text", {{"type", "plain_text"}, {"text", text}}}};
}

Json Fields(std::initializer_list<std::string> texts) {
    Json fields = Json::array();
    for (const auto& text : texts) fields.push_back(Markdown(text));
    return {{"type", "section"}, {"fields", fields}};
}

Json Section(const std::string& text) {
    return {{"type", "section"}, {"text", Markdown(text)}};
}

// The header text's version and tester mark, and the five-field section of the player, or none
// without a record.
struct Common {
    std::string version;
    std::string testerMark;
    Json player;
};

std::optional<Common> CommonFields() {
    IPlayerRecord* user = ServiceContext::Current().Player();
    // Without a player record both message builders return an empty text, and their senders then
    // end without posting or logging.
    if (!user) return std::nullopt;
    Common common;
    common.version = std::string(engine::device::DeviceInfo::Version());
    common.testerMark = user->IsTester() ? " ---> TEST" : "";
    common.player = Fields({"*ID :* " + user->DeviceID(), "*BB_ID :* " + user->BBID(),
                            "*Platform :* " + SlackManager::GetPlatform(),
                            "*Level :* " + std::to_string(user->GetLevel()),
                            "*Days :* " + std::to_string(user->ElapsedDays())});
    return common;
}

// The store's price as a single-precision number in the player's number format.
std::string LocalAmount(double price) {
    std::string text = engine::FormatArg(static_cast<float>(price)).ToString();
    const auto separator =
        engine::Engine::Current().GetSystem<engine::i18n::Localization>().CurrentCulture().DecimalSeparator();
    // Only the decimal point is swapped: 4.99 becomes "4,99" where the separator is a comma, and a
    // text without a point stays as it is.
    if (const auto dot = text.find('.'); dot != std::string::npos) text.replace(dot, 1, separator);
    return text;
}

}  // namespace

std::string SlackManager::GetPlatform() {
    return std::string(engine::Engine::Current().GetSystem<engine::device::DeviceInfo>().PlatformName());
}

std::string SlackManager::Truncate(std::string_view input, std::size_t maxLength) {
    if (input.empty()) return {};
    // Counted in characters, so a cut never splits one.
    std::size_t characters = 0;
    for (std::size_t i = 0; i < input.size(); ++i) {
        // In UTF-8 the bytes after a character's first one have the top bits 10 and are not
        // counted. "é" is C3 A9: C3 counts, A9 is skipped.
        if ((static_cast<unsigned char>(input[i]) & 0xC0) == 0x80) continue;
        // The cut is made only when a character beyond the limit begins. With a limit of 3, "abc"
        // stays whole and "abcd" becomes "abc...", so the dots come on top of the limit.
        if (characters == maxLength) return std::string(input.substr(0, i)) + "...";
        ++characters;
    }
    return std::string(input);
}

// {"items": {"coins": 2, "pack": "1"}} gives "coins: 2, pack: 1", in the order of the text. Input
// that is not JSON, or has no "items" object, gives an empty string.
std::string SlackManager::FormatPurchases(const std::string& userPurchases) {
    const auto document = nlohmann::ordered_json::parse(userPurchases, nullptr, false);
    if (document.is_discarded() || !document.is_object()) return {};
    const auto items = document.find("items");
    if (items == document.end() || !items->is_object()) return {};
    std::string text;
    for (const auto& [product, count] : items->items()) {
        if (!text.empty()) text += ", ";
        // Calling dump on a text would keep its quotes, so texts are taken out directly and only
        // other kinds are dumped.
        text += product + ": " + (count.is_string() ? count.get<std::string>() : count.dump());
    }
    return text;
}

std::string SlackManager::GetExceptionSlackJson(const std::string& condition, const std::string& stackTrace) {
    const auto common = CommonFields();
    if (!common) return {};
    const std::string emoji = ServiceSettings::Current().Get().reportEmoji;
    Json blocks = Json::array();
    // The space belongs to the emoji, so an unset emoji leaves no gap. A tester on version 1.2
    // gets "Client Exceptions (1.2) ---> TEST".
    blocks.push_back(
        Header((emoji.empty() ? "" : emoji + " ") +
               engine::Format("Client Exceptions ({0}){1}", common->version, common->testerMark)));
    blocks.push_back(common->player);
    blocks.push_back({{"type", "divider"}});
    blocks.push_back(Section("*Condition :* " + condition));
    blocks.push_back(Section("*StackTrace :* " + Truncate(stackTrace, StackTraceLength)));
    // By default dump throws on text that is not valid UTF-8. The replace handler puts a
    // substitute character there, so odd bytes in a stack trace do not lose the report. The -1
    // keeps the output on one line.
    return Json{{"blocks", blocks}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string SlackManager::GetPurchaseSlackJson(const engine::sdk::Product& product,
                                               const AnalyticsParameters& parameters) {
    const auto common = CommonFields();
    if (!common) return {};
    std::string purchases;
    // The purchase list is optional: with null parameters, or without a text under
    // "user_purchases", the message still goes out and its purchases line is empty.
    if (parameters.is_object()) {
        const auto counts = parameters.find("user_purchases");
        if (counts != parameters.end() && counts->is_string())
            purchases = FormatPurchases(counts->get<std::string>());
    }
    // The store's own id is preferred, and the general product id stands in when it is empty.
    const std::string storeId = product.definition.storeSpecificId.empty()
                                    ? product.definition.id
                                    : product.definition.storeSpecificId;
    Json blocks = Json::array();
    blocks.push_back(Header(engine::Format(":white_check_mark::money_mouth_face: Real Purchase ({0}){1}",
                                           common->version, common->testerMark)));
    blocks.push_back(common->player);
    blocks.push_back({{"type", "divider"}});
    blocks.push_back(Fields({"*Product :* " + storeId, "*Currency :* " + product.metadata.isoCurrencyCode,
                             "*Amount :* " + LocalAmount(product.metadata.localizedPrice)}));
    blocks.push_back(Section("*Purchases :* " + purchases));
    blocks.push_back(Section("*Transaction :* " + product.transactionID));
    return Json{{"blocks", blocks}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The texts are taken by value because a coroutine can outlive the caller's strings; references
// could dangle once it waits.
engine::Task<> SlackManager::SendExceptions(std::string condition, std::string stackTrace,
                                            engine::CancellationToken token) {
    std::string payload;
    try {
        payload = GetExceptionSlackJson(condition, stackTrace);
    } catch (const std::exception& e) {
        framework::Debugger::LogWarning(std::string("Slack Exceptions Failed: ") + e.what());
        co_return;
    }
    if (payload.empty()) co_return;
    auto& settings = ServiceSettings::Current();
    // An unset webhook is reported through SayUnset and ends the send normally, so a build without
    // one still runs.
    if (settings.Get().exceptionWebhook.empty()) {
        settings.SayUnset("Exception reports", "exceptionWebhook");
        co_return;
    }
    co_await Post(settings.Get().exceptionWebhook, std::move(payload), "Slack Exceptions Failed: ", token);
}

engine::Task<> SlackManager::SendPurchase(const engine::sdk::Product& product, AnalyticsParameters parameters,
                                          engine::CancellationToken token) {
    // The payload is made before the first wait, so the product need not outlive the call.
    std::string payload;
    try {
        payload = GetPurchaseSlackJson(product, parameters);
    } catch (const std::exception& e) {
        framework::Debugger::LogWarning(std::string("Slack Purchase Failed: ") + e.what());
        co_return;
    }
    if (payload.empty()) co_return;
    auto& settings = ServiceSettings::Current();
    if (settings.Get().purchaseWebhook.empty()) {
        settings.SayUnset("Purchase reports", "purchaseWebhook");
        co_return;
    }
    co_await Post(settings.Get().purchaseWebhook, std::move(payload), "Slack Purchase Failed: ", token);
}

// All arguments are by value, so they live in the coroutine for the whole request. The failure
// text is only a prefix that tells the two senders apart in the log.
engine::Task<> SlackManager::Post(std::string url, std::string payload, std::string failure,
                                  engine::CancellationToken token) {
    engine::device::HttpRequest request;
    request.method = engine::device::HttpMethod::Post;
    request.url = std::move(url);
    request.headers = {{"Content-Type", "application/json"}};
    request.body = std::move(payload);
    try {
        const engine::device::HttpResponse response =
            co_await engine::device::SendAsync(std::move(request), token);
        // A request can fail in two ways: a response without success is logged here, and a thrown
        // error is logged below with the same prefix. Cancellation is caught first and stays
        // silent, since it means the send was given up on purpose.
        if (!response.success) framework::Debugger::LogWarning(failure + response.error);
    } catch (const engine::OperationCanceled&) {
    } catch (const std::exception& e) {
        framework::Debugger::LogWarning(failure + e.what());
    }
}

}  // namespace game
