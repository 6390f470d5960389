#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/sdk/bundles/AssetBundles.h"
#include "engine/sdk/common/SdkSettings.h"
#include "game/events/EventManager.h"
#include "game/events/PlayerData.h"
#include "game/events/PlayerEvents.h"
#include "game/events/currency/CurrencyChallengeBoardGameEvent.h"
#include "game/events/currency/CurrencyChallengeEventData.h"
#include "game/services/resources/ResourcesManager.h"
#include "tests/game/store/PurchaseFixture.h"

namespace currency_testing {

using game::CurrencyChallengeBoardGameEvent;

// Two running currency challenges, "Board" (pass "board_pass") and "Other" (pass "other_pass"),
// read from the remote event blobs as start-up reads them, with their passes in the catalogue; the
// event manager stands on the loading root and hooks the purchase service before the store
// answers, as start-up does. Each board: a purchase mission of 3, then a coin mission.
class CurrencyPassFixture : public game_test::PurchaseFixture {
public:
    static constexpr const char* Events = R"({
        "Board": {"Period": {"Days": 7, "News": 0}, "StartLevel": 1, "PlayerData": {"Progress": 0},
                  "EventData": {"type": 0, "As": "board", "Pr": "board_pass", "Dsc": 30, "Ms": [
                      {"type": 2, "Co": 3, "Rw": {"type": 0, "A": 10}},
                      {"type": 3, "Co": 100, "Rw": {"type": 0, "A": 20}}]}},
        "Other": {"Period": {"Days": 7, "News": 0}, "StartLevel": 1, "PlayerData": {"Progress": 0},
                  "EventData": {"type": 0, "As": "board", "Pr": "other_pass", "Dsc": 10, "Ms": [
                      {"type": 2, "Co": 3, "Rw": {"type": 0, "A": 10}}]}}
    })";
    static constexpr const char* EventsSettings = R"({
        "Board": {"Start": "2026-03-01T00:00:00Z", "ID": "board-1"},
        "Other": {"Start": "2026-03-01T00:00:00Z", "ID": "other-1"}
    })";

    CurrencyPassFixture() {
        moreRemote = {{"Events", Events}, {"EventsSettings", EventsSettings}};
        moreProducts = {{"board_pass", engine::sdk::ProductType::NonConsumable},
                        {"other_pass", engine::sdk::ProductType::NonConsumable}};
        const auto folder = looks.Path();
        Write(folder / "catalog.json", R"({"bundles": {"looks": {"size": 100}}, "assets": {
            "Data/Events": {"bundle": "looks", "type": "data", "file": "events.json"},
            "Looks/Board": {"bundle": "looks", "type": "data", "file": "board.json"}}})");
        Write(folder / "events.json",
              R"({"type": "EventVisualDataAssetReferences", "references": {"board": "Looks/Board"}})");
        Write(folder / "board.json", R"({"type": "EventVisualData"})");
    }

    void BeforeStoreAnswers() override {
        unlocks.clear();
        game::User::SetLevel(1);  // both challenges start at level 1
        events = engine::GameObject::Create("EventManager")->AddComponent<game::EventManager>();
        events->HookPurchases();
        engine::sdk::SdkSettings settings;
        settings.bundles.directory = looks.Path().string();
        settings.bundles.speed = 1e6;
        settings.bundles.latency = 0.001;
        engine->GetSystem<engine::sdk::AssetBundles>().Configure(settings);
        auto* resources = engine::GameObject::Create("ResourcesManager")->AddComponent<game::ResourcesManager>();
        resources->SetDownloadDataReferences({"Data/Events"});
        Run(game::ResourcesManager::Prepare());
    }

    // The menu's first start: the events are created, and each challenge's PurchaseCompleted is counted.
    void CreateEvents() {
        Run(events->Initialize({}));
        for (const std::string name : {"Board", "Other"}) {
            if (auto board = Event(name))
                board->PurchaseCompleted.Subscribe(
                    [this, name](CurrencyChallengeBoardGameEvent&) { ++unlocks[name]; });
        }
    }
    std::shared_ptr<CurrencyChallengeBoardGameEvent> Event(const std::string& name) const {
        const game::EventManager::EventData* entry = events->Find(name);
        return entry ? std::dynamic_pointer_cast<CurrencyChallengeBoardGameEvent>(entry->GameEvent) : nullptr;
    }

    // The pass's buy button as the challenge's page sets it up: an empty reward list of its own,
    // and the event's Purchase on its Completed.
    game::PurchasedButton& PageButton(const std::string& name) {
        std::shared_ptr<CurrencyChallengeBoardGameEvent> board = Event(name);
        game::PurchasedButton& button = Button(board->ProductID(), "");
        button.Completed.Subscribe([board](framework::IAPItem&) { board->Purchase(); });
        return button;
    }

    static bool SavedVip(const std::string& name) {
        const auto saved = game::PlayerData::Events().GetPlayerCacheData(name);
        return saved && saved->GetBoolean(game::CurrencyChallengeEventData::VipKey).value_or(false);
    }
    // The saved progress of the board's first mission (its purchase mission); -1 before the board
    // has entries. Keys in either spelling: a test process may run without the short-key table.
    static int SavedPurchaseMission(const std::string& name) {
        const auto saved = game::PlayerData::Events().GetPlayerCacheData(name);
        if (!saved) return -1;
        for (const char* listKey : {"Ms", "Missions"}) {
            const auto list = saved->GetDataList(listKey, false);
            if (!list || list->empty() || !list->front()) continue;
            for (const char* progressKey : {"Pr", "Progress"}) {
                if (const auto progress = list->front()->GetInt(progressKey)) return *progress;
            }
        }
        return -1;
    }

    template <class T>
    void Run(engine::Task<T> task) {
        for (int i = 0; i < 600 && !task.IsDone(); ++i) engine->StepFrames(1);
        ASSERT_TRUE(task.IsDone());
    }
    static void Write(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    test::TempFolder looks;
    game::EventManager* events = nullptr;
    // Event name -> PurchaseCompleted raised in this run.
    std::map<std::string, int> unlocks;
};

}  // namespace currency_testing
