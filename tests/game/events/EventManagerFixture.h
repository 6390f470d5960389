/*
 * Writes a small resource catalog to disk, loads it and builds an event manager with one place for
 * menu buttons. SetUp has to finish loading the table of looks before the manager is created. A
 * test then chooses the event kind, schedules definitions, calls Initialize and reads the outcome
 * through Event, Buttons and the manager itself. Asynchronous work is waited for by stepping
 * frames.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/sdk/Sdk.h"
#include "engine/sdk/common/SdkSettings.h"
#include "engine/tasks/Task.h"
#include "game/events/EventButton.h"
#include "game/events/EventManager.h"
#include "game/events/EventStatisticData.h"
#include "game/events/EventsShowData.h"
#include "game/events/GameEventDataManager.h"
#include "game/scenes/EventTemplates.h"
#include "game/services/resources/ResourcesManager.h"
#include "tests/game/events/EventsFixture.h"

namespace events_testing {

using game::EventManager;

// The manager over a bundles folder of looks: "test" with the default page, help page and button,
// "plain" without a button template, "nopage" with a button and no page, "offer" that is no event
// look, and a menu with one button place.
class EventManagerFixture : public EventsFixture {
protected:
    // The inherited set-up runs first, since the lines below use the inherited dir, engine and
    // canvas.
    void SetUp() override {
        EventsFixture::SetUp();
        const auto folder = dir->path / "bundles";
        // A new look needs three things that agree: an asset entry here, a reference in
        // events.json and the file itself.
        Write(folder / "catalog.json", R"({
            "bundles": {"events": {"size": 100}, "looks": {"size": 100}},
            "assets": {
                "Data/Events": {"bundle": "events", "type": "data", "file": "events.json"},
                "Looks/Test": {"bundle": "looks", "type": "data", "file": "test.json"},
                "Looks/Plain": {"bundle": "looks", "type": "data", "file": "plain.json"},
                "Looks/NoPage": {"bundle": "looks", "type": "data", "file": "nopage.json"},
                "Looks/Offer": {"bundle": "looks", "type": "data", "file": "offer.json"}
            }})");
        Write(folder / "events.json", R"({"type": "EventVisualDataAssetReferences", "references":
            {"test": "Looks/Test", "plain": "Looks/Plain", "nopage": "Looks/NoPage",
             "offer": "Looks/Offer"}})");
        Write(
            folder / "test.json",
            R"({"type": "EventVisualData", "item": "EventPage", "button": "EventButton", "helped": "EventHelpPage"})");
        Write(folder / "plain.json", R"({"type": "EventVisualData", "item": "TestItem"})");
        Write(folder / "nopage.json", R"({"type": "EventVisualData", "button": "EventButton"})");
        Write(folder / "offer.json", R"({"type": "OfferVisualData", "color": "#8fd694"})");
        sdk.dataDir = dir->path;
        sdk.bundles.directory = folder.string();
        // A load has to fit into the 600 frames that Run allows, yet not into the first one: a
        // test looks at a creation still under way after one frame.
        sdk.bundles.speed = 1e6;
        sdk.bundles.latency = 0.01;
        engine::sdk::Sdk::Configure(*engine, sdk);
        auto* resources =
            engine::GameObject::Create("ResourcesManager")->AddComponent<game::ResourcesManager>();
        resources->SetDownloadDataReferences({"Data/Events"});
        Run(game::ResourcesManager::Prepare());
        ASSERT_NE(game::ResourcesManager::GetEventVisualDataAssetReferences(), nullptr);
        game::RegisterEventTemplates();
        manager = engine::GameObject::Create("EventManager")->AddComponent<EventManager>();
        place = engine::GameObject::Create("EventButtons", canvas);
    }

    // An ofstream creates no folders, so the parents are made first. The temporary stream closes
    // at the end of its statement, so the file is complete on return.
    static void Write(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // Gives up after 600 frames. A failed ASSERT_TRUE returns only from Run, so the calling test
    // goes on with the task unfinished.
    template <class T>
    void Run(engine::Task<T> task) {
        for (int i = 0; i < 600 && !task.IsDone(); ++i) Frame();
        ASSERT_TRUE(task.IsDone());
    }
    // As at a new start of the app with no saved events (the looks stay loaded).
    void FreshStart() {
        framework::CacheSystem::Delete<game::PlayerEventsData>();
        framework::CacheSystem::Delete<game::EventsShowData>();
        framework::CacheSystem::Delete<game::EventStatisticData>();
        framework::CacheSystem::Reset();
        game::GameEventDataManager::Clear();
        NewManager();
    }
    // The new manager is not initialized yet, and pointers taken from the old one must not be used
    // afterwards.
    void NewManager() {
        engine::Destroy(&manager->GetGameObject());
        Frame();
        manager = engine::GameObject::Create("EventManager")->AddComponent<EventManager>();
    }
    // Reads place at the time of the call, so a test that rebuilds the menu assigns place first.
    void Initialize() { Run(manager->Initialize({engine::Ref<engine::GameObject>(place)})); }
    // Replaces the event data of the definition passed in: Look("test") gives {"type": 0, "As":
    // "test"}, and type 0 is the one UseKind takes over.
    static Definition Look(std::string as, Definition d = {}) {
        d.eventData = R"({"type": 0, "As": ")" + as + R"("})";
        return d;
    }
    // Null means either that the manager has no such entry or that its event is not a T.
    template <class T = TestEvent>
    std::shared_ptr<T> Event(const std::string& name = "E") const {
        const EventManager::EventData* entry = manager->Find(name);
        return entry ? std::dynamic_pointer_cast<T>(entry->GameEvent) : nullptr;
    }
    // The factory runs once per event read, so a counter inside it counts creations. It runs
    // before the JSON is read into the object.
    template <class Make>
    static void UseKind(Make make) {
        game::EventTypeDataJsonConverter::SetReader(0, [make](const engine::json::Value& value) mutable {
            auto made = make();
            engine::json::Reader::Read(value, *made);
            return std::unique_ptr<game::GameEvent>(std::move(made));
        });
    }
    int Buttons() const {
        return static_cast<int>(place->GetComponentsInChildren<game::EventButton>().size());
    }

    engine::sdk::SdkSettings sdk;
    EventManager* manager = nullptr;
    engine::GameObject* place = nullptr;
};

}  // namespace events_testing
