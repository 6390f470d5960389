/*
 * Sets up a currency challenge event together with a player who can be paid, and gives tests short
 * ways to drive and inspect both. SetUp and Restart both end in UsePlayer, which builds the player
 * from the saved record; Make then schedules, reads, initialises and begins the event "E". Coins
 * looks at the live player, while SavedCoins and SavedEntries look at the stored data, so a test
 * can compare the two.
 */
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/scene/GameObject.h"
#include "framework/aggregator/SubscriberService.h"
#include "game/events/EventTypeDataJsonConverter.h"
#include "game/events/currency/CurrencyChallengeBoardGameEvent.h"
#include "game/events/currency/CurrencyChallengeEventData.h"
#include "game/player/UserManager.h"
#include "game/player/UserMessages.h"
#include "game/startup/DeviceStore.h"
#include "tests/game/events/EventsFixture.h"

namespace currency_testing {

using game::CurrencyChallengeBoardGameEvent;

// A currency challenge "E" over the real kind table, a player record in the same store as the
// saved events, so one transaction covers both.
class CurrencyChallengeFixture : public events_testing::EventsFixture {
protected:
    // Coin missions of 100 (index 0, 1) and a VIP one (2), each paying 10 * (index + 1) coins.
    static constexpr const char* Board = R"({"type": 0, "Pr": "cc_pass", "Dsc": 40, "DscT": "40% off", "Ms": [
        {"type": 3, "Co": 100, "Rw": {"type": 0, "A": 10}},
        {"type": 3, "Co": 100, "Rw": {"type": 0, "A": 20}},
        {"type": 3, "Co": 100, "VIP": true, "Rw": {"type": 0, "A": 30}}]})";

    void SetUp() override {
        EventsFixture::SetUp();
        UsePlayer();
    }
    void UsePlayer() {
        game::DeviceStore::Install(store);
        game::EventTypeDataJsonConverter::SetReader(0, [](const engine::json::Value& value) {
            return game::EventTypeDataJsonConverter::Family().Read(value);
        });
        // Null on the first call, and also after a test has destroyed the player itself.
        if (users) engine::Destroy(&users->GetGameObject());
        users = engine::GameObject::Create("UserManager")->AddComponent<game::UserManager>();
        users->Init(game::DeviceStore::Keys().GetString("user"));
    }
    // As after a kill: every holder fresh over the same store.
    void Restart() {
        // The app restarts first, so that the new player is read from the record that outlived it.
        RestartApp();
        UsePlayer();
    }

    // Scheduled and read, not yet initialised.
    static std::shared_ptr<CurrencyChallengeBoardGameEvent> Read(const std::string& state, const std::string& board) {
        Definition definition;
        definition.state = state;
        definition.eventData = board;
        Schedule({definition});
        return std::dynamic_pointer_cast<CurrencyChallengeBoardGameEvent>(
            std::shared_ptr<game::GameEvent>(game::PlayerData::Events().GetGameEvent("E")));
    }
    // Returns null if the event cannot be read as a currency challenge; an exception from
    // Initialize passes through to the test. With begin false the missions are not started.
    std::shared_ptr<CurrencyChallengeBoardGameEvent> Make(const std::string& state = R"({"Progress": 0})",
                                                          const std::string& board = Board,
                                                          bool begin = true) {
        auto event = Read(state, board);
        if (!event) return nullptr;
        event->Initialize("E", nullptr, nullptr);
        if (begin) event->Begin();
        return event;
    }
    void SpendCoins(int amount) {
        // The message carries the change in coins, so spending 120 is sent as -120. The player's
        // own balance is not changed here.
        framework::SubscriberService::Publish(game::UserCoinSubscriberMessage{-amount});
        Frames(2);
    }
    void AfterTheEnd() { SetNow(engine::DateTime(2026, 3, 11, 12, 0, 0, engine::DateTimeKind::Utc)); }

    int Coins() const { return users->user->Coin(); }
    int SavedCoins() const {
        const std::string text = game::DeviceStore::Keys().GetString("user");
        // A missing record or a record without "coin" counts as 0.
        return text.empty() ? 0 : nlohmann::json::parse(text).value("coin", 0);
    }
    // The saved mission entries as "progress/state" texts.
    static std::vector<std::string> SavedEntries() {
        std::vector<std::string> entries;
        const auto stored = Stored();
        if (!stored) return entries;
        const auto list = stored->GetDataList("Ms", false);
        if (!list) return entries;
        for (const auto& entry : *list) {
            // An entry with Pr 100 and Rw 0 becomes "100/0". A missing number shows as -9, which
            // cannot be mistaken for the open state -1.
            entries.push_back(entry ? std::to_string(entry->GetInt("Pr").value_or(-9)) + "/" +
                                          std::to_string(entry->GetInt("Rw").value_or(-9))
                                    : "null");
        }
        return entries;
    }

    // Points to a component on the game object made in UsePlayer. A test that destroys that object
    // must set this to null, or the next UsePlayer would go through a dead pointer.
    game::UserManager* users = nullptr;
};

}  // namespace currency_testing
