/*
 * Tests the loading of monthly pictures and the popup that lists them, using bundle files written
 * to disk for each test. Bundles writes the catalogue, the picture table and the atlases, Prepare
 * makes the table available through the manager, and the loads then read from it, so the three go
 * in that order. Results are read back through PuzzleLoader's static functions and through the
 * log. The collection test goes on to build the popup on a canvas, with the clock fixed and the
 * won days held in memory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/sdk/bundles/AssetBundles.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/util/WallClock.h"
#include "game/daily/BaseDailyChallengesPrefs.h"
#include "game/daily/PuzzleCollectionItem.h"
#include "game/daily/PuzzleCollectionPopup.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/util/DateTime.h"
#include "game/daily/PuzzleLoader.h"
#include "game/daily/PuzzlePicture.h"
#include "game/scenes/DailyPage.h"
#include "game/services/resources/ResourcesManager.h"
#include "tests/game/services/ServicesFixture.h"

namespace game::testing {
namespace {

using engine::DateTime;

// Daily records held in memory only.
class MemoryRecords : public BaseDailyChallengesPrefs {
public:
    void Save() override {}
};

// A bundles folder of our own: a picture table of four months and each month's one-picture atlas.
class PuzzleLoaderTest : public ServicesFixture {
protected:
    // The base fixture is set up first, because the lines below use the data, sdk and engine
    // members it supplies.
    void SetUp() override {
        ServicesFixture::SetUp();
        folder = data->path / "bundles";
        sdk.bundles.directory = folder.string();
        sdk.bundles.speed = 1e6;
        manager = engine::GameObject::Create("ResourcesManager")->AddComponent<ResourcesManager>();
    }

    // Folders are created first, since an ofstream does not create them. The stream is a
    // temporary, so the file is flushed and closed when the statement ends and can be read
    // straight after. Binary mode keeps line ends as given.
    static void Write(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // Builds one member of the table's references object. Month("202501", 6, 6) gives the key
    // 202501 with title T202501, reference Pictures/202501, 6 columns and 6 rows. The reference
    // has to equal the asset name Bundles puts in the catalogue. Nothing is escaped, so keys must
    // be plain text.
    static std::string Month(const std::string& key, int columns, int rows) {
        return "\"" + key + "\": {\"title\": \"T" + key + "\", \"reference\": \"Pictures/" + key +
               "\", \"columns\": " + std::to_string(columns) + ", \"rows\": " + std::to_string(rows) + "}";
    }
    // The table (its text as given) and an atlas for every month in keys.
    void Bundles(const std::string& table, const std::vector<std::string>& keys) {
        // Both lists start with a member of their own, so each month can append a leading comma
        // and the JSON stays valid even when keys is empty.
        std::string bundles = R"("startup": {"size": 100})";
        std::string assets = R"("Data/Puzzles": {"bundle": "startup", "type": "data", "file": "data/puzzles.json"})";
        for (const std::string& key : keys) {
            bundles += ", \"pictures_" + key + "\": {\"size\": 100}";
            assets += ", \"Pictures/" + key + "\": {\"bundle\": \"pictures_" + key +
                      "\", \"type\": \"atlas\", \"file\": \"pictures/" + key + ".json\"}";
            // The atlas names its sprite after the month and points to an svg in the same folder,
            // written by the next call.
            Write(folder / "pictures" / (key + ".json"), "{\"sprites\": {\"" + key + "\": \"" + key + ".svg\"}}");
            Write(folder / "pictures" / (key + ".svg"),
                  R"(<svg xmlns="http://www.w3.org/2000/svg" width="60" height="60"><rect width="60" height="60" fill="#8fd694"/></svg>)");
        }
        Write(folder / "catalog.json", "{\"bundles\": {" + bundles + "}, \"assets\": {" + assets + "}}");
        // The table goes to disk unchecked, which lets a test leave out its type or its
        // references.
        Write(folder / "data/puzzles.json", table);
        // The stand-in reads its catalogue when configured.
        Reconfigure();
    }
    // Steps frames until the task is done, at most 3600, so a task that hangs fails the test
    // instead of blocking it. The check is an EXPECT because a gtest ASSERT cannot be used in a
    // function that returns a value.
    template <typename T>
    T Run(engine::Task<T> task) {
        for (int i = 0; i < 3600 && !task.IsDone(); ++i) engine->StepFrames(1);
        EXPECT_TRUE(task.IsDone());
        if constexpr (!std::is_void_v<T>) return task.Result();
        else task.Result();
    }
    // The table has to be named as download data before the manager prepares. Call this after
    // Bundles, which writes the catalogue and has it read.
    void Prepare() {
        manager->SetDownloadDataReferences({"Data/Puzzles"});
        (void)Run(ResourcesManager::Prepare());
    }
    void LoadAll() { Run(PuzzleLoader::LoadAllPuzzles(engine::CancellationToken())); }

    // Matches part of a message and ignores its log type, so a test need not know the full
    // wording.
    bool AnyLogged(const std::string& fragment) const {
        for (const auto& [type, message] : logs) {
            if (message.find(fragment) != std::string::npos) return true;
        }
        return false;
    }

    std::filesystem::path folder;
    ResourcesManager* manager = nullptr;
};

// The piece count is columns times rows: 9 x 7 = 63 is over February's limit of 56, and 5 x 6 = 30
// is one short of March's 31 days. The 6 x 6 = 36 of January and April fits both.
TEST_F(PuzzleLoaderTest, AMonthWhosePiecesDoNotFitItsDaysIsSkippedAndTheOthersLoad) {
    // February 2025 has 28 days: 28 to 56 pieces fit. March has 31: 31 to 62.
    Bundles(R"({"type": "PuzzleAssetReferences", "references": {)" + Month("202501", 6, 6) + ", " +
                Month("202502", 9, 7) + ", " + Month("202503", 5, 6) + ", " + Month("202504", 6, 6) + "}}",
            {"202501", "202502", "202503", "202504"});
    Prepare();
    LoadAll();
    EXPECT_EQ(PuzzleLoader::Keys(), (std::vector<std::string>{"202501", "202504"}));
    EXPECT_TRUE(AnyLogged("the picture of 202502 has 63 pieces for 28 days"));
    EXPECT_TRUE(AnyLogged("the picture of 202503 has 30 pieces for 31 days"));
    // A day in the middle of the month finds the month's entry, so callers need not pass the
    // first.
    const PuzzleLoader::Entry april = PuzzleLoader::Get(DateTime(2025, 4, 10));
    ASSERT_NE(april, nullptr);
    EXPECT_EQ(april->Title, "T202504");
    EXPECT_EQ(april->PieceCount(), 36);
    // Days follows the calendar and PieceCount the grid, so April has 30 days for 36 pieces.
    EXPECT_EQ(april->Days.size(), 30u);
    EXPECT_TRUE(april->Puzzle.IsValid());
}

TEST_F(PuzzleLoaderTest, LoadKeepsTheMonthAndAsksTheBundlesOnce) {
    Bundles(R"({"type": "PuzzleAssetReferences", "references": {)" + Month("202501", 6, 6) + "}}", {"202501"});
    Prepare();
    // Counted after Prepare, so asset calls made while preparing do not disturb the differences
    // checked below.
    const std::size_t before = Calls("bundles", "LoadAsset").size();
    const PuzzleLoader::Entry first = Run(PuzzleLoader::Load(DateTime(2025, 1, 20), engine::CancellationToken()));
    ASSERT_NE(first, nullptr);
    // The 20th and the 3rd lie in the same month, so the second load must hand back the first
    // entry without another bundle call.
    const PuzzleLoader::Entry again = Run(PuzzleLoader::Load(DateTime(2025, 1, 3), engine::CancellationToken()));
    EXPECT_EQ(again, first);
    EXPECT_EQ(Calls("bundles", "LoadAsset").size(), before + 1);
    LoadAll();
    EXPECT_EQ(PuzzleLoader::Get(DateTime(2025, 1, 1)), first) << "a loaded month is not loaded again";
    EXPECT_EQ(Calls("bundles", "LoadAsset").size(), before + 1);
    EXPECT_EQ(Run(PuzzleLoader::Load(DateTime(2025, 2, 1), engine::CancellationToken())), nullptr)
        << "a month missing from the table";
}

// The reference and its atlas are in order here; the absent type alone makes the table count as
// not found, and a later load gives null.
TEST_F(PuzzleLoaderTest, ATableWithoutItsTypeIsNotFound) {
    Bundles(R"({"references": {)" + Month("202501", 6, 6) + "}}", {"202501"});
    Prepare();
    LoadAll();
    EXPECT_TRUE(PuzzleLoader::Keys().empty());
    EXPECT_TRUE(AnyLogged("there is no picture table"));
    EXPECT_EQ(Run(PuzzleLoader::Load(DateTime(2025, 1, 1), engine::CancellationToken())), nullptr);
}

// The type is right this time, but the table has no references member.
TEST_F(PuzzleLoaderTest, ATableWithoutReferencesIsNotFound) {
    Bundles(R"({"type": "PuzzleAssetReferences", "_items": {}})", {"202501"});
    Prepare();
    LoadAll();
    EXPECT_TRUE(PuzzleLoader::Keys().empty());
    EXPECT_TRUE(AnyLogged("there is no picture table"));
    EXPECT_EQ(Run(PuzzleLoader::Load(DateTime(2025, 1, 1), engine::CancellationToken())), nullptr);
}

TEST_F(PuzzleLoaderTest, TheCollectionListsNewestFirstLocksMonthsToComeAndScrollsToThisMonth) {
    const std::vector<std::string> keys{"202501", "202502", "202503", "202504", "202505", "202506"};
    std::string table = R"({"type": "PuzzleAssetReferences", "references": {)";
    for (const std::string& key : keys) table += (key == keys.front() ? "" : ", ") + Month(key, 6, 6);
    Bundles(table + "}}", keys);
    Prepare();
    LoadAll();
    ASSERT_EQ(PuzzleLoader::Keys(), keys);
    // On 15 April the months 202505 and 202506 are still to come, which is what locks their cards.
    engine::WallClock::Set(DateTime(2025, 4, 15, 12, 0, 0, engine::DateTimeKind::Utc));
    MemoryRecords records;
    // Twelve of January's 31 days give the text 12/31, while a full March gives Finished.
    for (int day = 1; day <= 12; ++day) records.Add(DateTime(2025, 1, day), DailyChallengeState::Completed);
    for (int day = 1; day <= 31; ++day) records.Add(DateTime(2025, 3, day), DailyChallengeState::Completed);

    engine::GameObject* canvas = nullptr;
    PuzzleCollectionPopup* popup = nullptr;
    {
        // Canvas and popup are built inside the scope, which closes before the first frame is
        // stepped.
        engine::Engine::BuildScope build(*engine);
        canvas = engine::GameObject::Create("App");
        canvas->AddComponent<engine::ui::Canvas>();
        canvas->Transform().SetSizeDelta({1080, 1920});
        popup = BuildPuzzleCollectionPopup(canvas);
    }
    ASSERT_NE(popup, nullptr);
    engine->StepFrames(1);
    // Open as the popup's show leaves it; the show's motion needs the menu's popup service.
    popup->GetGameObject().SetActive(true);
    ASSERT_TRUE(popup->GetGameObject().ActiveInHierarchy());
    popup->Initialize(records);
    const auto& items = popup->Items();
    ASSERT_EQ(items.size(), keys.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Newest first means index 0 is June and index 5 January, so items[2], items[3] and
        // items[5] below are April, March and January.
        const int month = 6 - static_cast<int>(i);
        SCOPED_TRACE("month " + std::to_string(month));
        EXPECT_EQ(items[i]->Month(), DateTime(2025, month, 1));
        EXPECT_EQ(items[i]->IsLocked(), month > 4);
    }
    EXPECT_EQ(items[3]->sliderText->GetText(), "Finished") << "every day of March won";
    EXPECT_TRUE(items[3]->IsCompleted());
    EXPECT_EQ(items[5]->sliderText->GetText(), "12/31");
    EXPECT_FALSE(items[5]->IsCompleted());

    // The list starts at the top; the scroll runs on the next frame.
    popup->scrollRect->SetVerticalNormalizedPosition(1);
    // A second of frames lets the scroll come to rest before its position is read.
    engine->StepSeconds(1);
    const float view = popup->scrollRect->Transform().Size().y;
    // How far the content can move inside the view. It must be above zero, as the expected
    // position divides by it.
    const float room = popup->content->Size().y - view;
    ASSERT_GT(room, 0) << "six cards are taller than the list";
    // Anchored y falls below zero further down the content, so the sign is turned to get a
    // distance from the top.
    const float april = -items[2]->Transform().AnchoredPosition().y;
    // Position 1 is the top and 0 the bottom. The min covers a card further down than the list can
    // scroll: with april at 900 and room at 800 the ratio is cut to 1 and the list rests at 0.
    EXPECT_NEAR(popup->scrollRect->VerticalNormalizedPosition(), 1 - std::min(1.0f, april / room), 0.01f);
    // Turns the position back into the content offset at the view's top edge; position 0 gives the
    // whole room. April's card must lie between this edge and the one a view height lower, give or
    // take half a unit.
    const float shownFrom = (1 - popup->scrollRect->VerticalNormalizedPosition()) * room;
    const float half = items[2]->Transform().Size().y / 2;
    EXPECT_GE(april - half, shownFrom - 0.5f) << "April's card is in view";
    EXPECT_LE(april + half, shownFrom + view + 0.5f) << "April's card is in view";

    // Initializing again must not leave the earlier cards beside new ones, so the child count has
    // to stay the same.
    const std::size_t children = popup->content->GetGameObject().ChildCount();
    popup->Initialize(records);
    EXPECT_EQ(popup->Items().size(), keys.size());
    EXPECT_EQ(popup->content->GetGameObject().ChildCount(), children);
}

}  // namespace
}  // namespace game::testing
