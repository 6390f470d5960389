/*
 * Exercises asynchronous asset loading through Resources, from the registered loader to the task
 * the caller holds and the cache that the synchronous Load reads. RegisterSlow parks loads on
 * completions kept in the fixture, so a test decides when, in what order and how a load ends.
 * Results become visible after the engine steps a frame, so the tests step between settling a
 * completion and checking it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/Resources.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/CompletionSource.h"
#include "tests/engine/tasks/AsyncTestSupport.h"

namespace engine {
namespace {

using Text = std::shared_ptr<std::string>;

class ResourcesAsyncTest : public testing::AsyncTest {
protected:
    // An asset whose every load waits on a completion the test sets.
    void RegisterSlow(const std::string& path) {
        // The stored loader captures the fixture, so it must not run once the test object is gone.
        // It ignores its token, which leaves LoadAsync itself to end the wait on cancellation.
        Resources::RegisterAssetAsync<std::string>(path, [this](CancellationToken) {
            pending.push_back(std::make_unique<CompletionSource<Text>>());
            return pending.back()->GetTask();
        });
    }
    // Indexed by the order in which loads started, across the whole test. The unique_ptr keeps a
    // source at one address while the vector grows.
    std::vector<std::unique_ptr<CompletionSource<Text>>> pending;
};

TEST_F(ResourcesAsyncTest, APlainAssetArrivesOnTheNextFrameNeverInsideTheCall) {
    Resources::RegisterAsset<std::string>("Data/Greeting",
                                          [] { return std::make_shared<std::string>("hello"); });
    struct Row {
        const char* name;
        bool wrongType;
        const char* path;
        bool found;
    };
    for (const Row& row :
         {Row{"registered", false, "Data/Greeting", true}, Row{"unknown path", false, "Data/Missing", false},
          Row{"another type", true, "Data/Greeting", false}}) {
        SCOPED_TRACE(row.name);
        // The asset type is a template argument and cannot come from the table, so a flag picks
        // the branch. A type mismatch completes with null, just like an unknown path.
        if (row.wrongType) {
            auto loading = Resources::LoadAsync<int>(row.path);
            EXPECT_FALSE(loading.IsDone());
            engine->StepFrames(1);
            ASSERT_TRUE(loading.IsCompletedSuccessfully());
            EXPECT_EQ(loading.Result(), nullptr);
            continue;
        }
        auto loading = Resources::LoadAsync<std::string>(row.path);
        EXPECT_FALSE(loading.IsDone());
        engine->StepFrames(1);
        ASSERT_TRUE(loading.IsCompletedSuccessfully());
        EXPECT_EQ(loading.Result() != nullptr, row.found);
        if (row.found) {
            EXPECT_EQ(*loading.Result(), "hello");
        }
    }
}

TEST_F(ResourcesAsyncTest, EachLoadStartsTheWorkAndTheLastToFinishIsCached) {
    RegisterSlow("Data/Slow");
    auto first = Resources::LoadAsync<std::string>("Data/Slow");
    auto second = Resources::LoadAsync<std::string>("Data/Slow");
    // Two entries show that both loaders ran inside LoadAsync and that the second call did not
    // join the first.
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(Resources::Load<std::string>("Data/Slow"), nullptr) << "nothing finished yet";

    pending[1]->TrySetResult(std::make_shared<std::string>("second"));
    engine->StepFrames(1);
    EXPECT_EQ(*Resources::Load<std::string>("Data/Slow"), "second");
    // Finishing in reverse order separates start order from finish order: the cache goes from
    // "second" to "first", while both tasks keep their own results.
    pending[0]->TrySetResult(std::make_shared<std::string>("first"));
    engine->StepFrames(1);
    ASSERT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_EQ(*first.Result(), "first");
    EXPECT_EQ(*second.Result(), "second");
    EXPECT_EQ(*Resources::Load<std::string>("Data/Slow"), "first");
}

TEST_F(ResourcesAsyncTest, ACancelledTokenEndsTheWaitAndAFailedLoadGivesNull) {
    RegisterSlow("Data/Slow");
    Resources::RegisterAsset<std::string>("Data/Plain",
                                          [] { return std::make_shared<std::string>("plain"); });
    CancellationTokenSource cancel;
    auto slow = Resources::LoadAsync<std::string>("Data/Slow", cancel.Token());
    auto plain = Resources::LoadAsync<std::string>("Data/Plain", cancel.Token());
    cancel.Cancel();
    engine->StepFrames(1);
    EXPECT_TRUE(slow.IsCanceled());
    EXPECT_TRUE(plain.IsCanceled());
    // The source is still open after the cancel, so the loader can deliver late; that value must
    // not reach the cache.
    pending[0]->TrySetResult(std::make_shared<std::string>("late"));
    engine->StepFrames(1);
    EXPECT_EQ(Resources::Load<std::string>("Data/Slow"), nullptr) << "a cancelled load caches nothing";

    auto failing = Resources::LoadAsync<std::string>("Data/Slow");
    // Index 1, because the cancelled load took index 0. The exception ends up in the log and the
    // task still completes, with null.
    pending[1]->TrySetException(std::make_exception_ptr(std::runtime_error("disk gone")));
    engine->StepFrames(1);
    ASSERT_TRUE(failing.IsCompletedSuccessfully());
    EXPECT_EQ(failing.Result(), nullptr);
    EXPECT_TRUE(log->Contains("disk gone"));
}

}  // namespace
}  // namespace engine
