/*
 * Specifies how queued commands run: their order within and across layers, when input is blocked,
 * and what happens on cancel, failure, a lost popup or a scene change. Scripted commands do a
 * chosen thing when begun and write to a shared journal, so a row can compare the exact sequence
 * of steps. Most cases are rows of one table, each run in a newly built scene with the counters
 * back at 0. Popup commands are added where a real popup must drive the start and the end. The
 * last two tests call a command directly, without the queue.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/EventSystem.h"
#include "engine/scene/Scene.h"
#include "game/app/App.h"
#include "game/popups/BasePopup.h"
#include "game/popups/PopupService.h"
#include "game/queue/GenericPopupQueueCommand.h"
#include "game/queue/QueueCommandExecutor.h"
#include "tests/game/GameFixture.h"

using game::App;
using game::GenericPopupQueueCommand;
using game::QueueCommand;
using game::QueueCommandExecutor;

namespace {

// Shared by all commands and by the fixture's cancel handler, which is why BuildScene has to clear
// it.
std::vector<std::string> journal;

// A command that does what its row tells it to when begun, and writes what happens to it.
class Scripted : public QueueCommand {
public:
    // Wait leaves the command running until the test ends it. The others act inside OnBegin, while
    // the executor is still in the middle of starting the command.
    enum class OnStart { Wait, Activate, End, Cancel, Throw };

    Scripted(std::string name, int layer, OnStart onStart = OnStart::Wait)
        : QueueCommand(layer), name(std::move(name)), _onStart(onStart) {}

    std::string name;
    // Counts instead of setting a flag, so a command torn down twice would be noticed.
    int destructed = 0;

protected:
    void OnBegin() override {
        // Written before the switch, so even a command that throws or ends at once leaves its
        // "begin" line first.
        journal.push_back("begin " + name);
        switch (_onStart) {
            case OnStart::Wait:
                break;
            case OnStart::Activate:
                Activate();
                break;
            case OnStart::End:
                End();
                break;
            case OnStart::Cancel:
                Cancel();
                break;
            case OnStart::Throw:
                throw std::runtime_error(name + " could not start");
        }
    }
    void OnEnd() override { journal.push_back("end " + name); }
    void OnDestructed() override { ++destructed; }

private:
    OnStart _onStart;
};

using Start = Scripted::OnStart;

// Gives the popup commands a class of their own to show, with no behaviour added.
class PlainPopup : public game::BasePopup {};

class QueueCommandExecutorTest : public game_testing::GameFixture {
protected:
    // A scene with an App, the transition manager and one popup.
    void BuildScene() {
        engine::GameObject::Create("App")->AddComponent<App>();
        Manager();
        popup = MakePopup<PlainPopup>("Popup");
        Frame();
        game::PopupService::Initialize();
        // Cleared once the scene is ready, so a row's journal starts with its own first command.
        journal.clear();
        callbacks = 0;
        canceled = completed = 0;
        QueueCommandExecutor::QueueCanceled().Subscribe([this](QueueCommand& c) {
            ++canceled;
            // The cast holds only for scripted commands, so a row must not get a popup command
            // cancelled. The completed handler below does not cast and accepts both kinds.
            journal.push_back("canceled " + static_cast<Scripted&>(c).name);
        });
        QueueCommandExecutor::QueueCompleted().Subscribe([this](QueueCommand&) { ++completed; });
    }
    std::shared_ptr<Scripted> Add(const std::string& name, int layer = 0, Start onStart = Start::Wait,
                                  int index = -1) {
        // The caller shares ownership with the queue, so a test can still read destructed or call
        // End after the queue has let the command go.
        auto command = std::make_shared<Scripted>(name, layer, onStart);
        QueueCommandExecutor::Add(command, index);
        return command;
    }
    void Begin() {
        // Each call passes a new callback that raises the same counter, so the total tells how
        // many of them were kept and called.
        QueueCommandExecutor::Begin([this] { ++callbacks; });
    }
    static bool InputOn() { return engine::input::EventSystem::Current().IsEnabled(); }
    static std::vector<std::string> Names(int layer) {
        std::vector<std::string> names;
        // Use it on layers that hold scripted commands alone, because of the cast.
        for (const auto& c : QueueCommandExecutor::GetItems(layer))
            names.push_back(static_cast<Scripted&>(*c).name);
        return names;
    }

    PlainPopup* popup = nullptr;
    int callbacks = 0;
    int canceled = 0;
    int completed = 0;
};

using Steps = std::vector<std::string>;

}  // namespace

TEST_F(QueueCommandExecutorTest, Runs) {
    struct Row {
        const char* name;
        // Takes no arguments; the rows reach the scene through the captured fixture.
        std::function<void()> run;
    };
    const Row rows[] = {
        {"Begin on an empty queue never calls its callback",
         [this] {
             // No run starts, so there is no end to report, and input is not blocked either.
             Begin();
             EXPECT_EQ(callbacks, 0);
             EXPECT_FALSE(QueueCommandExecutor::IsStarted());
             EXPECT_TRUE(InputOn());
         }},
        {"Begin while running drops its callback and keeps the first",
         [this] {
             auto a = Add("a");
             Begin();
             // Added to the layer that is already running, so it waits for a to end and needs no
             // Begin of its own.
             auto b = Add("b");
             int second = 0;
             // Nothing new can start, so this callback is dropped. It has its own counter to tell
             // it from the first one.
             QueueCommandExecutor::Begin([&second] { ++second; });
             EXPECT_EQ(journal, (Steps{"begin a"}));
             EXPECT_FALSE(InputOn()) << "a has not activated";
             // The next command begins inside the End of the previous one, without a frame in
             // between.
             a->End();
             EXPECT_EQ(journal, (Steps{"begin a", "end a", "begin b"}));
             b->End();
             EXPECT_EQ(callbacks, 1);
             EXPECT_EQ(second, 0);
             EXPECT_TRUE(InputOn());
         }},
        {"Add appends at -1 and past the end, puts other negatives first, else inserts",
         [this] {
             // The list grows as a; a b; c a b; d c a b; d c e a b; d c e a b f. The default of -1
             // appends, while -5 goes to the front like 0, and 99 is past the end and appends.
             Add("a");
             Add("b", 0, Start::Wait, 1);   // the count: appended
             Add("c", 0, Start::Wait, -5);  // first
             Add("d", 0, Start::Wait, 0);   // first
             Add("e", 0, Start::Wait, 2);
             Add("f", 0, Start::Wait, 99);
             EXPECT_EQ(Names(0), (Steps{"d", "c", "e", "a", "b", "f"}));
             EXPECT_TRUE(Names(3).empty());
             EXPECT_TRUE(journal.empty()) << "adding starts nothing";
         }},
        {"layer -1 never starts",
         [this] {
             // Layer -1 only stores commands. Begin finds nothing else to start, so it acts as on
             // an empty queue.
             Add("parked", -1);
             Begin();
             EXPECT_TRUE(journal.empty());
             EXPECT_EQ(callbacks, 0);
             EXPECT_FALSE(QueueCommandExecutor::IsStarted());
         }},
        {"a higher layer added during a lower run starts at the next Begin",
         [this] {
             // Activates at once, which gives input back while the command goes on running. That
             // makes the next change of input attributable to high.
             auto low = Add("low", 0, Start::Activate);
             Begin();
             EXPECT_TRUE(InputOn()) << "low activated";
             auto high = Add("high", 2);
             // Unlike a Begin that finds nothing to start, this one starts layer 2, so its
             // callback takes the place of the first. Both layers now run side by side.
             Begin();
             EXPECT_EQ(journal, (Steps{"begin low", "begin high"}));
             EXPECT_FALSE(InputOn());
             EXPECT_TRUE(QueueCommandExecutor::IsLayerStarted(0));
             EXPECT_TRUE(QueueCommandExecutor::IsLayerStarted(2));
             high->End();
             EXPECT_TRUE(InputOn()) << "low still runs, so the step only gives input back";
             EXPECT_EQ(callbacks, 0);
             // The callback waits for the last running layer: it was not called when high ended,
             // and is called once here.
             low->End();
             EXPECT_EQ(callbacks, 1) << "the second Begin's callback replaced the first";
         }},
        {"a command added at the head while its layer runs starts next; the running one goes by identity",
         [this] {
             auto a = Add("a");
             Begin();
             // Goes in at index 0 and pushes the running a to index 1. Removing the head when a
             // ends would drop urgent, so the executor must remove the command that ended.
             Add("urgent", 0, Start::Wait, 0);
             a->End();
             EXPECT_EQ(journal, (Steps{"begin a", "end a", "begin urgent"}));
             EXPECT_EQ(Names(0), (Steps{"urgent"}));
         }},
        {"a cancel from inside empties the queue: QueueCanceled once, the callback once",
         [this] {
             // Cancels from its own OnBegin, so everything checked below has already happened when
             // Begin returns.
             auto quitter = Add("quitter", 0, Start::Cancel);
             auto later = Add("later");
             // Cancelling reaches the parked layer too, although a run does not start it.
             auto parked = Add("parked", -1);
             Begin();
             EXPECT_EQ(canceled, 1);
             EXPECT_EQ(callbacks, 1);
             EXPECT_TRUE(QueueCommandExecutor::Items().empty());
             EXPECT_EQ(later->destructed, 1);
             EXPECT_EQ(parked->destructed, 1);
             EXPECT_EQ(quitter->destructed, 0) << "the cancelling command is only detached";
             EXPECT_TRUE(InputOn());
             // The test still holds the command, and ending it now must not finish the run a
             // second time.
             quitter->End();
             EXPECT_EQ(callbacks, 1) << "no longer attached";
         }},
        {"completion inside OnBegin runs the next step at once",
         [this] {
             // Both commands end inside their own OnBegin, so the whole run, including its
             // callback, completes within the single Begin call.
             Add("a", 0, Start::End);
             Add("b", 0, Start::End);
             Begin();
             EXPECT_EQ(journal, (Steps{"begin a", "end a", "begin b", "end b"}));
             EXPECT_EQ(completed, 2);
             EXPECT_EQ(callbacks, 1);
             EXPECT_TRUE(InputOn());
             EXPECT_FALSE(QueueCommandExecutor::IsStarted());
         }},
        {"a throwing OnBegin is dropped and the queue goes on",
         [this] {
             auto broken = Add("broken", 0, Start::Throw);
             auto next = Add("next");
             // The exception is logged and does not leave Begin. The broken command counts as
             // cancelled, not as ended, so the journal has no "end broken".
             Begin();
             EXPECT_EQ(journal, (Steps{"begin broken", "canceled broken", "begin next"}));
             EXPECT_EQ(broken->destructed, 1);
             EXPECT_FALSE(InputOn()) << "next holds it until it activates";
             next->Activate();
             EXPECT_TRUE(InputOn());
             EXPECT_TRUE(Logged(engine::LogType::Exception, "broken could not start"));
         }},
        {"a popup command whose popup is missing ends at once and logs",
         [this] {
             // A command without a popup has nothing that could hide later, so it must complete by
             // itself or the queue would wait forever.
             QueueCommandExecutor::Add(std::make_shared<GenericPopupQueueCommand>(nullptr, 0));
             Begin();
             EXPECT_EQ(completed, 1);
             EXPECT_EQ(callbacks, 1);
             EXPECT_TRUE(InputOn());
             EXPECT_TRUE(Logged(engine::LogType::Info, "its popup no longer exists"));
         }},
        {"a popup command activates when shown and ends when hidden",
         [this] {
             QueueCommandExecutor::Add(std::make_shared<GenericPopupQueueCommand>(popup, 0));
             Begin();
             EXPECT_TRUE(popup->Visible());
             // The popup is already visible but still animating. Input stays blocked until the
             // show has completed, and the callback likewise waits for the hide to complete.
             EXPECT_FALSE(InputOn());
             Seconds(0.6);
             EXPECT_TRUE(InputOn()) << "shown: activated";
             popup->Hide(false);
             EXPECT_EQ(callbacks, 0);
             Seconds(0.6);
             EXPECT_EQ(callbacks, 1);
         }},
        {"a popup destroyed while shown ends its command and the next one runs",
         [this] {
             QueueCommandExecutor::Add(std::make_shared<GenericPopupQueueCommand>(popup, 0));
             auto next = Add("next", 0, Start::End);
             Begin();
             // No hide completes here. The command has to notice the loss of its popup, or next
             // would never begin.
             engine::Destroy(&popup->GetGameObject());
             Frame();
             EXPECT_EQ(journal, (Steps{"begin next", "end next"}));
             EXPECT_EQ(callbacks, 1);
             EXPECT_TRUE(InputOn());
         }},
        {"a scene change mid-run ends the running command; the rest wait for the next run",
         [this] {
             engine->Scenes().Register("Next", [](engine::Scene&) {});
             QueueCommandExecutor::Add(std::make_shared<GenericPopupQueueCommand>(popup, 0));
             auto waiting = Add("waiting");
             Begin();
             EXPECT_FALSE(InputOn());
             // Loading the scene takes the popup away and so ends its command. This differs from
             // destroying the popup alone: the run stops, its callback is dropped and waiting is
             // kept without being started.
             engine->Scenes().LoadScene("Next");
             EXPECT_TRUE(InputOn());
             EXPECT_FALSE(QueueCommandExecutor::IsStarted());
             EXPECT_EQ(callbacks, 0) << "its scene is gone";
             EXPECT_EQ(Names(0), (Steps{"waiting"}));
             EXPECT_TRUE(journal.empty()) << "nothing started during the teardown";
             // The kept command needs a Begin of its own in the new scene.
             Begin();
             EXPECT_EQ(journal, (Steps{"begin waiting"}));
         }},
        {"PopupService.Clear at scene end ends a running popup command",
         [this] {
             QueueCommandExecutor::Add(std::make_shared<GenericPopupQueueCommand>(popup, 0));
             Add("waiting");
             Begin();
             // The same outcome as a scene change, reached through the service alone: the running
             // command goes and waiting stays in the queue.
             game::PopupService::Clear();
             EXPECT_TRUE(InputOn());
             EXPECT_FALSE(QueueCommandExecutor::IsStarted());
             EXPECT_EQ(Names(0), (Steps{"waiting"}));
         }},
        {"the App's end gives input back however the run stands",
         [this] {
             // Never activates or ends, so input would stay blocked if the App's end did not give
             // it back.
             Add("stuck");
             Begin();
             EXPECT_FALSE(InputOn());
             engine::Destroy(engine->ActiveScene().FindRoot("App"));
             Frame();
             EXPECT_TRUE(InputOn());
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Every row starts over, since the executor and its events are reached statically.
        // BuildScene also refills popup, which the rows read through the fixture when they run.
        Restart();
        BuildScene();
        row.run();
    }
}

TEST_F(QueueCommandExecutorTest, EndWorksOnceAndOnlyOnAStartedCommand) {
    BuildScene();
    // Not added to the queue, so Begin and End act on the command alone.
    auto idle = std::make_shared<Scripted>("idle", 0);
    int ends = 0;
    idle->Completed.Subscribe([&](QueueCommand&) { ++ends; });
    // Ignored, because the command has not begun. Of the two calls after Begin the first completes
    // it and the second is ignored, which leaves the count at 1.
    idle->End();
    EXPECT_EQ(ends, 0);
    idle->Begin();
    idle->End();
    idle->End();
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(idle->IsCompleted());
    EXPECT_FALSE(idle->IsStarted());
}

TEST_F(QueueCommandExecutorTest, EndRaisesCompletedEvenWhenDestructingThrows) {
    // Ends normally but fails in its teardown hook, the last of the three to be overridden here.
    class Throwing : public QueueCommand {
    public:
        Throwing() : QueueCommand(0) {}

    protected:
        void OnBegin() override {}
        void OnEnd() override {}
        void OnDestructed() override { throw std::runtime_error("teardown failed"); }
    };
    auto command = std::make_shared<Throwing>();
    int ends = 0;
    command->Completed.Subscribe([&](QueueCommand&) { ++ends; });
    command->Begin();
    // The exception reaches the caller, yet Completed has been raised once. A listener that waits
    // for the command's end is therefore not left hanging by a failing teardown.
    EXPECT_THROW(command->End(), std::runtime_error);
    EXPECT_EQ(ends, 1);
}
