/*
 * Registers engine systems with different order values and checks the sequence in which they step
 * in the Timed phase. Each system appends a label to one shared list, which the tests compare
 * after a frame. Systems are added through GetSystem, both between frames and from inside a
 * running phase.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "support/EngineFixture.h"

namespace {

// Outlives each test's engine, so SetUp has to empty it or labels from one test would show up in
// the next.
std::vector<std::string> stepped;

template <int N>
class Ordered final : public engine::EngineSystem {
public:
    explicit Ordered(engine::Engine&) {}
    void OnPhase(engine::FramePhase phase) override {
        // Recording a single phase gives one label per frame; without the test each phase would
        // add its own.
        if (phase == engine::FramePhase::Timed) stepped.push_back("order " + std::to_string(N));
    }
    int Order() const override { return N; }
};

// Adds a system of order -5 from inside its own step, once.
class Adder final : public engine::EngineSystem {
public:
    explicit Adder(engine::Engine& engine) : _engine(engine) {}
    void OnPhase(engine::FramePhase phase) override {
        if (phase != engine::FramePhase::Timed) return;
        stepped.push_back("adder");
        // Asked for in every Timed phase, yet the second frame lists order -5 once: GetSystem
        // returns the existing system instead of adding another.
        _engine.GetSystem<Ordered<-5>>();
    }
    int Order() const override { return 1; }

private:
    engine::Engine& _engine;
};

class SystemPhaseTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        stepped.clear();
    }
};

}  // namespace

TEST_F(SystemPhaseTest, SystemsStepByOrderAlsoWhenAddedBetweenFrames) {
    engine->GetSystem<Ordered<3>>();
    engine->GetSystem<Ordered<-2>>();
    engine->Step(engine::Engine::FrameInterval);
    EXPECT_EQ(stepped, (std::vector<std::string>{"order -2", "order 3"}));
    stepped.clear();
    engine->GetSystem<Ordered<0>>();
    engine->Step(engine::Engine::FrameInterval);
    EXPECT_EQ(stepped, (std::vector<std::string>{"order -2", "order 0", "order 3"}));
}

TEST_F(SystemPhaseTest, ASystemAddedDuringAPhaseStepsFromTheNextPhaseOn) {
    engine->GetSystem<Ordered<3>>();
    engine->GetSystem<Adder>();
    engine->Step(engine::Engine::FrameInterval);
    // Order -5 sorts before the adder's 1, but this Timed phase is already under way, so its label
    // first appears in the next frame.
    EXPECT_EQ(stepped, (std::vector<std::string>{"adder", "order 3"}));
    stepped.clear();
    engine->Step(engine::Engine::FrameInterval);
    EXPECT_EQ(stepped, (std::vector<std::string>{"order -5", "adder", "order 3"}));
}
