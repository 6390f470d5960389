/*
 * Checks how icons and backgrounds are looked up by name in tables read from the assets folder,
 * and what happens when an entry or a whole table is bad. The first fixture writes real files, so
 * its tests cover reading, warnings and retrying. The second replaces the icon table's loader with
 * one that the test completes by hand, which lets loads overlap, finish in a chosen order or be
 * cancelled. Lookups are judged by the sprite they give, the frames they take and the lines they
 * log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/files/Files.h"
#include "engine/files/Paths.h"
#include "engine/render/Shapes.h"
#include "engine/scene/Resources.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/CompletionSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/text/TextMeshProSpriteManager.h"
#include "game/icons/BackgroundVisualDataManager.h"
#include "game/icons/BackgroundVisualDatas.h"
#include "game/icons/IconTables.h"
#include "game/icons/IconVisualDataManager.h"
#include "game/icons/IconVisualDatas.h"
#include "tests/engine/files/TempFolder.h"
#include "tests/game/GameFixture.h"

using game::BackgroundVisualDataManager;
using game::IconVisualDataManager;
using game::IconVisualDatas;
using Sprite = std::shared_ptr<engine::render::Sprite>;

namespace {

constexpr const char* Svg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"><circle cx="32" cy="32" r="30"/></svg>)";

// An assets folder of our own with a few pictures; the tables are written by each test.
class IconTablesTest : public game_testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::Paths::SetStreamingAssetsPath(assets.Path());
        for (const char* file : {"icons/coin.svg", "icons/hint.svg", "icons/button_coin.svg", "outside.svg"})
            engine::Files::WriteAllText(assets / file, Svg);
    }
    void TearDown() override {
        GameFixture::TearDown();
        engine::Paths::Reset();
    }
    void WriteTable(const char* file, const std::string& text) {
        engine::Files::WriteAllText(assets / file, text);
    }
    // The icon, with the frames its load took.
    Sprite Icon(const std::string& name, int* frames = nullptr) {
        // Steps frames until the lookup ends, ten at most, so that a stuck load cannot keep the
        // loop going. A count of 0 means the answer was ready inside the call.
        auto asking = IconVisualDataManager::GetIcon(name);
        int stepped = 0;
        for (; !asking.IsDone() && stepped < 10; ++stepped) Frame();
        if (frames) *frames = stepped;
        return asking.Result();
    }
    int Warnings(const std::string& fragment) const {
        int count = 0;
        for (const auto& line : logs)
            count +=
                line.type == engine::LogType::Warning && line.message.find(fragment) != std::string::npos;
        return count;
    }

    test::TempFolder assets;
};

TEST_F(IconTablesTest, IconsAndBackgroundsComeByNameAndEveryMissOrBadEntryGivesNoneWithAWarning) {
    // The last four entries are bad in different ways: a path that climbs out of the folder, an
    // absolute path, a file that does not exist and a value that is not a string.
    WriteTable(IconVisualDatas::File, R"({"type": "IconVisualDatas", "Datas": {"coin": "icons/coin.svg", "hint": "icons/hint.svg",
        "escape": "../outside.svg", "rooted": "/etc/passwd", "absent": "icons/none.svg", "number": 5}})");
    // The name coin leads to another picture here than in the icon table. This table has no type
    // field and is still accepted.
    WriteTable(game::BackgroundVisualDatas::File, R"({"Datas": {"coin": "icons/button_coin.svg"}})");
    game::RegisterIconTables();

    int frames = 0;
    Sprite coin = Icon("coin", &frames);
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->Name(), "coin");
    EXPECT_EQ(frames, 1) << "the table loads in a later frame";
    for (const char* bad : {"escape", "rooted", "absent", "number"})
        EXPECT_EQ(Warnings(std::string("\"") + bad + "\""), 1)
            << bad << " is left out when the table is read";

    struct Row {
        const char* name;
        bool found;
    };
    // Names are matched by exact case, so Coin misses although coin is there. Entries dropped at
    // reading behave like unknown names and warn again when looked up.
    for (const Row& row : {Row{"hint", true}, Row{"Coin", false}, Row{"escape", false}, Row{"absent", false},
                           Row{"", false}}) {
        SCOPED_TRACE(row.name);
        logs.clear();
        Sprite icon = Icon(row.name, &frames);
        EXPECT_EQ(frames, 0) << "the table is kept";
        EXPECT_EQ(icon != nullptr, row.found);
        EXPECT_EQ(Warnings("no icon named"), row.found ? 0 : 1);
    }

    Sprite background = BackgroundVisualDataManager::GetIcon("coin");
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->Size().x, 64);
    logs.clear();
    EXPECT_EQ(BackgroundVisualDataManager::GetIcon("rewardedvideos"), nullptr);
    EXPECT_EQ(Warnings("no background named \"rewardedvideos\""), 1);
}

TEST_F(IconTablesTest, AMissingOrMalformedTableGivesNoneWithOneLineAndIsTriedAgainLater) {
    struct Row {
        const char* name;
        const char* text;  // null: no file
    };
    // The bad texts are JSON cut off in the middle, an array where an object is needed, and a
    // table marked with another type. A table with no type is read, as the good ones below show,
    // so the type matters only when it is given.
    for (const Row& row : {Row{"no file", nullptr}, Row{"not JSON", "{\"Datas\": "},
                           Row{"no Datas object", R"({"Datas": ["icons/coin.svg"]})"},
                           Row{"another type", R"({"type": "ShortKeys", "Datas": {"coin": "icons/coin.svg"}})"}}) {
        SCOPED_TRACE(row.name);
        // The row before ends with both tables loaded and kept, so without a restart its coin
        // could still be found.
        Restart();
        engine::Files::Delete(assets / IconVisualDatas::File);
        engine::Files::Delete(assets / game::BackgroundVisualDatas::File);
        if (row.text) {
            WriteTable(IconVisualDatas::File, row.text);
            WriteTable(game::BackgroundVisualDatas::File, row.text);
        }
        game::RegisterIconTables();
        logs.clear();
        EXPECT_EQ(Icon("coin"), nullptr);
        EXPECT_EQ(BackgroundVisualDataManager::GetIcon("coin"), nullptr);
        // Two tables with two lines each make 4; with no file there is no unreadable text to
        // explain, so one line each makes 2.
        EXPECT_EQ(logs.size(), row.text ? 4u : 2u)
            << "one line per table, and one saying why it is unreadable";
        EXPECT_EQ(Warnings("IconVisualDatas table is missing or unreadable; no icon for \"coin\""), 1);
        EXPECT_EQ(Warnings("BackgroundVisualDatas table is missing or unreadable"), 1);

        // A failed load must not be remembered: the tables are now written without registering
        // again, and the next lookup has to read them.
        WriteTable(IconVisualDatas::File, R"({"Datas": {"coin": "icons/coin.svg"}})");
        WriteTable(game::BackgroundVisualDatas::File, R"({"Datas": {"coin": "icons/button_coin.svg"}})");
        EXPECT_NE(Icon("coin"), nullptr) << "a table that appears later is found";
        EXPECT_NE(BackgroundVisualDataManager::GetIcon("coin"), nullptr);
    }
}

// Loads of the icon table that end when the test says, each with a table of its own.
class SlowIconTableTest : public IconTablesTest {
protected:
    void SetUp() override {
        IconTablesTest::SetUp();
        // Each load adds a source to the list and returns its pending task, so a load's index is
        // the order in which it started. The cancellation token is ignored, which leaves the test
        // able to finish a cancelled load.
        engine::Resources::RegisterAssetAsync<IconVisualDatas>(
            IconVisualDatas::ResourcePath, [this](engine::CancellationToken) {
                loads.push_back(
                    std::make_unique<engine::CompletionSource<std::shared_ptr<IconVisualDatas>>>());
                return loads.back()->GetTask();
            });
    }
    void TearDown() override {
        loads.clear();
        IconTablesTest::TearDown();
    }
    void Finish(std::size_t load, const Sprite& coin) {
        auto table = std::make_shared<IconVisualDatas>();
        table->datas["coin"] = coin;
        loads.at(load)->TrySetResult(table);
        Frame();
    }

    // Two separate sprites, so comparing pointers tells which load an answer came from.
    Sprite first = engine::render::Shapes::Circle(16);
    Sprite second = engine::render::Shapes::Circle(24);
    std::vector<std::unique_ptr<engine::CompletionSource<std::shared_ptr<IconVisualDatas>>>> loads;
};

TEST_F(SlowIconTableTest, OverlappingLoadsEachAnswerAndTheLastToFinishIsKept) {
    struct Row {
        const char* name;
        std::size_t finishesFirst;
        bool firstKept;
    };
    // In the second row load 1 finishes first with the second sprite, then load 0 with the first
    // one, so the kept table is that of load 0.
    for (const Row& row :
         {Row{"the later load finishes last", 0, false}, Row{"the slow first load finishes last", 1, true}}) {
        SCOPED_TRACE(row.name);
        // Forgets the table kept by the row before, which would otherwise answer at once and start
        // no load.
        framework::StaticState::ResetAll();
        loads.clear();
        auto asked = IconVisualDataManager::GetIcon("coin");
        auto askedAgain = IconVisualDataManager::GetIcon("coin");
        ASSERT_EQ(loads.size(), 2u) << "each call without a table starts a load";
        const std::size_t finishesLast = 1 - row.finishesFirst;
        Finish(row.finishesFirst, row.finishesFirst == 0 ? first : second);
        Finish(finishesLast, finishesLast == 0 ? first : second);
        ASSERT_TRUE(asked.IsCompletedSuccessfully());
        ASSERT_TRUE(askedAgain.IsCompletedSuccessfully());
        EXPECT_EQ(asked.Result(), first) << "each call answers from its own load";
        EXPECT_EQ(askedAgain.Result(), second);

        auto later = IconVisualDataManager::GetIcon("coin");
        ASSERT_TRUE(later.IsCompletedSuccessfully()) << "a kept table answers inside the call";
        EXPECT_EQ(later.Result(), row.firstKept ? first : second);
        EXPECT_EQ(loads.size(), 2u);
    }
}

TEST_F(SlowIconTableTest, TheTokenEndsTheWaitAndItsLoadKeepsNothing) {
    engine::CancellationTokenSource cancel;
    // Load 0 belongs to the call that is cancelled and load 1 to the one that keeps waiting.
    auto cancelled = IconVisualDataManager::GetIcon("coin", cancel.Token());
    auto waiting = IconVisualDataManager::GetIcon("coin");
    cancel.Cancel();
    Frame();
    EXPECT_TRUE(cancelled.IsCanceled());
    EXPECT_FALSE(waiting.IsDone()) << "another caller's wait goes on";

    // The cancelled load still delivers a table here, and the next lookup shows that it was not
    // kept, by starting load 2.
    Finish(0, first);
    auto asked = IconVisualDataManager::GetIcon("coin");
    EXPECT_FALSE(asked.IsDone()) << "the cancelled load kept no table, so a new one starts";
    EXPECT_EQ(loads.size(), 3u);
    Finish(1, second);
    EXPECT_EQ(waiting.Result(), second);
}

TEST_F(IconTablesTest, InlineIconTextsFindTheirIconsThroughTheTable) {
    WriteTable(IconVisualDatas::File, R"({"Datas": {"coin": "icons/coin.svg"}})");
    game::RegisterIconTables();
    engine::ui::Text* text = nullptr;
    engine::ui::Image* overlay = nullptr;
    {
        engine::Engine::BuildScope build(*engine);
        engine::GameObject* object = engine::GameObject::Create("Rewards", canvas);
        object->Transform().SetSizeDelta({900, 120});
        text = object->AddComponent<engine::ui::Text>();
        text->SetFontSize(60);
        overlay = engine::GameObject::Create("Icon", object)->AddComponent<engine::ui::Image>();
        auto* manager = object->AddComponent<framework::TextMeshProSpriteManager>();
        manager->SetTextComponent(text);
        manager->SetImages({overlay});
        // The name in the sprite tag is the key looked up in the icon table, and the picture found
        // goes to the overlay image.
        manager->SetText("+5 <sprite name=coin>");
    }
    // The table arrives in a later frame, so the overlay's sprite is checked after a few.
    Frames(4);
    ASSERT_NE(overlay->GetSprite(), nullptr);
    EXPECT_EQ(overlay->GetSprite()->Name(), "coin");
}

}  // namespace
