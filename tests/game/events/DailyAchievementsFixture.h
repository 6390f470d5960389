/*
 * Puts a daily event into the events test scene and gives tests the steps a player would take on
 * it. SetUp adds the reward templates, the app, a coroutine runner, the held collectable service,
 * the purchase summary and a user; Start then schedules definitions built from JSON text and hands
 * back the event. Tests move it on by publishing level results and claiming, and the reward icons
 * stay in the held service until Collect lands them. The summary, the held icons and the landed
 * index are shared by these steps.
 */
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/sdk/common/SdkRecorder.h"
#include "framework/aggregator/ISubscriber.h"
#include "framework/aggregator/SubscriberService.h"
#include "framework/core/CoroutineManager.h"
#include "framework/zui/Popup.h"
#include "framework/zui/ZUIManager.h"
#include "game/app/App.h"
#include "game/collectables/CollectableService.h"
#include "game/events/commands/GameEventQueueCommand.h"
#include "game/events/daily/DailyAchievementRewardsSubscriberMessage.h"
#include "game/events/daily/DailyAchievementsEventData.h"
#include "game/events/daily/DailyAchievementsGameEvent.h"
#include "game/level/LevelMessages.h"
#include "game/player/User.h"
#include "game/player/UserManager.h"
#include "game/popups/PurchaseCompletedPopup.h"
#include "game/scenes/PurchasePopups.h"
#include "game/scenes/RewardTemplates.h"
#include "tests/game/events/EventPagesFixture.h"
#include "tests/game/rewards/HeldService.h"

namespace events_testing {

// Counts the messages of a daily event's own bus.
class DailyListener : public framework::Receives<game::DailyAchievementRewardsSubscriberMessage> {
public:
    void OnReceiveMessage(const game::DailyAchievementRewardsSubscriberMessage&) override { ++received; }
    int received = 0;
};

// Empty on purpose: CoroutineManager::Initialize takes a component, and no behaviour of its own is
// needed.
class RoutineRunner : public engine::Component {};

// Seven days of two missions each: mission 1 wins with one level (40 points and 5 coins),
// mission 2 with 30 coins spent (10 coins). Progress rewards at 10, 30 and 60 coins worth 1, 2
// and 3 coins, the chest (50 coins) at 100 points. The period starts 2026-03-01 for 7 days.
class DailyAchievementsFixture : public EventPagesFixture {
protected:
    void SetUp() override {
        EventPagesFixture::SetUp();
        game::RegisterRewardTemplates();
        engine::GameObject::Create("App")->AddComponent<game::App>();
        framework::CoroutineManager::Initialize(
            *engine::GameObject::Create("Runner")->AddComponent<RoutineRunner>());
        // The same instance goes to the service and stays in held, which is how Collect reaches
        // the icons.
        held = std::make_shared<game_test::HeldService>();
        game::CollectableService::Initialize(held);
        summary = game::BuildPurchaseCompletedPopup(popups);
        // The menu's popup manager found its holders before the summary was built.
        auto& known = framework::zui::ZUIManager::Instance()->allPopups;
        for (framework::zui::Popup* holder : popups->GetComponentsInChildren<framework::zui::Popup>()) {
            // Holders found earlier are skipped, so the list gets no second entry for them.
            if (std::find(known.begin(), known.end(), holder) == known.end()) known.emplace_back(holder);
        }
        users = engine::GameObject::Create("UserManager")->AddComponent<game::UserManager>();
        users->user = std::make_shared<game::User>();
        Frame();
        game::PopupService::Initialize();
    }

    // Both arguments are spliced in unquoted and must already be JSON arrays. The rewards hold one
    // inner list for each mission, matched by position.
    static std::string Day(const std::string& missions, const std::string& rewards) {
        return R"({"Ms": )" + missions + R"(, "Rws": )" + rewards + "}";
    }
    static std::string StandardDay() {
        return Day(R"([{"type": 0, "Co": 1}, {"type": 3, "Co": 30}])",
                   R"([[{"type": 13, "A": 40}, {"type": 0, "A": 5}], [{"type": 0, "A": 10}]])");
    }
    static std::string Days(int count = 7) {
        std::string days = "[";
        // The separator goes before every day but the first, so Days(0) gives an empty array and
        // Days(2) two days with one comma.
        for (int d = 0; d < count; ++d) days += (d ? ", " : "") + StandardDay();
        return days + "]";
    }
    static std::string ProgressRewards() {
        return R"([{"Rw": {"type": 0, "A": 1}, "Co": 10}, {"Rw": {"type": 0, "A": 2}, "Co": 30},
                   {"Rw": {"type": 0, "A": 3}, "Co": 60}])";
    }
    static std::string DailyData(const std::string& progress = Days(), const std::string& rewards = ProgressRewards(),
                                  int max = 100) {
        return R"({"type": 3, "As": "test", "ID": "dailyachievements", "Progress": )" + progress +
               R"(, "Rws": )" + rewards + R"(, "CRws": [{"type": 0, "A": 50}], "Max": )" + std::to_string(max) + "}";
    }
    // Sets only the name, end and data; the rest keeps Definition's defaults. The end is midnight
    // seven days after 1 March.
    static events_testing::EventsFixture::Definition DailyDef(std::string name = "E", std::string data = DailyData()) {
        events_testing::EventsFixture::Definition d;
        d.name = std::move(name);
        d.end = "2026-03-08T00:00:00Z";
        d.eventData = std::move(data);
        return d;
    }
    // Schedules the definitions and runs the manager; the daily event named E, when created.
    std::shared_ptr<game::DailyAchievementsGameEvent> Start(const std::vector<Definition>& definitions = {DailyDef()}) {
        Schedule(definitions);
        Initialize();
        // Looks for E whatever was scheduled, so an event under another name has to be fetched
        // with Daily(name).
        return Daily();
    }
    std::shared_ptr<game::DailyAchievementsGameEvent> Daily(const std::string& name = "E") const {
        return Event<game::DailyAchievementsGameEvent>(name);
    }
    // Publishes the result without playing a level. One win counts for the level mission of other
    // days too, not just today's.
    void WinLevel() {
        framework::SubscriberService::Publish(game::LevelResultMessage{true, false});
        Frames(2);
    }
    // Lets every icon of the summary land, as the player waits out the flight.
    void Collect() {
        summary->OnContinueClick();
        for (int round = 0; round < 4; ++round) {
            // The size is read again on each pass, so icons added while others land still land in
            // this round; those that appear during the two frames below wait for the next. The
            // landed index lives on between calls, so no icon lands twice.
            for (std::size_t i = landed; i < held->icons.size(); ++i) held->icons[i]->Land();
            landed = held->icons.size();
            Frames(2);
        }
    }
    int Coins() const { return users->user->Coin(); }
    // Keeps order and duplicates, so a test can compare the whole list at once.
    static std::vector<std::string> Places(const std::vector<std::shared_ptr<game::Reward>>& rewards) {
        std::vector<std::string> places;
        for (const auto& reward : rewards) places.push_back(reward->Place);
        return places;
    }
    int CountAnalytics(const std::string& name) {
        int count = 0;
        for (const auto& call : engine->GetSystem<engine::sdk::SdkRecorder>().Calls("analytics", "LogEvent"))
            count += call["request"]["name"] == name;
        return count;
    }

    std::shared_ptr<game_test::HeldService> held;
    // Index of the first held icon that Collect has not landed yet.
    std::size_t landed = 0;
    game::PurchaseCompletedPopup* summary = nullptr;
    game::UserManager* users = nullptr;
};

}  // namespace events_testing
