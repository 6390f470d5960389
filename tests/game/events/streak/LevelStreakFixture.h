#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/sdk/common/SdkRecorder.h"
#include "framework/aggregator/ISubscriber.h"
#include "framework/core/CoroutineManager.h"
#include "framework/zui/Popup.h"
#include "framework/zui/ZUIManager.h"
#include "game/app/App.h"
#include "game/collectables/CollectableService.h"
#include "game/events/streak/LevelStreakEvent.h"
#include "game/events/streak/LevelStreakEventData.h"
#include "game/events/streak/LevelStreakEventRewardsSubscriberMessage.h"
#include "game/level/LevelManager.h"
#include "game/player/User.h"
#include "game/player/UserManager.h"
#include "game/scenes/RewardTemplates.h"
#include "tests/game/events/EventPagesFixture.h"
#include "tests/game/rewards/HeldService.h"

namespace events_testing {

// Counts the messages of a level streak event's own bus.
class StreakListener : public framework::Receives<game::LevelStreakEventRewardsSubscriberMessage> {
public:
    void OnReceiveMessage(const game::LevelStreakEventRewardsSubscriberMessage&) override { ++received; }
    int received = 0;
};

class StreakRoutineRunner : public engine::Component {};

// One analytics event as the backend received it.
struct StreakLogged {
    std::string name;
    engine::json::Value parameters;
    // A parameter as text, whichever way the backend kept it.
    std::string operator[](const std::string& key) const {
        if (!parameters.contains(key)) return "<none>";
        const engine::json::Value& value = parameters[key];
        return value.is_string() ? value.get<std::string>() : value.dump();
    }
};

// A level streak of two stages, 3 and 5 wins, paying 5 and 7 coins, on the test look, in the
// menu with a level scene's manager hooked to the event manager. The period runs from
// 2026-03-01 to 2026-03-10 (the clock stands at 2026-03-05).
class LevelStreakFixture : public EventPagesFixture {
protected:
    void SetUp() override {
        EventPagesFixture::SetUp();
        game::RegisterRewardTemplates();
        engine::GameObject::Create("App")->AddComponent<game::App>();
        framework::CoroutineManager::Initialize(
            *engine::GameObject::Create("Runner")->AddComponent<StreakRoutineRunner>());
        held = std::make_shared<game_test::HeldService>();
        game::CollectableService::Initialize(held);
        users = engine::GameObject::Create("UserManager")->AddComponent<game::UserManager>();
        users->user = std::make_shared<game::User>();
        engine::GameObject* levelObject = engine::GameObject::Create("Level");
        levelObject->SetActive(false);
        level = levelObject->AddComponent<game::LevelManager>();
        Frame();
        game::PopupService::Initialize();
    }
    void TearDown() override {
        if (hooked) manager->RemoveLevelManagerEvents(*level);
        EventPagesFixture::TearDown();
    }

    static std::string Stages(const std::string& stages = DefaultStages()) {
        return R"({"type": 2, "As": "test", "ID": "win", "Ms": )" + stages + "}";
    }
    static std::string DefaultStages() {
        return R"([{"Co": 3, "Rw": {"type": 0, "A": 5}}, {"Co": 5, "Rw": {"type": 0, "A": 7}}])";
    }
    static Definition StreakDef(std::string state = R"({"Progress": 0})", std::string data = Stages()) {
        Definition d;
        d.state = std::move(state);
        d.eventData = std::move(data);
        return d;
    }
    // Schedules the definitions, runs the manager and hooks the level; the streak named E.
    std::shared_ptr<game::LevelStreakEvent> Start(const std::vector<Definition>& definitions = {StreakDef()}) {
        Schedule(definitions);
        Initialize();
        Hook();
        return Streak();
    }
    void Hook() {
        if (hooked) manager->RemoveLevelManagerEvents(*level);
        manager->SetLevelManagerEvents(*level);
        hooked = true;
    }
    std::shared_ptr<game::LevelStreakEvent> Streak(const std::string& name = "E") const {
        return Event<game::LevelStreakEvent>(name);
    }
    // A numbered level won: the player is on the next level when the win is raised.
    void Win() {
        game::User::SetLevel(game::User::GetLevel() + 1);
        level->LevelSucceded.Raise();
    }
    void Quit() { level->LevelQuit.Raise(); }

    int Coins() const { return users->user->Coin(); }
    std::vector<StreakLogged> StageAnalytics() {
        std::vector<StreakLogged> found;
        for (const auto& call : engine->GetSystem<engine::sdk::SdkRecorder>().Calls("analytics", "LogEvent")) {
            const std::string name = call["request"]["name"].get<std::string>();
            if (name.rfind("stage_", 0) == 0) found.push_back({name, call["request"]["parameters"]});
        }
        return found;
    }
    static std::vector<std::string> Names(const std::vector<StreakLogged>& logged) {
        std::vector<std::string> names;
        for (const StreakLogged& l : logged) names.push_back(l.name);
        return names;
    }
    static std::vector<int> States(const game::LevelStreakEvent& streak) {
        return streak.Data()->GetRewards(game::BaseGameEventData::RewardsKey);
    }

    std::shared_ptr<game_test::HeldService> held;
    game::UserManager* users = nullptr;
    game::LevelManager* level = nullptr;
    bool hooked = false;
};

}  // namespace events_testing
