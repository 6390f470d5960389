/*
 * Checks how a review request ends: in the system prompt, or in the store page when the request or
 * the launch fails. Make creates the AppRating, which fetches a ticket ahead over the next frames;
 * RateAndReview then spends that ticket or fetches one itself. The engine's ReviewPrompt and
 * UrlOpener stand at the far end and record what the player would have seen.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/device/ReviewPrompt.h"
#include "engine/device/UrlOpener.h"
#include "game/menu/AppRating.h"
#include "tests/game/startup/GameFixture.h"

using engine::device::ReviewPrompt;
using engine::device::UrlOpener;
using game::AppRating;

namespace {

constexpr const char* StorePage = "https://play.google.com/store/apps/details?id=com.quadrelle.game";

class AppRatingTest : public game_test::GameFixture {
public:
    // Looked up on each call, because the table test replaces the engine for every row and a kept
    // reference would point into the old one.
    ReviewPrompt& Prompt() { return engine->GetSystem<ReviewPrompt>(); }
    const std::vector<std::string>& Opened() { return engine->GetSystem<UrlOpener>().Opened(); }
    AppRating* Make() {
        // The prefab has to be registered first, so that Instance has something to create the
        // object from.
        AppRating::RegisterPrefab();
        return AppRating::Instance();
    }
};

}  // namespace

TEST_F(AppRatingTest, AReviewShowsThePromptOrElseTheStorePageOnce) {
    struct Row {
        const char* name;
        bool requestSucceeds;
        bool launchSucceeds;
        int prompts;
        int storePages;
    };
    const Row rows[] = {
        {"a ticket and a prompt", true, true, 1, 0},
        {"the request refused", false, true, 0, 1},
        {"the prompt fails to show", true, false, 0, 1},
    };
    for (const Row& row : rows) {
        StopEngine();
        StartEngine(folder.Path() / row.name);
        // Both outcomes are set before Make, since the ticket is already requested in the first
        // frames after it.
        Prompt().SetRequestSucceeds(row.requestSucceeds);
        Prompt().SetLaunchSucceeds(row.launchSucceeds);
        AppRating* rating = Make();
        engine->StepFrames(3);
        EXPECT_EQ(rating->HasTicket(), row.requestSucceeds) << row.name << ": the ticket is fetched ahead";
        EXPECT_TRUE(Opened().empty()) << row.name << ": a refused prefetch opens nothing";
        rating->RateAndReview();
        engine->StepFrames(5);
        EXPECT_EQ(Prompt().ShownCount(), row.prompts) << row.name;
        // Must be an ASSERT: with an empty list, front() below would be undefined.
        ASSERT_EQ(static_cast<int>(Opened().size()), row.storePages) << row.name;
        if (row.storePages) {
            EXPECT_EQ(Opened().front(), StorePage) << row.name;
        }
        EXPECT_FALSE(rating->HasTicket()) << row.name << ": a ticket serves once";
    }
}

TEST_F(AppRatingTest, AReviewAskedBeforeThePrefetchUsesOneRequestAndLaterOnesFetchAnew) {
    AppRating* rating = Make();
    // No frame has run since Make, so the review comes before any ticket is there. One prompt and
    // no log entry about an open request show that the two share a single request.
    rating->RateAndReview();
    engine->StepFrames(5);
    EXPECT_EQ(Prompt().ShownCount(), 1);
    EXPECT_FALSE(rating->HasTicket()) << "the used ticket is not kept for the next review";
    rating->RateAndReview();
    engine->StepFrames(5);
    EXPECT_EQ(Prompt().ShownCount(), 2);
    EXPECT_TRUE(Opened().empty());
    EXPECT_EQ(CountLogged("a review request is already open"), 0);
}
