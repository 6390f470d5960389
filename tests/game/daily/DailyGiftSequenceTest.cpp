/*
 * Follows a month gift from the win that makes it due to its payment, and checks that it is paid
 * once however the run goes on. WinTheFifthDay records the win, which leaves the gift pending, and
 * then either a menu start or the quit hook pays it. StartMenuAgain plays a later launch over the
 * same stored data. The second test queues a remote gift as well and walks through the summaries
 * in the order they appear. Coin totals tell the gifts apart, so the bundles must be installed
 * before a menu loads.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "framework/ui/CounterText.h"
#include "game/app/SceneParameters.h"
#include "game/config/ChapterBundleJsonData.h"
#include "game/config/RemoteConfig.h"
#include "game/daily/DailyManager.h"
#include "game/daily/DailyPendingGifts.h"
#include "game/daily/PuzzleComponent.h"
#include "game/daily/PuzzleLoader.h"
#include "game/player/User.h"
#include "game/popups/PurchaseCompletedPopup.h"
#include "game/rewards/CoinReward.h"
#include "tests/game/daily/DailyMenuFixture.h"

using engine::DateTime;
using game::DailyManager;

namespace {

constexpr int StartCoins = 40;
constexpr int FirstGiftCoins = 100;

// A daily win that makes the month's first gift due (four April days won before, today the fifth),
// followed through the real menu start: the gift is paid once whichever way the run goes on.
class DailyGiftSequenceTest : public game_test::DailyMenuFixture {
public:
    void SetUp() override {
        DailyMenuFixture::SetUp();
        UseGiftBundles();
    }
    // Coin bundles, so each gift is told apart by its amount.
    static void UseGiftBundles() {
        auto bundles = std::make_shared<std::map<std::string, game::ChapterBundleJsonData>>();
        // The gifts pay 100, 200 and 300 coins, so a wrong gift or a second payment shows in the
        // total.
        for (int i = 1; i <= 3; ++i)
            (*bundles)["gift" + std::to_string(i)].Rewards.push_back(
                {nlohmann::json{{"type", 0}, {"A", FirstGiftCoins * i}}});
        game::RemoteConfig::SetChapterBundlesNew(bundles);
        game::RemoteConfig::SetDailyChapterBundles(
            std::make_shared<std::vector<std::string>>(std::vector<std::string>{"gift1", "gift2", "gift3"}));
    }
    // The player and the records before the winning day; the level controller's record of the win.
    void WinTheFifthDay() {
        // The 40 must stay equal to StartCoins, from which the expected totals are built.
        MakeUser(R"({"coin": 40})");
        game::User::SetLevel(15);
        Won({1, 2, 3, 4});
        // RecordWin returns the gifts now due and also puts them on the pending list. No coins
        // move yet; that is left to whatever ends the run.
        const auto due = DailyManager::RecordWin(TodaysDate());
        ASSERT_EQ(due.size(), 1u) << "the fifth win makes the first gift due";
        ASSERT_EQ(game::DailyPendingGifts::Get().size(), 1u);
    }
    // A later run's menu start on the level road, as after a launch.
    void StartMenuAgain() {
        Relaunch();
        // The bundles are installed again after the relaunch and before LoadMenu, because the menu
        // start pays the pending gift from them.
        UseGiftBundles();
        // Loads the stored player instead of making a new one, so the coins carry over from the
        // run before.
        LoadUser();
        LoadMenu();
        Seconds(2);
    }
    static DateTime TodaysDate() { return DateTime(Year, Month, Today); }
    int Coins() const { return game::UserManager::Instance()->user->Coin(); }
    static int StoredCoins() {
        const std::string text = game::DeviceStore::Keys().GetString(game::UserManager::UserKey);
        // With no stored record the result is -1, which can't be mistaken for a player with 0
        // coins.
        return text.empty() ? -1 : engine::Json::Read<game::User>(text).Coin();
    }
    game::PurchaseCompletedPopup* Summary() const {
        return engine->FindObjectOfType<game::PurchaseCompletedPopup>(true);
    }
    // The title of the summary on screen; empty when none shows.
    std::string ShownSummary() const {
        game::PurchaseCompletedPopup* summary = Summary();
        // The popup object may exist without being on screen, so finding it isn't enough.
        return summary && summary->Visible() ? summary->Title() : "";
    }
    // Continue on the summary on screen, then time for its icons to land.
    void ContinueSummary() {
        game::PurchaseCompletedPopup* summary = Summary();
        ASSERT_TRUE(summary && summary->Visible());
        summary->OnContinueClick();
        Seconds(3);
    }
};

// How the run that won the day ends before any menu pays the gift.
struct RunEnd {
    const char* name;
    std::function<void(DailyGiftSequenceTest&)> end;
    // True when the gift is still owed at the next menu start, which then pays it and shows a
    // summary. False when it was already paid as the run closed.
    bool paidAtNextMenu;
};

}  // namespace

TEST_F(DailyGiftSequenceTest, AnOwedGiftIsPaidOnceWhicheverWayTheWinningRunEnds) {
    const RunEnd rows[] = {
        {"killed after the win, before the menu", [](DailyGiftSequenceTest&) {}, true},
        {"closed in the level after the win",
         [](DailyGiftSequenceTest& test) {
             // Set before the scene loads, so the level opens as today's daily level.
             game::SceneParameters::selectedDate = TodaysDate();
             test.engine->Scenes().LoadScene("Main");
             test.Seconds(1);
             ASSERT_EQ(test.engine->ActiveScene().Name(), "Main");
             // Asks for a regular quit and steps a frame so that the quit hook can run. The row
             // for a killed run does nothing at all, so no hook gets a chance there.
             test.engine->RequestQuit();
             test.Frames(1);
         },
         false},
    };
    for (const RunEnd& row : rows) {
        SCOPED_TRACE(row.name);
        FreshEngine(row.name);
        UseGiftBundles();
        WinTheFifthDay();
        row.end(*this);
        // Read from the store, as the live player goes with the run: 40 if the gift is still owed,
        // 140 if the quit hook has paid and saved it.
        EXPECT_EQ(StoredCoins(), row.paidAtNextMenu ? StartCoins : StartCoins + FirstGiftCoins)
            << "what the player record holds as the run ends";

        // Both ways lead to 140 coins and an empty pending list from here on; what differs is
        // whether a summary appears.
        StartMenuAgain();
        EXPECT_EQ(Coins(), StartCoins + FirstGiftCoins);
        EXPECT_TRUE(game::DailyPendingGifts::Get().empty());
        if (row.paidAtNextMenu) {
            EXPECT_EQ(ShownSummary(), DailyManager::GiftTitle) << "the menu start shows what it paid";
            ContinueSummary();
            auto* counter = Find("Hud/CoinButton/Count")->GetComponent<framework::CounterText>();
            EXPECT_EQ(counter->GetText(), std::to_string(StartCoins + FirstGiftCoins));
        } else {
            EXPECT_EQ(ShownSummary(), "") << "the quit hook paid it; the menu has nothing to show";
        }

        // The pending list is empty by now, so one more start has to leave the 140 alone.
        StartMenuAgain();
        EXPECT_EQ(Coins(), StartCoins + FirstGiftCoins) << "a second menu start pays nothing more";
        EXPECT_EQ(ShownSummary(), "");
    }
}

TEST_F(DailyGiftSequenceTest, WithARemoteGiftQueuedTooEveryPieceLandsAndEachGiftIsPaidOnce) {
    // The picture has to be loaded before the menu, as the page's puzzle and the piece lists below
    // come from it.
    ASSERT_TRUE(LoadPicture(TodaysDate())) << AllLogs();
    WinTheFifthDay();
    constexpr int RemoteCoins = 7;
    auto remote = std::make_shared<game::CoinReward>();
    remote->Amount = RemoteCoins;
    auto table = std::make_shared<game::RemoteConfig::GiftTable>();
    // The key joins the player's ID, the install ID and a gift name, which is how the entry is
    // addressed to this player.
    table->Set(game::User::GetID() + "|" + game::User::InstallID() + "|spring", {remote});
    game::RemoteConfig::SetRewards(table);
    // Back from the won level, as the level controller leaves it.
    game::SceneParameters::selectedDate = TodaysDate();
    // These 10 coins don't appear in the totals below: the menu start gives 40 + 7 = 47, not 57.
    game::SceneParameters::gainedCoins = 10;
    game::SceneParameters::menu = 0;

    LoadMenu();
    Seconds(2);
    DailyManager* page = Page();
    ASSERT_NE(page, nullptr);
    const game::PuzzleLoader::Entry month = game::PuzzleLoader::Get(TodaysDate());
    ASSERT_NE(month, nullptr);
    game::PuzzleComponent* picture = page->ShownPuzzle();
    ASSERT_NE(picture, nullptr);
    // Days counts from 0, so the pieces of the 5th are at index 4.
    const std::vector<int>& todaysPieces = month->Days[Today - 1];
    const auto shown = [&](const std::vector<int>& pieces) {
        int count = 0;
        // Piece numbers start at 1 while the picture's index starts at 0. A shown piece adds 1 to
        // the count.
        for (int piece : pieces) count += picture->IsPieceShown(piece - 1);
        return count;
    };

    // The first of three summaries. The win comes first, and its rows are pieces of the picture,
    // not coins.
    ASSERT_EQ(ShownSummary(), DailyManager::YouWinTitle);
    EXPECT_EQ(Summary()->Rewards().size(), todaysPieces.size()) << "a row a piece of the day";
    EXPECT_EQ(shown(todaysPieces), 0) << "the day's pieces wait for their flight";
    EXPECT_EQ(shown(month->Days[0]), static_cast<int>(month->Days[0].size())) << "an earlier won day is shown";
    EXPECT_EQ(page->slider->Value(), 5.0f) << "the slider counts the day just won";
    EXPECT_EQ(Coins(), StartCoins + RemoteCoins) << "the remote gift is paid at the start; the month gift waits";

    // Continuing sends the day's pieces to the picture, and the wait inside gives them time to
    // land.
    ContinueSummary();
    EXPECT_EQ(shown(todaysPieces), static_cast<int>(todaysPieces.size())) << "every piece of the day landed";
    ASSERT_EQ(ShownSummary(), DailyManager::GiftTitle) << "the month gift comes before the queued remote gift";
    // 40 + 7 + 100 = 147. The month gift is paid by the time its summary is up.
    EXPECT_EQ(Coins(), StartCoins + RemoteCoins + FirstGiftCoins);
    EXPECT_TRUE(game::DailyPendingGifts::Get().empty());

    // The last summary shows the remote gift. Its 7 coins were paid at the menu start, so the
    // total stays at 147 from here to the end.
    ContinueSummary();
    ASSERT_EQ(ShownSummary(), "Your Gift!");
    EXPECT_EQ(Summary()->Rewards().size(), 1u);
    ContinueSummary();
    EXPECT_EQ(ShownSummary(), "");
    EXPECT_EQ(Coins(), StartCoins + RemoteCoins + FirstGiftCoins) << "each gift once";
    // The counter on screen is checked apart from the player, since its text is updated on its own
    // and could lag behind the total.
    auto* counter = Find("Hud/CoinButton/Count")->GetComponent<framework::CounterText>();
    EXPECT_EQ(counter->GetText(), std::to_string(StartCoins + RemoteCoins + FirstGiftCoins));
    // Checked once more at the end, to show that the gift summaries haven't hidden the landed
    // pieces again.
    EXPECT_EQ(shown(todaysPieces), static_cast<int>(todaysPieces.size()));
}
