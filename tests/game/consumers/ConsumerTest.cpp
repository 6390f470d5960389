/*
 * Runs the payment consumers against a player from the fixture and checks what a payment takes,
 * what it reports and when it is saved. Make builds a consumer, Execute pays with it, and the
 * tests then read the user, the event log, the delivered messages and the stored text. That state
 * is shared through the fixture, so the payment table takes a fresh user for each row and looks
 * only at what the row itself added. The remaining tests cover the event's properties, a callback
 * that throws, the calls made after a failed payment, change notices, texts and the JSON form.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "game/consumers/CoinConsumer.h"
#include "game/consumers/ConnectConsumer.h"
#include "game/consumers/FreeConsumer.h"
#include "game/consumers/HintConsumer.h"
#include "game/consumers/LifeConsumer.h"
#include "game/consumers/MagnifierConsumer.h"
#include "game/consumers/PassConsumer.h"
#include "game/consumers/RewardedVideosConsumer.h"
#include "game/player/PlayerFixture.h"

namespace game_test {
namespace {

using game::Consumer;
using game::User;

// Returns the base pointer so that one table can hold different kinds of consumer. The fixed
// Reason is what later tests look for in the events.
template <class T>
std::shared_ptr<Consumer> Make(int amount) {
    auto consumer = std::make_shared<T>();
    consumer->SetAmount(amount);
    consumer->Reason = "keep_playing";
    return consumer;
}

// One payment and its expected traces. A null arrange leaves the fresh user as it is, and a null
// check skips the look at the resource. The paid flag decides which callback must run and whether
// a save is expected.
struct PaymentRow {
    const char* name;
    std::shared_ptr<Consumer> consumer;
    std::function<void(User&)> arrange;
    bool paid;
    std::vector<std::string> events;
    std::vector<std::string> messages;
    std::function<void(const User&)> check;
};

class ConsumerTest : public PlayerFixture {};

TEST_F(ConsumerTest, EachKindPaysFromItsResourceReportsAndSavesBeforeTheSuccessCallback) {
    // Rows without an arrange step rely on what a fresh user holds: 3 hints, 3 links, 5 lives and
    // 5 coins. Two links of 3 therefore leave 1, and the free row finds its 5 coins untouched.
    const PaymentRow rows[] = {
        {"30 coins of 30",
         Make<game::CoinConsumer>(30),
         [](User& u) { u.SetCoin(30); },
         true,
         {"sink"},
         {"coin -30"},
         [](const User& u) { EXPECT_EQ(u.Coin(), 0); }},
        {"31 coins of 30",
         Make<game::CoinConsumer>(31),
         [](User& u) { u.SetCoin(30); },
         false,
         {},
         {},
         [](const User& u) { EXPECT_EQ(u.Coin(), 30); }},
        {"a price of 0 with no coins still fails",
         Make<game::CoinConsumer>(0),
         [](User& u) { u.SetCoin(0); },
         false,
         {},
         {},
         nullptr},
        {"one hint of 3",
         Make<game::HintConsumer>(1),
         nullptr,
         true,
         {"sink"},
         {"hint -1"},
         [](const User& u) { EXPECT_EQ(u.Hint(), 2); }},
        {"two links of 3",
         Make<game::ConnectConsumer>(2),
         nullptr,
         true,
         {"sink"},
         {"connect -2"},
         [](const User& u) { EXPECT_EQ(u.Connect(), 1); }},
        {"a skip with none left",
         Make<game::PassConsumer>(1),
         [](User& u) { u.SetPass(0); },
         false,
         {},
         {},
         nullptr},
        {"a life of 5 restarts the refill",
         Make<game::LifeConsumer>(1),
         nullptr,
         true,
         {"sink"},
         {"life -1"},
         [](const User& u) {
             EXPECT_EQ(u.Life(), 4);
             // The spend stamps the timer's time, and the exact comparison needs Now() to give the
             // same value here as it did inside Execute.
             EXPECT_EQ(u.life_spent_at, game::TimerController::Now());
         }},
        {"the last life, then out of lives",
         Make<game::LifeConsumer>(1),
         [](User& u) { u.SetLife(1); },
         true,
         {"sink", "out_of_lives"},
         {"life -1"},
         [](const User& u) { EXPECT_EQ(u.Life(), 0); }},
        {"the magnifier at its threshold empties whatever the amount",
         Make<game::MagnifierConsumer>(1),
         [](User& u) {
             // The level is set on the class, not on this user, and it has to be set because the
             // points needed go with it. At level 20 a total of 5 is enough, and all 5 are taken
             // although the consumer's amount is 1.
             User::SetLevel(20);
             u.SetMagnifierPoint(5);
         },
         true,
         {"sink"},
         {"magPt -5"},
         [](const User& u) { EXPECT_EQ(u.MagnifierPoint(), 0); }},
        {"the magnifier below its threshold",
         Make<game::MagnifierConsumer>(1),
         [](User& u) {
             // Same level, one point short: 4 would cover the amount of 1, but the threshold
             // decides, so the payment fails.
             User::SetLevel(20);
             u.SetMagnifierPoint(4);
         },
         false,
         {},
         {},
         nullptr},
        {"free",
         Make<game::FreeConsumer>(0),
         nullptr,
         true,
         {},
         {},
         [](const User& u) { EXPECT_EQ(u.Coin(), 5); }},
        {"a rewarded ad with no ad manager",
         Make<game::RewardedVideosConsumer>(0),
         nullptr,
         false,
         {},
         {},
         nullptr},
    };
    for (const PaymentRow& row : rows) {
        // A new user for every row, so that coins or lives spent by one row can't decide the next.
        User& user = FreshUser();
        if (row.arrange) row.arrange(user);
        // The frame comes before the clearing so that messages raised while arranging are out of
        // the way, and Delivered() below holds just those of the payment.
        engine->StepFrames(1);
        messages->lines.clear();
        // The event log keeps growing over the rows, so its length is noted here and the
        // comparison starts from that point.
        const std::size_t eventsBefore = Events().size();
        // A marker written over the stored player, after arranging. As long as it can be read
        // back, nothing has saved since.
        store->Device().SetString("user", "unsaved");

        int successes = 0, failures = 0;
        bool savedBeforeSuccess = false;
        row.consumer->Execute(
            [&](bool paid) {
                EXPECT_TRUE(paid) << row.name;
                ++successes;
                // Read inside the callback because the order matters: a save made after the
                // callback would look the same once Execute has returned.
                savedBeforeSuccess = Saved() != "unsaved";
            },
            [&] { ++failures; });

        EXPECT_EQ(successes, row.paid ? 1 : 0) << row.name;
        EXPECT_EQ(failures, row.paid ? 0 : 1) << row.name;
        EXPECT_EQ(savedBeforeSuccess, row.paid) << row.name;
        // For a failed payment savedBeforeSuccess is false simply because the success callback
        // didn't run, so the marker is checked again here to show that no save took place at all.
        if (!row.paid) {
            EXPECT_EQ(Saved(), "unsaved") << row.name;
        }
        if (row.check) row.check(user);
        std::vector<std::string> events;
        const auto all = Events();
        // Copies the names past the noted length. With 4 events before the last-life row, entries
        // 4 and 5 are taken: sink, then out_of_lives.
        for (std::size_t i = eventsBefore; i < all.size(); ++i) events.push_back(all[i]["name"]);
        EXPECT_EQ(events, row.events) << row.name;
        EXPECT_EQ(Delivered(), row.messages) << row.name;
    }
}

// The caller's props end up beside type, amount and reason at the top level of the event, not in
// an object of their own.
TEST_F(ConsumerTest, TheSinkCarriesTheCallersPropsWithTypeAmountAndReason) {
    FreshUser().SetCoin(100);
    auto consumer = Make<game::CoinConsumer>(30);
    consumer->Props()["level"] = 7;
    // Execute accepts a null success callback; the payment still goes through and is reported.
    consumer->Execute(nullptr);
    const auto sink = LastEvent("sink");
    EXPECT_EQ(sink["type"], "coin");
    EXPECT_EQ(sink["amount"], 30);
    EXPECT_EQ(sink["reason"], "keep_playing");
    EXPECT_EQ(sink["level"], 7);

    auto life = Make<game::LifeConsumer>(1);
    life->Execute(nullptr);
    EXPECT_EQ(LastEvent("sink")["type"], "life");
}

// The exception passes through Execute to the caller. Since the save comes before the callback, 30
// - 10 = 20 coins stand both in the live user and in the store.
TEST_F(ConsumerTest, AThrowingSuccessCallbackStillLeavesThePaymentSaved) {
    FreshUser().SetCoin(30);
    auto consumer = Make<game::CoinConsumer>(10);
    EXPECT_THROW(consumer->Execute([](bool) { throw std::runtime_error("the screen went away"); }),
                 std::runtime_error);
    EXPECT_EQ(manager->user->Coin(), 20);
    EXPECT_EQ(SavedJson()["coin"], 20);
}

// GetPopup is called here for its side effect: it returns null in this setting, yet it logs the
// event for what ran out, with the consumer's reason.
TEST_F(ConsumerTest, TheFailurePopupsReportWhatRanOut) {
    FreshUser();
    auto coins = Make<game::CoinConsumer>(10);
    EXPECT_EQ(coins->GetPopup(), nullptr);
    EXPECT_EQ(LastEvent("out_of_coins")["reason"], "keep_playing");
    auto lives = Make<game::LifeConsumer>(1);
    EXPECT_EQ(lives->GetPopup(), nullptr);
    EXPECT_EQ(LastEvent("out_of_lives")["reason"], "keep_playing");
}

TEST_F(ConsumerTest, AnEqualAmountRaisesNoChange) {
    auto consumer = Make<game::HintConsumer>(3);
    std::vector<int> changes;
    // Subscribed after Make has already set 3, so the list starts empty. Setting 3 again adds
    // nothing, and 40 adds one entry holding the new amount.
    consumer->AmountChanged.Subscribe([&](int amount) { changes.push_back(amount); });
    consumer->SetAmount(3);
    consumer->SetAmount(40);
    EXPECT_EQ(changes, std::vector<int>{40});
}

TEST_F(ConsumerTest, TheNamesAndAmountTexts) {
    struct Row {
        std::shared_ptr<Consumer> consumer;
        const char* name;
        const char* amount;
    };
    // The free and the rewarded consumer show a word whatever their amount; the others show an x
    // and the number.
    const Row rows[] = {
        {Make<game::FreeConsumer>(0), "free", "Claim"},
        {Make<game::CoinConsumer>(30), "coin", "x30"},
        {Make<game::PassConsumer>(1), "pass", "x1"},
        {Make<game::ConnectConsumer>(2), "connect", "x2"},
        {Make<game::HintConsumer>(3), "hint", "x3"},
        {Make<game::LifeConsumer>(1), "life", "x1"},
        {Make<game::RewardedVideosConsumer>(0), "rewardedvideos", "Free"},
        {Make<game::MagnifierConsumer>(5), "magnifier", "x5"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.consumer->Name(), row.name);
        EXPECT_EQ(row.consumer->GetFormatedAmount(), row.amount) << row.name;
    }
}

TEST_F(ConsumerTest, JsonReadsTypeInAnyCaseAndWritesItsOwnFormBack) {
    FreshUser();
    struct Row {
        const char* text;
        game::ConsumerType type;
    };
    // The type key is found as type, TYPE or Type, a key the consumer doesn't know is passed over,
    // and keys that are absent don't stop the read.
    const Row rows[] = {
        {R"({"type": 3, "A": 2, "Pl": "store", "Re": "pack"})", game::ConsumerType::Hint},
        {R"({"TYPE": -1, "A": 0})", game::ConsumerType::Free},
        {R"({"Type": 6, "A": 5, "extra": true})", game::ConsumerType::Magnifier},
        {R"({"type": 42, "A": 9})", game::ConsumerType::Coin},  // an unknown number reads as a coin price
    };
    for (const Row& row : rows) {
        std::shared_ptr<Consumer> read;
        // The reader chooses the concrete class from the type number and puts the new object into
        // the empty pointer.
        engine::json::Reader::Read(engine::Json::Parse(row.text), read);
        ASSERT_TRUE(read) << row.text;
        EXPECT_EQ(read->Type(), row.type) << row.text;
        const auto written = engine::json::Writer::Write(read, engine::json::Style::Default);
        std::vector<std::string> keys;
        for (const auto& [key, value] : written.items()) keys.push_back(key);
        // The order counts as well as the names. Five keys are written even where the text had
        // just a type and one more.
        EXPECT_EQ(keys, (std::vector<std::string>{"Type", "Value", "A", "Pl", "Re"})) << row.text;
        std::shared_ptr<Consumer> again;
        // Reads the written form back to show that nothing is lost. The row with 42 comes out as a
        // coin consumer and stays one on the second read.
        engine::json::Reader::Read(written, again);
        ASSERT_TRUE(again) << row.text;
        EXPECT_EQ(again->Type(), row.type);
        EXPECT_EQ(again->Amount(), read->Amount());
        EXPECT_EQ(again->Place, read->Place);
    }
    // The consumer's own amount is 2 while the fresh user has 3 hints, so the 3 expected for Value
    // can't have come from the amount.
    const auto hint = engine::json::Writer::Write(std::shared_ptr<Consumer>(Make<game::HintConsumer>(2)),
                                                  engine::json::Style::Default);
    EXPECT_EQ(hint["Value"], 3) << "the player's count when written";
    EXPECT_EQ(hint["Re"], "keep_playing");

    // Without a type there is no class to choose, so the pointer stays empty and no default kind
    // is made.
    std::shared_ptr<Consumer> none;
    engine::json::Reader::Read(engine::Json::Parse(R"({"A": 3})"), none);
    EXPECT_FALSE(none) << "no type, no consumer";
}

}  // namespace
}  // namespace game_test
