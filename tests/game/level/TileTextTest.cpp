/*
 * Checks that the words on level tiles stay whole when the text sizes itself to the tile. A test
 * lays a word out on a board tile or on one made from the level's template, then reads the
 * laid-out lines back from the text's info. Lines turns that info into strings, and WordsWhole
 * compares those with the words of the text to tell whether a line breaks inside one.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/config/Config.h"
#include "game/scenes/LevelTemplates.h"
#include "support/Screenshot.h"
#include "tests/game/level/LevelFixture.h"

namespace {

using engine::ui::Text;
using engine::ui::TextInfo;

class TileTextTest : public game_testing::LevelFixture {
protected:
    // Call before Play, so the level is built from the shipped levels, groups and group ids, which
    // are replaced together.
    void UseShippedCatalogue() {
        engine::Paths::SetStreamingAssetsPath(QUADRELLE_SOURCE_ASSETS);
        game::RemoteConfig::SetLevels(std::make_shared<game::LevelsData>(game::Config::Levels1()));
        game::RemoteConfig::SetGroups(
            std::make_shared<std::map<std::string, std::vector<std::string>>>(game::Config::Groups1()));
        game::RemoteConfig::SetGroupIDs(
            std::make_shared<std::map<std::string, std::string>>(game::Config::GroupIDs1()));
    }
    // The word's text on a tile of the level's own template at the given size.
    Text* TileText(engine::Vector2 size) {
        engine::GameObject* tile = engine::Instantiate(game::level_templates::Word(), &manager->GetGameObject());
        tile->Transform().SetSizeDelta(size);
        return tile->GetComponentInChildren<Text>();
    }
};

// The visible characters of each laid-out line.
std::vector<std::string> Lines(const TextInfo& info) {
    std::vector<std::string> lines;
    for (const auto& line : info.lines) {
        std::string text;
        for (int i = line.firstCharacter; i < line.firstCharacter + line.characterCount; ++i) {
            const auto& c = info.characters[static_cast<std::size_t>(i)];
            // Spaces are not visible and drop out: READING ROOM on one line comes back as
            // READINGROOM.
            if (c.isVisible) text += static_cast<char>(c.character);
        }
        if (!text.empty()) lines.push_back(text);
    }
    return lines;
}

// True when every line holds whole words of the text.
bool WordsWhole(const std::string& text, const TextInfo& info) {
    std::set<std::string> words;
    std::string word;
    // The added space closes the last word, which would otherwise never reach the set.
    for (char c : text + " ") {
        if (c == ' ') {
            if (!word.empty()) words.insert(word);
            word.clear();
        } else {
            word += c;
        }
    }
    for (const std::string& line : Lines(info)) {
        // A line of several words has lost its spaces: compare against joined neighbours too.
        bool found = words.count(line) > 0;
        // Tries each ordered pair, since the set does not keep the order of the text. A line
        // passes as one word or two, so READINGROOM is found as READING plus ROOM.
        for (const auto& a : words) {
            for (const auto& b : words) found = found || a + b == line;
        }
        if (!found) return false;
    }
    return true;
}

TEST_F(TileTextTest, LevelTwoShowsStrawberryOnOneLine) {
    UseShippedCatalogue();
    Play(2);
    Seconds(1);
    Text* strawberry = nullptr;
    for (game::Word* tile : OnBoard()) {
        if (tile->_txt->GetText() == "STRAWBERRY") strawberry = tile->_txt.Get();
    }
    ASSERT_NE(strawberry, nullptr) << "level 2 has a STRAWBERRY tile";
    const TextInfo& info = strawberry->GetTextInfo();
    EXPECT_EQ(Lines(info), std::vector<std::string>{"STRAWBERRY"});
    EXPECT_TRUE(info.fits);
    const test_support::Shot shot("level_two_strawberry");
    EXPECT_TRUE(shot.Ok());
}

TEST_F(TileTextTest, AutoSizeKeepsWordsWholeWhileTheRangeAllowsIt) {
    Play(1);
    Frame();
    struct Row {
        const char* text;
        engine::Vector2 tile;
        std::vector<std::string> lines;
    };
    const engine::Vector2 board{168.75f, 168.75f};
    const Row rows[] = {
        {"STRAWBERRY", board, {"STRAWBERRY"}},
        {"BREASTSTROKE", board, {"BREASTSTROKE"}},
        {"HANDKERCHIEF", board, {"HANDKERCHIEF"}},
        {"FIG", board, {"FIG"}},
        {"READING ROOM", board, {"READING", "ROOM"}},
        {"SWEET POTATO", board, {"SWEET", "POTATO"}},
        {"STRAWBERRY", {150, 168.75f}, {"STRAWBERRY"}},
        // Too long even at the least size: only then is the word broken.
        {"STRAWBERRY", {80, 168.75f}, {}},
    };
    for (const Row& row : rows) {
        Text* text = TileText(row.tile);
        text->SetText(row.text);
        Frame();
        const TextInfo& info = text->GetTextInfo();
        const std::string name = std::string(row.text) + " on a tile " + std::to_string(row.tile.x) + " wide";
        // An empty list marks the row where the word has to break: more than one line, the least
        // font size, and fits false.
        if (row.lines.empty()) {
            EXPECT_GT(info.LineCount(), 1) << name;
            EXPECT_FLOAT_EQ(info.fontSize, text->FontSizeMin()) << name;
            EXPECT_FALSE(info.fits) << name;
        } else {
            EXPECT_EQ(Lines(info), row.lines) << name;
            EXPECT_TRUE(info.fits) << name;
        }
        engine::DestroyImmediate(text->GetGameObject().Parent());
    }
}

TEST_F(TileTextTest, EveryShippedWordStaysWholeOnABoardTile) {
    UseShippedCatalogue();
    Play(1);
    Frame();
    Text* text = TileText({168.75f, 168.75f});
    std::set<std::string> words;
    for (const auto& [key, sets] : game::Config::Groups1()) {
        for (const std::string& set : sets) {
            std::size_t start = 0;
            while (start <= set.size()) {
                // With no further bar, find gives npos and min turns it into the end of the
                // string. For A|B the first pass takes A and sets start to 2; the second takes B
                // and sets start to 4, past the size of 3, which ends the loop.
                const std::size_t bar = std::min(set.find('|', start), set.size());
                words.insert(set.substr(start, bar - start));
                start = bar + 1;
            }
        }
    }
    // Without this an empty or tiny catalogue would pass, as the loop below would have next to
    // nothing to check.
    ASSERT_GT(words.size(), 1000u);
    int broken = 0;
    for (const std::string& word : words) {
        std::string upper = word;
        // toupper needs a value that fits an unsigned char, so a negative char has to be cast
        // first.
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        text->SetText(upper);
        const TextInfo& info = text->GetTextInfo();
        // Both are needed: WordsWhole looks only at where lines break, not at whether the text
        // fits the tile.
        if (!info.fits || !WordsWhole(upper, info)) {
            // Names the first five at most, while the count goes on for the check at the end.
            if (++broken <= 5) ADD_FAILURE() << upper << " is broken on a tile at size " << info.fontSize;
        }
    }
    EXPECT_EQ(broken, 0);
}

}  // namespace
