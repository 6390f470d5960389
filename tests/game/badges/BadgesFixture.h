#pragma once

#include <memory>
#include <string>

#include "game/badges/BadgeCommandFactory.h"
#include "game/badges/CurrencyChallengeBadgeCommand.h"
#include "game/badges/DailyAchievementBadgeCommand.h"
#include "game/badges/EventBadges.h"
#include "game/badges/LevelStreakBadgeCommand.h"
#include "game/badges/WordPointBadgeCommand.h"
#include "game/events/EventTypeDataJsonConverter.h"
#include "game/level/LevelManager.h"
#include "game/ui/PopElement.h"
#include "game/ui/TransitionComponent.h"
#include "tests/game/events/DailyAchievementsFixture.h"

namespace badges_testing {

using events_testing::EventsFixture;

// The events of every kind on one manager, and badges built as the menu builds them: an
// always-active holder whose transition shows a marker child.
class BadgesFixture : public events_testing::DailyAchievementsFixture {
protected:
    void SetUp() override {
        DailyAchievementsFixture::SetUp();
        game::EventTypeDataJsonConverter::SetReader(0, [](const engine::json::Value& value) {
            return game::EventTypeDataJsonConverter::Family().Read(value);
        });
    }

    // Coin missions of 100 (two free, one with the pass).
    static Definition Currency(const std::string& state) {
        Definition d;
        d.name = "C";
        d.state = state;
        d.eventData = R"({"type": 0, "As": "test", "Pr": "cc_pass", "Ms": [
            {"type": 3, "Co": 100, "Rw": {"type": 0, "A": 10}},
            {"type": 3, "Co": 100, "Rw": {"type": 0, "A": 20}},
            {"type": 3, "Co": 100, "VIP": true, "Rw": {"type": 0, "A": 30}}]})";
        return d;
    }
    static Definition Streak(const std::string& state) {
        Definition d;
        d.name = "S";
        d.state = state;
        d.eventData = R"({"type": 2, "As": "test", "ID": "win", "Ms": [{"Co": 3, "Rw": {"type": 0, "A": 5}},
            {"Co": 5, "Rw": {"type": 0, "A": 7}}]})";
        return d;
    }
    static Definition Words(const std::string& state) {
        Definition d;
        d.name = "W";
        d.state = state;
        d.eventData = R"({"type": 1, "As": "test", "ID": "flower", "Ms": [{"Co": 5, "Rw": {"type": 0, "A": 10}},
            {"Co": 10, "Rw": {"type": 0, "A": 20}}, {"Co": 20, "Rw": {"type": 0, "A": 30}}]})";
        return d;
    }
    // A new start of the app with no saved events and no rules yet.
    void Fresh() {
        FreshStart();
        game::BadgeCommandFactory::Reset();
    }
    static Definition DailyAt(std::string name = "D") { return DailyDef(std::move(name)); }

    // Wins a level: mission 1 of every day completes, so the open days hold a claimable mission.
    void CompleteDailyMissions(const std::string& name = "D") {
        Daily(name)->OnLevelCreated({});
        WinLevel();
        Frames(2);
    }

    struct Built {
        game::NewBadge* badge = nullptr;
        game::TransitionComponent* transition = nullptr;
        engine::GameObject* holder = nullptr;
        int shows = 0;
        int hides = 0;
    };
    template <class T>
    std::unique_ptr<Built> AddBadge(engine::GameObject* parent = nullptr) {
        auto built = std::make_unique<Built>();
        built->holder = engine::GameObject::Create("Badge", parent ? parent : canvas);
        engine::GameObject* marker = engine::GameObject::Create("Marker", built->holder);
        framework::zui::UIElement* element = game::AddPop(*marker);
        element->deactivateWhileInvisible = true;
        built->transition = built->holder->AddComponent<game::TransitionComponent>();
        built->transition->element = element;
        Built* raw = built.get();
        built->transition->ShowStarted().Subscribe([raw](game::ITransition&) { ++raw->shows; });
        built->transition->HideStarted().Subscribe([raw](game::ITransition&) { ++raw->hides; });
        auto* badge = built->holder->AddComponent<T>();
        badge->transition = built->transition;
        built->badge = badge;
        // Started on the first frame; the marker's animation starts on the next.
        Frames(2);
        return built;
    }
    static void Drop(engine::GameObject* object) { engine::Destroy(object); }

    template <class T>
    static std::shared_ptr<T> Rule() {
        return game::BadgeCommandFactory::Get<T>();
    }
};

}  // namespace badges_testing
