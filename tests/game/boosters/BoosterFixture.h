/*
 * Sets up a device store, a remote config, a canvas and a player on top of the ad fixture, then
 * lets tests operate the booster buttons and read back the effects. Build creates the row and
 * counts executed uses, Open installs a recording callback on one button, and Tap delivers a click
 * to it. The callback and the counter share one record per button, found by the button's address.
 * Events and warnings are read from the calls and log lines collected by the base fixture.
 */
#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/input/PointerEventData.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/boosters/BoosterButton.h"
#include "game/boosters/MagnifierBoosterButton.h"
#include "game/collectors/Collector.h"
#include "game/config/RemoteConfig.h"
#include "game/player/User.h"
#include "game/player/UserManager.h"
#include "game/scenes/BoosterRow.h"
#include "game/startup/DeviceStore.h"
#include "game/theme/ThemeManager.h"
#include "tests/game/services/AdsFixture.h"

namespace game::testing {

// The booster row on a canvas over a live player record, the ad stand-in and a level controller
// that writes down what each button asked and answers what the test says.
class BoosterFixture : public AdsFixture {
protected:
    // One controller callback: every "activate" flag it was asked with, and its answer.
    struct Booster {
        std::vector<bool> asked;
        // By default a use is applied and not free, so a tap on an open button with stock is
        // charged unless the test changes this.
        BoosterButton::Result answer{true, false};
        // Raised by the Executed listener added in Build, not by the controller callback, so the
        // two can be checked against each other.
        int executed = 0;
    };

    void SetUp() override {
        // The base goes first because the store's path below is taken from its data directory.
        AdsFixture::SetUp();
        store = std::make_shared<engine::KeyValueStore>(data->path / "store.sqlite3");
        DeviceStore::Install(store);
        ThemeManager::UseStore(store);
        RemoteConfig::SetGameConfig(std::make_shared<RemoteConfig::IntMap>(
            RemoteConfig::IntMap{{"magnifier_unlock_level", 20}, {"magnifier_required_points", 5}}));
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        canvas->AddComponent<engine::ui::CanvasScaler>()->SetReferenceResolution({1080, 1920});
        auto* users = engine::GameObject::Create("UserManager")->AddComponent<UserManager>();
        users->user = std::make_shared<User>();
        // A plain pointer: the UserManager's shared pointer owns the record, and the next SetUp
        // replaces both.
        user = users->user.get();
        User::SetLevel(20);
    }
    // The button records are not cleared here, so a test that restarts the fixture midway has to
    // clear them itself.
    void TearDown() override {
        AdsFixture::TearDown();
        store.reset();
    }

    // The row, started.
    void Build() {
        row = BuildBoosterRow(canvas);
        for (BoosterButton* button : Buttons())
            button->Executed.Subscribe([this](BoosterButton& used) { ++Of(used).executed; });
        engine->StepFrames(1);
    }
    std::vector<BoosterButton*> Buttons() const { return {row.hint, row.pass, row.magnifier, row.connect}; }
    // Creates a default record on first use. References to it stay valid while others are added,
    // since map entries do not move.
    Booster& Of(BoosterButton& button) { return boosters[&button]; }

    // What the level controller does at set-up: the callback, the level, then the stock.
    void Open(BoosterButton& button, int level, int stock) {
        button.Initialize(
            [this, &button](bool activate) {
                Booster& booster = Of(button);
                booster.asked.push_back(activate);
                return booster.answer;
            },
            level);
        // This sets the button's own value, not the stock on the player record, which tests set
        // separately.
        button.SetValue(stock, false);
    }
    void Tap(BoosterButton& button) {
        engine::input::PointerEventData data;
        // The click goes straight to the button without any hit testing, so locked and
        // switched-off buttons receive it too.
        button.OnPointerClick(data);
    }

    std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        for (const auto& call : Calls("analytics", "LogEvent")) names.push_back(call["request"]["name"]);
        return names;
    }
    int Count(const std::string& event) {
        int count = 0;
        for (const std::string& name : EventNames()) count += name == event;
        return count;
    }
    nlohmann::json LastEvent(const std::string& name) {
        nlohmann::json found;
        for (const auto& call : Calls("analytics", "LogEvent")) {
            // Later matches overwrite earlier ones; without a match the result is a null JSON
            // value.
            if (call["request"]["name"] == name) found = call["request"]["parameters"];
        }
        return found;
    }
    int Warnings(const std::string& fragment) const {
        int count = 0;
        // Matches any part of the message and does not look at the line's severity.
        for (const auto& line : logs) count += line.message.find(fragment) != std::string::npos;
        return count;
    }

    std::shared_ptr<engine::KeyValueStore> store;
    engine::GameObject* canvas = nullptr;
    User* user = nullptr;
    BoosterRow row;
    std::map<BoosterButton*, Booster> boosters;
};

}  // namespace game::testing
