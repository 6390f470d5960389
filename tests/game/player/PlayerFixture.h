/*
 * Sets up the world that the player tests run in and records what the player code sends out. SetUp
 * fixes the clock and the time zone, fills both config tables, then creates the UserManager and
 * subscribes a MessageLog. A test changes the user through the manager, steps a frame so that the
 * bus delivers, and compares the text lines in order. Saved records are read back from the device
 * store, and analytics events from the SDK recorder, so checks cover what left the player code as
 * well as its values in memory.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "engine/scene/GameObject.h"
#include "engine/sdk/common/SdkRecorder.h"
#include "engine/util/LocalTimeZone.h"
#include "engine/util/WallClock.h"
#include "framework/aggregator/ISubscriber.h"
#include "framework/aggregator/SubscriberService.h"
#include "game/clock/TimerController.h"
#include "game/config/RemoteConfig.h"
#include "game/player/User.h"
#include "game/player/UserManager.h"
#include "game/player/UserMessages.h"
#include "game/startup/DeviceStore.h"
#include "game/startup/GameFixture.h"

namespace game_test {

// Every value-change message the bus delivered, as "coin -30", "no_ads true".
class MessageLog
    : public framework::Receives<game::UserCoinSubscriberMessage, game::UserHintSubscriberMessage,
                                 game::UserConnectSubscriberMessage, game::UserPassSubscriberMessage,
                                 game::UserLifeSubscriberMessage, game::UserMagnifierPointSubscriberMessage,
                                 game::UserNoAdsSubscriberMessage> {
public:
    std::vector<std::string> lines;

    void OnReceiveMessage(const game::UserCoinSubscriberMessage& m) override { Add("coin", m.Value); }
    void OnReceiveMessage(const game::UserHintSubscriberMessage& m) override { Add("hint", m.Value); }
    void OnReceiveMessage(const game::UserConnectSubscriberMessage& m) override { Add("connect", m.Value); }
    void OnReceiveMessage(const game::UserPassSubscriberMessage& m) override { Add("pass", m.Value); }
    void OnReceiveMessage(const game::UserLifeSubscriberMessage& m) override { Add("life", m.Value); }
    void OnReceiveMessage(const game::UserMagnifierPointSubscriberMessage& m) override {
        Add("magPt", m.Value);
    }
    void OnReceiveMessage(const game::UserNoAdsSubscriberMessage& m) override {
        // This message carries a state and not an amount, so it is written as a word and does not
        // go through Add.
        lines.push_back(std::string("no_ads ") + (m.Value ? "true" : "false"));
    }

private:
    // A loss keeps its minus sign and a gain has no plus: going from 5 coins to 2 is "coin -3",
    // and from 3 hints to 10 is "hint 7".
    void Add(const char* name, int value) {
        lines.push_back(std::string(name) + " " + std::to_string(value));
    }
};

// A live UserManager over a real store on a game clock fixed at Now, with five lives at most,
// Link and Hint three each, Skip one, and the bus's messages written down.
class PlayerFixture : public GameFixture {
public:
    static inline const engine::DateTime Now{2026, 3, 5, 10, 0, 0, engine::DateTimeKind::Utc};

    void SetUp() override {
        GameFixture::SetUp();
        engine::WallClock::Set(Now);
        // With a zero offset local midnight and UTC midnight are the same instant, so date checks
        // do not depend on the zone of the machine.
        engine::LocalTimeZone::SetFixedOffset(engine::TimeSpan());
        // The starting values and the life limit are in this table, the refill and magnifier rules
        // in the next one. A test that replaces one leaves the other in force.
        game::RemoteConfig::SetInitialData(
            std::make_shared<game::RemoteConfig::IntMap>(game::RemoteConfig::IntMap{
                {"coin", 5}, {"hint", 3}, {"connect", 3}, {"pass", 1}, {"max_life", 5}}));
        game::RemoteConfig::SetGameConfig(std::make_shared<game::RemoteConfig::IntMap>(
            game::RemoteConfig::IntMap{{"next_life_seconds", 1800},
                                       {"magnifier_unlock_level", 20},
                                       {"magnifier_required_points", 5}}));
        game::TimerController::Instance()->Initialize(Now);
        manager = engine::GameObject::Create("UserManager")->AddComponent<game::UserManager>();
        messages = std::make_shared<MessageLog>();
        framework::SubscriberService::Subscribe(messages);
    }

    // A new record with the fixture's starting values; the messages of its making are dropped.
    game::User& FreshUser() {
        manager->Init("");
        // The starting values reach the log only when a frame runs. Clearing before that step
        // would let them appear among the test's own messages.
        engine->StepFrames(1);
        messages->lines.clear();
        return *manager->user;
    }
    std::string Saved() const { return game::DeviceStore::Keys().GetString("user"); }
    // The ordered JSON type keeps keys as they were written; the plain one would sort them and
    // hide the record's own order.
    nlohmann::ordered_json SavedJson() const { return engine::Json::Parse(Saved()); }
    // Delivers what the bus holds.
    std::vector<std::string> Delivered() {
        // Lines add up until someone clears them, so a second call returns the earlier messages
        // too.
        engine->StepFrames(1);
        return messages->lines;
    }

    // The analytics events sent to the cloud backend, in order, with their parameters.
    std::vector<nlohmann::json> Events() const {
        std::vector<nlohmann::json> events;
        for (const auto& call : engine->GetSystem<engine::sdk::SdkRecorder>().Calls("analytics", "LogEvent"))
            events.push_back(call["request"]);
        return events;
    }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& event : Events()) names.push_back(event["name"]);
        return names;
    }
    // Later matches overwrite earlier ones, so the last event wins. With no match the result is a
    // null JSON value, and looking up a parameter in it gives null, which fails a comparison
    // without throwing.
    nlohmann::json LastEvent(const std::string& name) const {
        nlohmann::json found;
        for (const auto& event : Events()) {
            if (event["name"] == name) found = event["parameters"];
        }
        return found;
    }

    game::UserManager* manager = nullptr;
    std::shared_ptr<MessageLog> messages;
};

}  // namespace game_test
