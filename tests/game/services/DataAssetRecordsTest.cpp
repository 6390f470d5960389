/*
 * Checks two JSON readers, one for monthly puzzle pictures and one for chest looks, on content
 * written inline in the tests. For each table one test reads good content and compares the parsed
 * values, and another runs a list of faulty texts through ErrorOf and looks for a fragment of the
 * message. The content is parsed to JSON before a reader sees it, so these tests are about
 * structure and value types, not JSON syntax.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "game/services/resources/ChestVisualDatas.h"
#include "game/services/resources/PuzzleAssetReferences.h"

namespace game {
namespace {

// What a reader throws on the content, or "" when it reads it.
template <class T>
std::string ErrorOf(const char* text) {
    // Only std::invalid_argument counts as a reader's answer. A syntax error from nlohmann has
    // another type, so a typo in a test's text escapes from here and fails the test instead of
    // passing for a message.
    try {
        T::FromJson(nlohmann::json::parse(text));
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return "";
}

TEST(PuzzleAssetReferencesTest, MonthsComeEarliestFirstWithTheirPictureAndGrid) {
    const auto table =
        PuzzleAssetReferences::FromJson(nlohmann::json::parse(R"({"type": "PuzzleAssetReferences",
        "references": {
            "202601": {"title": "Snow", "reference": "Pictures/202601", "columns": 6, "rows": 6},
            "202512": {"title": "Lights", "reference": "Pictures/202512", "columns": 7, "rows": 5},
            "202502": {"title": "Hearts", "reference": "Pictures/202502", "columns": 4, "rows": 8}}})"));
    // The content lists 202601 first and 202502 last. Six-digit yyyyMM keys sort as text in the
    // same order as by date, so no date arithmetic is needed to put the earliest month first.
    EXPECT_EQ(table.GetKeys(), (std::vector<std::string>{"202502", "202512", "202601"}));
    const PuzzleAssetData* lights = table.GetReference("202512");
    ASSERT_NE(lights, nullptr);
    EXPECT_EQ(lights->title, "Lights");
    EXPECT_EQ(lights->reference, "Pictures/202512");
    EXPECT_EQ(lights->columns, 7);
    EXPECT_EQ(lights->rows, 5);
    EXPECT_TRUE(table.Contains("202601"));
    EXPECT_FALSE(table.Contains("202501"));
    // "2025" is the start of two listed keys, yet a lookup needs the whole key and gives null
    // otherwise.
    EXPECT_EQ(table.GetReference("2025"), nullptr);
}

TEST(PuzzleAssetReferencesTest, ContentItCannotReadIsNamed) {
    struct Row {
        const char* text;
        const char* error;
    };
    // The four bad keys and shapes come before the field errors. "202513" and "202500" hold month
    // 13 and month 0, outside 1 to 12, and their empty entries also lack a title, so the expected
    // message shows that the key is checked before its entry.
    const Row rows[] = {
        {R"({"type": "PuzzleAssetReferences", "_items": {}})", "\"references\" needs an object"},
        {R"({"references": {"2025-01": {}}})", "\"2025-01\" is not a month written yyyyMM"},
        {R"({"references": {"202513": {}}})", "\"202513\" is not a month"},
        {R"({"references": {"202500": {}}})", "\"202500\" is not a month"},
        {R"({"references": {"202501": "Pictures/202501"}})", "month 202501 is not an object"},
        {R"({"references": {"202501": {"reference": "P", "columns": 6, "rows": 6}}})",
         "month 202501 needs a text \"title\""},
        {R"({"references": {"202501": {"title": "T", "reference": "", "columns": 6, "rows": 6}}})",
         "month 202501 needs a text \"reference\""},
        {R"({"references": {"202501": {"title": "T", "reference": "P", "columns": 0, "rows": 6}}})",
         "month 202501 needs a whole \"columns\""},
        {R"({"references": {"202501": {"title": "T", "reference": "P", "columns": 6, "rows": "6"}}})",
         "month 202501 needs a whole \"rows\""},
    };
    for (const Row& row : rows) {
        const std::string error = ErrorOf<PuzzleAssetReferences>(row.text);
        // A fragment is enough, so a message may say more around it. Content that is wrongly
        // accepted gives "", in which no fragment is found, and the row fails.
        EXPECT_NE(error.find(row.error), std::string::npos) << row.text << " gave: " << error;
    }
}

TEST(ChestVisualDatasTest, ChestTypesKeepTheirOrderAndLooks) {
    const auto table =
        ChestVisualDatas::FromJson(nlohmann::json::parse(R"({"type": "ChestVisualDatas", "datas": [
        {"type": "event", "datas": [{"id": "2", "sprite": "chest_silver"}, {"id": "1", "sprite": "chest_wood"}]},
        {"type": "daily", "datas": []}]})"));
    ASSERT_EQ(table.Datas().size(), 2u);
    EXPECT_EQ(table.Datas()[0].type, "event");
    ASSERT_EQ(table.Datas()[0].datas.size(), 2u);
    // Id "2" stands before "1" and "event" before "daily" in the content, so a reader that sorted
    // either list would fail here.
    EXPECT_EQ(table.Datas()[0].datas[0].id, "2");
    EXPECT_EQ(table.Datas()[0].datas[0].sprite, "chest_silver");
    EXPECT_EQ(table.Datas()[0].datas[1].sprite, "chest_wood");
    EXPECT_EQ(table.Datas()[1].type, "daily");
    EXPECT_TRUE(table.Datas()[1].datas.empty());
}

TEST(ChestVisualDatasTest, ContentItCannotReadIsNamed) {
    struct Row {
        const char* text;
        const char* error;
    };
    // Messages about a list or a look name the chest by its type, so the type has to be known
    // before the rest of the chest is read. The last row holds the number 1 as id, which is
    // refused and not turned into text.
    const Row rows[] = {
        {R"({"type": "ChestVisualDatas", "_datas": []})", "the chest table needs a list \"datas\""},
        {R"({"datas": [{"datas": []}]})", "a chest needs a text \"type\""},
        {R"({"datas": [{"type": "gold"}]})", "chest \"gold\" needs a list \"datas\""},
        {R"({"datas": [{"type": "gold", "datas": [{"id": "1"}]}]})",
         "a look of chest \"gold\" needs a text \"sprite\""},
        {R"({"datas": [{"type": "gold", "datas": [{"id": 1, "sprite": "chest_gold"}]}]})",
         "a look of chest \"gold\" needs a text \"id\""},
    };
    for (const Row& row : rows) {
        const std::string error = ErrorOf<ChestVisualDatas>(row.text);
        EXPECT_NE(error.find(row.error), std::string::npos) << row.text << " gave: " << error;
    }
}

}  // namespace
}  // namespace game
