/*
 * Gives the word points tests a ready world: word groups and levels set in the remote config, a
 * user, a fixed random seed, and helpers to run the event and play a level. A test calls Start to
 * schedule the event, then Play to open a level, and after that the helpers that read tiles, since
 * those go through the level pointer. Submit drives the level through its own selection and
 * button, and the tile helpers read the result back.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/files/Paths.h"
#include "engine/sdk/common/SdkRecorder.h"
#include "engine/util/Randomness.h"
#include "game/app/SceneParameters.h"
#include "game/config/RemoteConfig.h"
#include "game/events/wordpoints/WordPointEvent.h"
#include "game/events/wordpoints/WordPointEventData.h"
#include "game/events/wordpoints/WordPointReward.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelsData.h"
#include "game/level/Word.h"
#include "game/level/tutorial/TutorialKeys.h"
#include "game/player/UserManager.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/RewardTemplates.h"
#include "game/theme/ThemeManager.h"
#include "tests/game/events/EventPagesFixture.h"

namespace events_testing {

// A word points event "E" (ID "flower", look "test") with steps of 5, 10 and 20 tokens paying 10
// coins, 2 hints and 30 coins, over a small level catalogue: level 1 has the groups "birds", "g1",
// "g2", "g3" (words "G1W1" ...), level 2 the groups g0 ... g4, level 3 (hard) g0 ... g3.
class WordPointsFixture : public EventPagesFixture {
protected:
    void SetUp() override {
        EventPagesFixture::SetUp();
        game::RegisterRewardTemplates();
        engine::Randomness::Seed(20250101);
        engine::Paths::SetPersistentDataPath(dir->path);
        game::ThemeManager::UseStore(store);
        for (const char* key : game::tutorial_keys::All) store->Device().SetInt(key, 1);
        auto groups = std::make_shared<std::map<std::string, std::vector<std::string>>>();
        auto titles = std::make_shared<std::map<std::string, std::string>>();
        for (int g = 0; g < 6; ++g) {
            const std::string key = "g" + std::to_string(g);
            std::string words;
            // A group is stored as one string with its words parted by bars: g1 becomes
            // G1W1|G1W2|G1W3|G1W4.
            for (int w = 1; w <= 4; ++w) words += (w > 1 ? "|" : "") + ("G" + std::to_string(g) + "W" + std::to_string(w));
            (*groups)[key] = {words};
            (*titles)[key] = "Group " + std::to_string(g);
        }
        (*groups)["birds"] = {"Owl|Kite|Hen|Tit"};
        (*titles)["birds"] = "Birds";
        game::RemoteConfig::SetGroups(groups);
        game::RemoteConfig::SetGroupIDs(titles);
        auto catalogue = std::make_shared<game::LevelsData>();
        const auto add = [&](int number, std::vector<std::string> ids, game::Difficulty d = game::Difficulty::EASY) {
            game::LevelJsonData record;
            record.Difficulty = d;
            record.WordIDs = std::move(ids);
            catalogue->Levels[std::to_string(number)] = record;
        };
        add(1, {"birds", "g1", "g2", "g3"});
        add(2, {"g0", "g1", "g2", "g3", "g4"});
        add(3, {"g0", "g1", "g2", "g3"}, game::Difficulty::HARD);
        game::RemoteConfig::SetLevels(catalogue);
        users = engine::GameObject::Create("UserManager")->AddComponent<game::UserManager>();
        users->user = std::make_shared<game::User>();
        users->user->SetLife(5);
    }
    void TearDown() override {
        game::SceneParameters::Reset();
        EventPagesFixture::TearDown();
        // The path is put back last, so the base teardown still runs with the test's folder set.
        engine::Paths::Reset();
    }

    static std::string Steps() {
        return R"([{"Co": 5, "Rw": {"type": 0, "A": 10}}, {"Co": 10, "Rw": {"type": 3, "A": 2}},
                   {"Co": 20, "Rw": {"type": 0, "A": 30}}])";
    }
    static Definition WordPoints(const std::string& state = R"({"Progress": 0})", const std::string& steps = Steps()) {
        Definition d;
        d.state = state;
        // The steps are pasted in as raw JSON, so a caller must pass a complete array.
        d.eventData = R"({"type": 1, "As": "test", "ID": "flower", "Ms": )" + steps + "}";
        return d;
    }
    // Schedules the event and runs the manager; its first page waits at the head of the queue.
    std::shared_ptr<game::WordPointEvent> Start(const Definition& definition = WordPoints()) {
        // The definition is scheduled before the manager initializes, and the event is looked up
        // after both.
        Schedule({definition});
        Initialize();
        return Event<game::WordPointEvent>();
    }
    // The level scene on the given level; the event follows it.
    game::LevelManager* Play(int number) {
        level = game::BuildLevelScreen();
        // The number is set before the first frame runs the new screen. The pointer to an earlier
        // level has just been overwritten, so a test that plays twice destroys the old one first.
        level->testLevel = number;
        Frame();
        return level;
    }
    // Leaves out locked and off-screen tiles, so a group already found gives an empty list.
    std::vector<game::Word*> OfGroup(int group) const {
        std::vector<game::Word*> tiles;
        for (game::Word* tile : level->Words()) {
            if (tile->IsOnScreen && !tile->IsLocked && tile->groupIndex == group) tiles.push_back(tile);
        }
        return tiles;
    }
    // Counts rewards by their type and ignores Amount, so a token reward of amount 3 counts as
    // one.
    static int Tokens(const game::Word& tile) {
        int tokens = 0;
        for (const auto& reward : tile.rewardsManager->Rewards())
            tokens += dynamic_cast<const game::WordPointReward*>(reward.get()) != nullptr;
        return tokens;
    }
    // The groups whose tiles carry tokens.
    std::vector<int> TokenGroups() const {
        // Looks at all of the level's tiles, locked and off-screen ones too, and lists each group
        // once, in the order its first token tile turns up.
        std::vector<int> groups;
        for (game::Word* tile : level->Words()) {
            if (Tokens(*tile) && std::find(groups.begin(), groups.end(), tile->groupIndex) == groups.end())
                groups.push_back(tile->groupIndex);
        }
        return groups;
    }
    // OfGroup returns its own list, so selecting tiles does not disturb the loop. The two frames
    // are not meant to cover the movement; callers add Seconds before they check where tiles
    // ended.
    void Submit(int group) {
        for (game::Word* tile : OfGroup(group)) level->OnWordSelected(*tile);
        level->SubmitButtonClick();
        Frames(2);
    }
    static int Sum(const std::vector<std::shared_ptr<game::Reward>>& rewards) {
        int total = 0;
        for (const auto& reward : rewards) total += reward->Amount;
        return total;
    }
    std::vector<nlohmann::json> Analytics(const std::string& name) {
        std::vector<nlohmann::json> found;
        for (const auto& call : engine->GetSystem<engine::sdk::SdkRecorder>().Calls("analytics", "LogEvent"))
            if (call["request"]["name"] == name) found.push_back(call["request"]["parameters"]);
        return found;
    }
    // A token that counts as found in the level, as a found group's tile grants it.
    static std::shared_ptr<game::Reward> Token(int amount = 1) {
        auto token = std::make_shared<game::WordPointReward>();
        token->Amount = amount;
        return token;
    }

    // Both point to components that belong to engine objects, so the fixture never deletes them;
    // level stays null until Play is called.
    game::UserManager* users = nullptr;
    game::LevelManager* level = nullptr;
};

}  // namespace events_testing
