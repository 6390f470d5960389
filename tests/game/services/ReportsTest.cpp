/*
 * Tests the exception and purchase reports from the payload text to the request that arrives at a
 * loopback server. An exception given to the log is picked up by the ExceptionHandler, which
 * applies the player record, the config switch, the endpoint and the limits on repeats and rate
 * before it posts. Purchases go straight through SlackManager. Sending needs frames, so a test
 * pumps the engine first and then reads the server's requests or the log.
 */
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "engine/device/TestHttpServer.h"
#include "engine/i18n/Localization.h"
#include "engine/sdk/purchasing/Product.h"
#include "game/services/reports/ExceptionHandler.h"
#include "game/services/reports/SlackManager.h"

namespace game::testing {
namespace {

using nlohmann::json;

class ReportsTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        handler = engine::GameObject::Create("ExceptionHandler")->AddComponent<ExceptionHandler>();
    }
    // Both endpoints are replaced together, so leaving out the second argument clears the purchase
    // endpoint.
    void UseEndpoints(const std::string& exceptions, const std::string& purchases = {}) {
        DeploymentSettings deployment;
        deployment.exceptionWebhook = exceptions;
        deployment.purchaseWebhook = purchases;
        Settings().Set(deployment);
    }
    // Nothing is thrown here: the error is logged as an exception, which is where the handler
    // hears of it.
    void Throw(const std::string& message) { engine::Log::Exception(std::runtime_error(message)); }
    // Steps frames while the server works, until it has seen `count` requests.
    bool Received(std::size_t count) {
        return engine::testing::PumpUntil(
            *engine, [&] { return server.Requests().size() >= count; }, 3000);
    }
    std::vector<std::string> Conditions() {
        std::vector<std::string> texts;
        // Block 3 of an exception payload carries the condition, so this helper suits exception
        // reports and not purchases, whose block 3 holds the product fields.
        for (const auto& request : server.Requests())
            texts.push_back(json::parse(request.body)["blocks"][3]["text"]["text"]);
        return texts;
    }
    static engine::sdk::Product Purchase() {
        engine::sdk::Product product;
        product.definition.id = "coins_500";
        product.definition.storeSpecificId = "com.quadrelle.coins_500";
        product.metadata.localizedPrice = 4.99;
        product.metadata.isoCurrencyCode = "TRY";
        product.transactionID = "GPA.3301-0042";
        return product;
    }

    engine::testing::TestHttpServer server;
    ExceptionHandler* handler = nullptr;
};

TEST_F(ReportsTest, TheExceptionPayloadParsesBackWhateverTheMessageHolds) {
    // The message holds quotes, a backslash, a newline and a tab, each of which has to be escaped
    // in JSON. An unescaped one would make the parse below throw or change the text that comes
    // back.
    const std::string condition = "He said \"no\" \\ then\nleft\ttabbed";
    // One character more than the 300 that are kept, so the stack trace is cut and gets its dots.
    const std::string stack(301, 's');
    const json payload = json::parse(SlackManager::GetExceptionSlackJson(condition, stack));
    const json& blocks = payload["blocks"];
    ASSERT_EQ(blocks.size(), 5u);
    // The version macro has to be a string literal, because it is joined to the texts beside it at
    // compile time.
    EXPECT_EQ(blocks[0]["text"]["text"], ":rotating_light: Client Exceptions (" QUADRELLE_VERSION ")");
    const json& fields = blocks[1]["fields"];
    ASSERT_EQ(fields.size(), 5u);
    EXPECT_EQ(fields[0]["text"], "*ID :* " + player.deviceId);
    EXPECT_EQ(fields[1]["text"], "*BB_ID :* " + player.bbId);
    EXPECT_EQ(fields[2]["text"], "*Platform :* Android");
    EXPECT_EQ(fields[3]["text"], "*Level :* 12");
    EXPECT_EQ(fields[4]["text"], "*Days :* 4");
    EXPECT_EQ(blocks[2]["type"], "divider");
    EXPECT_EQ(blocks[3]["text"]["text"], "*Condition :* " + condition);
    EXPECT_EQ(blocks[4]["text"]["text"], "*StackTrace :* " + std::string(300, 's') + "...");
}

TEST_F(ReportsTest, TruncateKeepsAtMostTheLimitOfCharacters) {
    struct Row {
        const char* name;
        std::string input;
        std::string expected;
    };
    // The dots come on top of the limit, so a cut text is 303 characters long. The last row has 6
    // + 297 = 303 characters but 309 bytes in UTF-8. Counting characters keeps 294 of the x's,
    // where a cut at 300 bytes would keep 288.
    const Row rows[] = {
        {"empty", "", ""},
        {"exactly 300", std::string(300, 'x'), std::string(300, 'x')},
        {"301", std::string(301, 'x'), std::string(300, 'x') + "..."},
        {"multi-byte characters count once", "çğüşöı" + std::string(297, 'x'),
         "çğüşöı" + std::string(294, 'x') + "..."},
    };
    for (const Row& row : rows) EXPECT_EQ(SlackManager::Truncate(row.input, 300), row.expected) << row.name;
}

TEST_F(ReportsTest, ThePurchasePayloadListsTheCountsAndTheTesterMark) {
    player.tester = true;
    // The culture is set before the payload is built, because the amount is written in its number
    // format: 4.99 becomes "4,99".
    engine->GetSystem<engine::i18n::Localization>().SetCulture(engine::i18n::Culture::FromName("tr-TR"));
    // The purchase counts arrive as JSON inside a text value, so they are parsed separately from
    // the payload that carries them.
    const json payload = json::parse(SlackManager::GetPurchaseSlackJson(
        Purchase(), {{"place", "Store"}, {"user_purchases", R"({"items": {"a": 1, "b": 3}})"}}));
    const json& blocks = payload["blocks"];
    ASSERT_EQ(blocks.size(), 6u);
    EXPECT_EQ(blocks[0]["text"]["text"],
              ":white_check_mark::money_mouth_face: Real Purchase (" QUADRELLE_VERSION ") ---> TEST");
    EXPECT_EQ(blocks[3]["fields"][0]["text"], "*Product :* com.quadrelle.coins_500");
    EXPECT_EQ(blocks[3]["fields"][1]["text"], "*Currency :* TRY");
    EXPECT_EQ(blocks[3]["fields"][2]["text"], "*Amount :* 4,99") << "in the player's number format";
    EXPECT_EQ(blocks[4]["text"]["text"], "*Purchases :* a: 1, b: 3");
    EXPECT_EQ(blocks[5]["text"]["text"], "*Transaction :* GPA.3301-0042");

    struct Row {
        const char* name;
        std::string counts;
        std::string text;
    };
    // Counts without "items" and counts that do not parse both give an empty text, so bad purchase
    // data does not stop the report of a purchase.
    const Row rows[] = {{"two products", R"({"items": {"a": 1, "b": 3}})", "a: 1, b: 3"},
                        {"no items", R"({"other": 1})", ""},
                        {"unreadable", "{items", ""}};
    for (const Row& row : rows) EXPECT_EQ(SlackManager::FormatPurchases(row.counts), row.text) << row.name;
    // Without any counts the block stays in its place with an empty list, so the blocks after it
    // keep their positions.
    const json without = json::parse(SlackManager::GetPurchaseSlackJson(Purchase(), {{"place", "Store"}}));
    EXPECT_EQ(without["blocks"][4]["text"]["text"], "*Purchases :* ");
}

TEST_F(ReportsTest, NothingIsSentWithoutARecordTheSwitchOrAnEndpoint) {
    struct Row {
        const char* name;
        bool record;
        int handlerSwitch;
        bool endpoint;
    };
    // Each row spoils one condition and leaves the other two fulfilled. A switch of 2 is refused
    // like 0: it has to be exactly 1.
    const Row rows[] = {
        {"no record", false, 1, true},
        {"switch 0", true, 0, true},
        {"switch 2", true, 2, true},
        {"no endpoint", true, 1, false},
    };
    int n = 0;
    for (const Row& row : rows) {
        hasRecord = row.record;
        SetConfig("is_exception_handler", row.handlerSwitch);
        UseEndpoints(row.endpoint ? server.Url("/ok") : "");
        // The number makes each message new, from "boom 1" to "boom 4". With one text for all the
        // rows, the rule against repeats could explain the silence.
        Throw(std::string("boom ") + std::to_string(++n));
        // The condition is never true, so the engine runs for the whole wait and a report sent by
        // mistake has time to arrive.
        engine::testing::PumpUntil(
            *engine, [] { return false; }, 100);
        EXPECT_TRUE(server.Requests().empty()) << row.name;
    }
    EXPECT_TRUE(Logged(engine::LogType::Warning, "Exception reports: off, \"exceptionWebhook\" is not set"));
    engine::Log::Warning("a warning is never reported");
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(ReportsTest, AnExceptionIsPostedToTheEndpointAndAFailureIsAWarning) {
    UseEndpoints(server.Url("/ok"));
    Throw("the board lost a word");
    // Stops the test when nothing arrives, since the next line reads the first request.
    ASSERT_TRUE(Received(1));
    const auto request = server.Requests()[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/ok");
    EXPECT_EQ(request.headers.at("content-type"), "application/json");
    EXPECT_NE(json::parse(request.body)["blocks"][3]["text"]["text"].get<std::string>().find(
                  "the board lost a word"),
              std::string::npos);
    EXPECT_FALSE(Logged(engine::LogType::Warning, "Slack Exceptions Failed"));

    UseEndpoints(server.Url("/status/500"));
    Throw("a second one");
    ASSERT_TRUE(Received(2));
    // The server has seen the request before the client has dealt with the answer, so the warning
    // needs further frames after Received.
    engine::testing::PumpUntil(
        *engine, [this] { return Logged(engine::LogType::Warning, "Slack Exceptions Failed: "); });
    EXPECT_TRUE(Logged(engine::LogType::Warning, "Slack Exceptions Failed: "));
    EXPECT_FALSE(Logged(engine::LogType::Warning, server.Url("/status/500")))
        << "the endpoint is never logged";
}

TEST_F(ReportsTest, RepeatsGoOnceAndReportsAreCappedPerMinute) {
    UseEndpoints(server.Url("/ok"));
    Throw("same");
    Throw("same");
    // With "same" counted once, this makes seven different messages. The cap must not be higher
    // than that, or Received would wait for reports that are not coming.
    for (int i = 0; i < 6; ++i) Throw("distinct " + std::to_string(i));
    ASSERT_TRUE(Received(ExceptionHandler::MaxReportsPerMinute));
    engine::testing::PumpUntil(
        *engine, [] { return false; }, 100);
    EXPECT_EQ(server.Requests().size(), ExceptionHandler::MaxReportsPerMinute);
    EXPECT_EQ(handler->ReportCount(), ExceptionHandler::MaxReportsPerMinute);

    // A minute makes room for new reports but does not forget old messages: the "same" thrown next
    // stays unsent, and only the new text adds a request.
    StepSeconds(60);
    Throw("same");
    Throw("a minute later");
    ASSERT_TRUE(Received(ExceptionHandler::MaxReportsPerMinute + 1));
    engine::testing::PumpUntil(
        *engine, [] { return false; }, 100);
    const auto conditions = Conditions();
    EXPECT_EQ(std::count(conditions.begin(), conditions.end(), "*Condition :* same"), 1);
    EXPECT_EQ(conditions.back(), "*Condition :* a minute later");
}

TEST_F(ReportsTest, APurchaseReportIsPostedToItsOwnEndpoint) {
    // The exception endpoint is one that answers with an error, so a purchase sent there by
    // mistake would show in the path and in a warning.
    UseEndpoints(server.Url("/status/500"), server.Url("/ok"));
    engine::Task<> task =
        SlackManager::SendPurchase(Purchase(), {{"user_purchases", R"({"items": {"coins_500": 2}})"}});
    ASSERT_TRUE(Received(1));
    // The task is run to its end before the log is checked, because a failure can be logged after
    // the request has arrived.
    engine::testing::PumpUntil(*engine, [&] { return task.IsDone(); });
    EXPECT_EQ(server.Requests()[0].path, "/ok");
    EXPECT_EQ(json::parse(server.Requests()[0].body)["blocks"][4]["text"]["text"],
              "*Purchases :* coins_500: 2");
    EXPECT_FALSE(Logged(engine::LogType::Warning, "Slack Purchase Failed"));
}

}  // namespace
}  // namespace game::testing
