#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/sdk/bundles/AssetBundles.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/util/DateTime.h"
#include "game/daily/PuzzleLoader.h"
#include "game/daily/PuzzlePicture.h"
#include "game/services/resources/ResourcesManager.h"
#include "tests/game/services/ServicesFixture.h"

namespace game::testing {
namespace {

using engine::DateTime;

// A bundles folder of our own: a picture table of four months and each month's one-picture atlas.
class PuzzleLoaderTest : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        folder = data->path / "bundles";
        sdk.bundles.directory = folder.string();
        sdk.bundles.speed = 1e6;
        manager = engine::GameObject::Create("ResourcesManager")->AddComponent<ResourcesManager>();
    }

    static void Write(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string Month(const std::string& key, int columns, int rows) {
        return "\"" + key + "\": {\"title\": \"T" + key + "\", \"reference\": \"Pictures/" + key +
               "\", \"columns\": " + std::to_string(columns) + ", \"rows\": " + std::to_string(rows) + "}";
    }
    // The table (its text as given) and an atlas for every month in keys.
    void Bundles(const std::string& table, const std::vector<std::string>& keys) {
        std::string bundles = R"("startup": {"size": 100})";
        std::string assets = R"("Data/Puzzles": {"bundle": "startup", "type": "data", "file": "data/puzzles.json"})";
        for (const std::string& key : keys) {
            bundles += ", \"pictures_" + key + "\": {\"size\": 100}";
            assets += ", \"Pictures/" + key + "\": {\"bundle\": \"pictures_" + key +
                      "\", \"type\": \"atlas\", \"file\": \"pictures/" + key + ".json\"}";
            Write(folder / "pictures" / (key + ".json"), "{\"sprites\": {\"" + key + "\": \"" + key + ".svg\"}}");
            Write(folder / "pictures" / (key + ".svg"),
                  R"(<svg xmlns="http://www.w3.org/2000/svg" width="60" height="60"><rect width="60" height="60" fill="#8fd694"/></svg>)");
        }
        Write(folder / "catalog.json", "{\"bundles\": {" + bundles + "}, \"assets\": {" + assets + "}}");
        Write(folder / "data/puzzles.json", table);
        // The stand-in reads its catalogue when configured.
        Reconfigure();
    }
    template <typename T>
    T Run(engine::Task<T> task) {
        for (int i = 0; i < 3600 && !task.IsDone(); ++i) engine->StepFrames(1);
        EXPECT_TRUE(task.IsDone());
        if constexpr (!std::is_void_v<T>) return task.Result();
        else task.Result();
    }
    void Prepare() {
        manager->SetDownloadDataReferences({"Data/Puzzles"});
        (void)Run(ResourcesManager::Prepare());
    }
    void LoadAll() { Run(PuzzleLoader::LoadAllPuzzles(engine::CancellationToken())); }

    bool AnyLogged(const std::string& fragment) const {
        for (const auto& [type, message] : logs) {
            if (message.find(fragment) != std::string::npos) return true;
        }
        return false;
    }

    std::filesystem::path folder;
    ResourcesManager* manager = nullptr;
};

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
    const PuzzleLoader::Entry april = PuzzleLoader::Get(DateTime(2025, 4, 10));
    ASSERT_NE(april, nullptr);
    EXPECT_EQ(april->Title, "T202504");
    EXPECT_EQ(april->PieceCount(), 36);
    EXPECT_EQ(april->Days.size(), 30u);
    EXPECT_TRUE(april->Puzzle.IsValid());
}

TEST_F(PuzzleLoaderTest, LoadKeepsTheMonthAndAsksTheBundlesOnce) {
    Bundles(R"({"type": "PuzzleAssetReferences", "references": {)" + Month("202501", 6, 6) + "}}", {"202501"});
    Prepare();
    const std::size_t before = Calls("bundles", "LoadAsset").size();
    const PuzzleLoader::Entry first = Run(PuzzleLoader::Load(DateTime(2025, 1, 20), engine::CancellationToken()));
    ASSERT_NE(first, nullptr);
    const PuzzleLoader::Entry again = Run(PuzzleLoader::Load(DateTime(2025, 1, 3), engine::CancellationToken()));
    EXPECT_EQ(again, first);
    EXPECT_EQ(Calls("bundles", "LoadAsset").size(), before + 1);
    LoadAll();
    EXPECT_EQ(PuzzleLoader::Get(DateTime(2025, 1, 1)), first) << "a loaded month is not loaded again";
    EXPECT_EQ(Calls("bundles", "LoadAsset").size(), before + 1);
    EXPECT_EQ(Run(PuzzleLoader::Load(DateTime(2025, 2, 1), engine::CancellationToken())), nullptr)
        << "a month missing from the table";
}

TEST_F(PuzzleLoaderTest, ATableWithoutItsTypeIsNotFound) {
    Bundles(R"({"references": {)" + Month("202501", 6, 6) + "}}", {"202501"});
    Prepare();
    LoadAll();
    EXPECT_TRUE(PuzzleLoader::Keys().empty());
    EXPECT_TRUE(AnyLogged("there is no picture table"));
    EXPECT_EQ(Run(PuzzleLoader::Load(DateTime(2025, 1, 1), engine::CancellationToken())), nullptr);
}

TEST_F(PuzzleLoaderTest, ATableWithoutReferencesIsNotFound) {
    Bundles(R"({"type": "PuzzleAssetReferences", "_items": {}})", {"202501"});
    Prepare();
    LoadAll();
    EXPECT_TRUE(PuzzleLoader::Keys().empty());
    EXPECT_TRUE(AnyLogged("there is no picture table"));
    EXPECT_EQ(Run(PuzzleLoader::Load(DateTime(2025, 1, 1), engine::CancellationToken())), nullptr);
}

}  // namespace
}  // namespace game::testing
