/*
 * Stands in for the collectable service so that reward tests decide when each icon lands. Collect
 * creates the icons one by one as a coroutine and stores each caller's landing callback in its
 * icon; nothing lands until Land or LandAll is called. Requests, end points and icons pile up in
 * public lists for a test to read or clear.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/routines/Routine.h"
#include "engine/tasks/Wait.h"
#include "game/collectables/ICollectable.h"
#include "game/collectables/ICollectableService.h"

namespace game_test {

using game::ICollectable;

// An icon that lands when the test says so.
class HeldCollectable final : public ICollectable {
public:
    void SetPosition(engine::Vector3 position) override { start = position; }
    float Duration() const override { return 0.5f; }
    void SetDuration(float) override {}
    float Delay() const override { return delay; }
    void SetDelay(float seconds) override { delay = seconds; }
    bool AutoDestruct() const override { return true; }
    void SetAutoDestruct(bool) override {}
    // The last callback has no name and is dropped, so an initialised callback handed to Collect
    // never runs.
    void Initialize(engine::Vector3 from, engine::Vector2 to, Callback completed, Callback) override {
        start = from;
        end = to;
        _completed = std::move(completed);
    }
    void Prepare(std::shared_ptr<engine::render::Sprite>) override { ++prepared; }
    void ChangeEndValue(engine::Vector2 to) override { end = to; }

    void Land() {
        if (_completed) _completed(*this);
    }

    engine::Vector3 start;
    engine::Vector2 end;
    // Starts at -1, so an icon that was never given a delay stands out from one given 0.
    float delay = -1;
    int prepared = 0;

private:
    Callback _completed;
};

// Spawns held icons 0.01 s apart, as the scene's spawner does, and remembers what it was asked.
class HeldService final : public game::ICollectableService {
public:
    engine::Routine Collect(std::string_view viewClass, engine::Vector3 start, engine::Vector3 end,
                            std::string name, int count, ICollectable::Callback completed,
                            ICollectable::Callback created, ICollectable::Callback initialised) override {
        asked.push_back(std::string(viewClass) + "/" + name);
        ends.push_back(end);
        for (int i = 0; i < count; ++i) {
            icons.push_back(std::make_unique<HeldCollectable>());
            // Icons are held by unique_ptr, so the reference given to callbacks stays valid when
            // the vector grows.
            HeldCollectable& icon = *icons.back();
            icon.SetPosition(start);
            icon.Initialize(start, {end.x, end.y}, completed, initialised);
            // Runs after Initialize, so the callback already finds the start, end and landing
            // callback in place.
            if (created) created(icon);
            co_yield engine::Delay(0.01);
        }
    }
    // Lands every icon in the list, including any landed before, whose callbacks then run again. A
    // callback must not add icons during this loop, as growing the vector would break the
    // iteration.
    void LandAll() {
        for (auto& icon : icons) icon->Land();
    }
    std::vector<float> Delays() const {
        std::vector<float> delays;
        for (const auto& icon : icons) delays.push_back(icon->delay);
        return delays;
    }

    std::vector<std::unique_ptr<HeldCollectable>> icons;
    std::vector<std::string> asked;
    std::vector<engine::Vector3> ends;
};

}  // namespace game_test
