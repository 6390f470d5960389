// The daily-achievements page. Goals: opening it (seven day buttons, five mission rows of two
// rewards, three progress rewards) under 16 ms, and switching the listed day under 16 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/json/Reader.h"
#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "engine/util/DateTime.h"
#include "framework/core/StaticState.h"
#include "framework/json/JsonEditableData.h"
#include "game/clock/TimerController.h"
#include "game/config/ShortKeysManager.h"
#include "game/events/PlayerData.h"
#include "game/events/daily/DailyAchievementsGameEvent.h"
#include "game/events/daily/ui/DailyAchievementsEventPopupItem.h"
#include "game/events/ui/EventPopup.h"
#include "game/player/User.h"
#include "game/scenes/EventTemplates.h"
#include "game/scenes/RewardTemplates.h"
#include "game/startup/DeviceStore.h"
#include "game/startup/LoadingManager.h"
#include "ScratchFolder.h"

namespace {

// Builds the event's JSON as text: seven identical days, each with missions asking for counts 1 to
// 5 and two rewards per mission, then three progress rewards at 10, 30 and 60 out of 100. The
// numbers of days, missions and progress rewards have to agree with the check in PageScene::Open.
std::string Definition() {
    std::string missions = "[", rewards = "[";
    for (int j = 0; j < 5; ++j) {
        missions += std::string(j ? ", " : "") + R"({"type": 0, "Co": )" + std::to_string(j + 1) + "}";
        rewards += std::string(j ? ", " : "") + R"([{"type": 13, "A": 10}, {"type": 0, "A": 5}])";
    }
    // Closes the arrays opened above: the first bracket here ends the missions and the last one
    // ends the rewards.
    const std::string day = R"({"Ms": )" + missions + R"(], "Rws": )" + rewards + "]}";
    std::string days = "[";
    for (int d = 0; d < 7; ++d) days += (d ? ", " : "") + day;
    return R"({"type": 3, "ID": "dailyachievements", "Progress": )" + days +
           R"(], "Rws": [{"Rw": {"type": 0, "A": 1}, "Co": 10}, {"Rw": {"type": 0, "A": 2}, "Co": 30},
           {"Rw": {"type": 3, "A": 1}, "Co": 60}], "CRws": [{"type": 0, "A": 50}], "Max": 100})";
}

// One running event on day 3 and the menu's event popup, as the page finds them.
struct PageScene {
    // The order matters: old static state goes first, then the store is installed before the cache
    // system is set up, and the event tables are filled before the event that looks itself up
    // under "E" is initialised. Templates are registered before the popup is built.
    explicit PageScene(bench::ScratchFolder& folder) {
        engine::Log::SetQuiet(true);
        framework::StaticState::ResetAll();
        game::DeviceStore::Install(std::make_shared<engine::KeyValueStore>(folder.File("store.sqlite3")));
        game::LoadingManager::InitCacheSystem();
        // Matches the StartLevel of 1 in the schedule entry below.
        game::User::SetLevel(1);
        // Noon on 3 March falls on the third day of a period that starts on 1 March and ends on 8
        // March, seven days in all.
        game::TimerController::Instance()->Initialize(engine::DateTime(2026, 3, 3, 12, 0, 0, engine::DateTimeKind::Utc));
        framework::JsonEditableData schedule, eventData, events;
        // The same fresh state, with the same run id, goes into both the schedule entry and the
        // definition.
        framework::JsonEditableData fresh(R"({"Progress": 0})");
        fresh.AddString(game::ShortKeysManager::ToShort("ID"), "run-1");
        framework::JsonEditableData period;
        period.AddString("News", "2026-03-01T00:00:00Z").AddString("Start", "2026-03-01T00:00:00Z");
        period.AddString("End", "2026-03-08T00:00:00Z");
        framework::JsonEditableData entry;
        entry.AddNumber("StartLevel", static_cast<std::int32_t>(1));
        entry.AddObject("PlayerData", fresh);
        entry.AddObject("Period", period);
        schedule.AddObject("E", entry);
        eventData.AddJSONStringAsObject("E", Definition());
        framework::JsonEditableData definition;
        definition.AddObject("PlayerData", fresh);
        events.AddObject("E", definition);
        game::PlayerData::Events().Initialize(std::move(schedule), std::move(eventData), std::move(events));
        daily = std::make_shared<game::DailyAchievementsGameEvent>();
        // Reads the event object from the same text that went into the tables, so the two
        // descriptions agree.
        engine::json::Reader::Read(engine::Json::Parse(Definition()), *daily);
        daily->Initialize("E", nullptr, nullptr);
        daily->Begin();
        game::RegisterRewardTemplates();
        game::RegisterEventTemplates();
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        popup = game::BuildEventPopup(canvas);
    }
    // Clears the static state again, so nothing of this scene reaches the next benchmark.
    ~PageScene() { framework::StaticState::ResetAll(); }

    // Shows the page in the one popup the scene keeps, so it can be called repeatedly. Returns
    // null when the popup holds another kind of item or when the page lacks any of its seven day
    // buttons, five missions or three progress rewards; a partly built page would give a
    // flattering time.
    game::DailyAchievementsEventPopupItem* Open() {
        popup->Initialize("DailyAchievementsEventPopupItem", "", daily, false);
        auto* page = dynamic_cast<game::DailyAchievementsEventPopupItem*>(popup->PopupItem());
        if (!page) return nullptr;
        page->Show(true, false);
        // The page measured is the whole one, or none.
        const bool whole = page->dayButtons.size() == 7 && page->MissionItems().size() == 5 &&
                           page->RewardCountPairItems().size() == 3;
        return whole ? page : nullptr;
    }

    std::shared_ptr<game::DailyAchievementsGameEvent> daily;
    game::EventPopup* popup = nullptr;
};

// Times opening the page together with the one frame that follows. The locals are destroyed in
// reverse order, so the scene goes while the engine still exists and the folder outlives both.
void OpenThePage(benchmark::State& state) {
    bench::ScratchFolder folder;
    engine::Engine engine;
    PageScene scene(folder);
    for (auto _ : state) {
        if (!scene.Open()) {
            state.SkipWithError("no daily achievements page");
            // SkipWithError does not leave the loop by itself, so the break is needed.
            break;
        }
        engine.StepFrames(1);
    }
}
BENCHMARK(OpenThePage)->Unit(benchmark::kMillisecond);

// Opens the page once, outside the timing, then measures one click on a day button plus one frame.
void SwitchTheListedDay(benchmark::State& state) {
    bench::ScratchFolder folder;
    engine::Engine engine;
    PageScene scene(folder);
    game::DailyAchievementsEventPopupItem* page = scene.Open();
    if (!page) {
        state.SkipWithError("no daily achievements page");
        return;
    }
    // Lets the work left over from opening run before the timing starts.
    engine.StepFrames(2);
    int day = 5;
    for (auto _ : state) {
        page->OnDayButtonClick(day);
        // The click runs on the page at once; the frame adds the update work that follows it to
        // the measured time.
        engine.StepFrames(1);
        // Today and two later days in turn: open rows and locked ones.
        day = day == 2 ? 5 : day == 5 ? 6 : 2;
    }
}
// Reported in milliseconds, to be read against the 16 ms goal.
BENCHMARK(SwitchTheListedDay)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
