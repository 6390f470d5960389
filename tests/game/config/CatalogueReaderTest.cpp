/*
 * Holds CatalogueReader, a direct reader for the level and group files, to the results of the
 * general JSON reader. Each test is a table of texts passed through Check, which tries the direct
 * reader and, where it accepts the text, compares both values in written form. The direct reader
 * may decline an unusual text, but it may not accept one and read it differently. The last test
 * applies the same check to the shipped files, which must be accepted.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/files/Files.h"
#include "engine/json/Json.h"
#include "game/config/CatalogueReader.h"

namespace {

using game::CatalogueReader;
using Groups = std::map<std::string, std::vector<std::string>>;
using Titles = std::map<std::string, std::string>;

// What the general reader makes of a text: its value written back, or its error.
template <class T>
std::string General(const std::string& text) {
    // A failure becomes text starting with "error: ", which cannot equal a written JSON object. So
    // if the direct reader accepts a text that the general reader refuses, Check fails instead of
    // throwing.
    try {
        return engine::Json::Write(engine::Json::Read<T>(text));
    } catch (const std::exception& error) {
        return std::string("error: ") + error.what();
    }
}

// Direct means TryRead must accept the text. Either leaves the choice to the reader, but an
// accepted text is still compared.
enum class Path { Direct, Either };

struct Case {
    const char* name;
    std::string text;
    Path path;
};

// A text the direct path takes must give the general reader's values; a plain one must be taken.
template <class T>
void Check(const Case& row) {
    SCOPED_TRACE(row.name);
    T direct{};
    const bool taken = CatalogueReader::TryRead(row.text, direct);
    if (row.path == Path::Direct) {
        EXPECT_TRUE(taken);
    }
    // Comparing the written forms spares the types an equality operator. The test therefore sees
    // only differences that the writer puts into its output.
    if (taken) {
        EXPECT_EQ(engine::Json::Write(direct), General<T>(row.text));
    }
}

TEST(CatalogueReaderTest, LevelsReadDirectlyMatchTheGeneralReader) {
    // A bare member without outer braces, so the rows can place it before or after Levels and show
    // that the order of members does not matter.
    const std::string meta = R"("Meta":{"d":1,"l":"en","r":7,"g":6})";
    // The Either rows are texts where a hand-written reader could easily differ from the general
    // one. For example, 4294967296 is 2 to the power 32 and its low 32 bits are zero, so a reader
    // that cut it to an int would give 0. The last row nests 600 lists inside an unknown member,
    // to cover skipping at great depth.
    const Case rows[] = {
        {"plain", "{" + meta + R"(,"Levels":{"1":{"ws":["a","b"]},"10":{"d":3,"ws":["c"]},"2":{"ws":[]}}})",
         Path::Direct},
        {"levels before meta", R"({"Levels":{"7":{"ws":["x"]}},)" + meta + "}", Path::Direct},
        {"a level's own values", R"({"Levels":{"3":{"d":2,"l":"tr","r":5,"g":4,"ws":["a"]}}})", Path::Direct},
        {"nulls for optional values", R"({"Meta":{"l":null,"r":null},"Levels":{"1":{"d":null,"ws":null}}})",
         Path::Direct},
        {"unknown members of any shape",
         R"({"Note":[1,{"a":[true,null,2.5]}],"Meta":{"x":{"y":[]},"d":2},"Levels":{"1":{"extra":"t","ws":["a"]}}})",
         Path::Direct},
        {"escapes and non-ASCII", R"({"Levels":{"1":{"l":"pt\u00e7","ws":["caf\u00e9","a\"b","ümlaut"]}}})",
         Path::Direct},
        {"empty", "{}", Path::Direct},
        {"member in another case", R"({"Levels":{"1":{"WS":["a"],"D":2}}})", Path::Either},
        {"exact member beside one in another case", R"({"Levels":{"1":{"ws":["b"],"Ws":["a"]}}})", Path::Either},
        {"meta in another case", R"({"meta":{"d":3},"Levels":{}})", Path::Either},
        {"repeated member", R"({"Levels":{"1":{"ws":["a"],"ws":["b"]}}})", Path::Either},
        {"repeated level", R"({"Levels":{"1":{"ws":["a"]},"1":{"d":2}}})", Path::Either},
        {"repeated meta", R"({"Meta":{"d":1,"r":3},"Meta":{"d":2},"Levels":{}})", Path::Either},
        {"number as text", R"({"Levels":{"1":{"r":"5","ws":[]}}})", Path::Either},
        {"whole double", R"({"Levels":{"1":{"g":4.0}}})", Path::Either},
        {"number past an int", R"({"Levels":{"1":{"r":4294967296}}})", Path::Either},
        {"negative past an int", R"({"Levels":{"1":{"r":-4294967296}}})", Path::Either},
        {"negative", R"({"Levels":{"1":{"r":-3}}})", Path::Direct},
        {"null meta difficulty", R"({"Meta":{"d":null}})", Path::Either},
        {"word that is a number", R"({"Levels":{"1":{"ws":["a",2]}}})", Path::Either},
        {"language that is a number", R"({"Levels":{"1":{"l":5}}})", Path::Either},
        {"level that is a list", R"({"Levels":{"1":["a"]}})", Path::Either},
        {"levels that are null", R"({"Levels":null})", Path::Either},
        {"not an object", R"([1,2])", Path::Either},
        {"syntax error", R"({"Levels":{"1":{"ws":["a"]})", Path::Either},
        {"trailing text", R"({"Levels":{}} x)", Path::Either},
        {"invalid UTF-8", "{\"Levels\":{\"1\":{\"ws\":[\"a\xff\"]}}}", Path::Either},
        {"deep unknown member", "{\"Note\":" + std::string(600, '[') + std::string(600, ']') + "}", Path::Either},
    };
    for (const Case& row : rows) Check<game::LevelsData>(row);
}

TEST(CatalogueReaderTest, GroupTablesReadDirectlyMatchTheGeneralReader) {
    // A null list, a null variant and a repeated name are Either: the reader may decline them, but
    // if it accepts them it must agree with the general reader on what they become.
    const Case groups[] = {
        {"plain", R"({"ball":["Foot|Basket","Meat|Eye"],"fire":["Place|Work"],"none":[]})", Path::Direct},
        {"empty", "{}", Path::Direct},
        {"repeated group", R"({"a":["x"],"a":["y"]})", Path::Either},
        {"null list", R"({"a":null})", Path::Either},
        {"null variant", R"({"a":["x",null]})", Path::Either},
        {"text for a list", R"({"a":"x"})", Path::Either},
        {"nested list", R"({"a":[["x"]]})", Path::Either},
        {"syntax error", R"({"a":["x"])", Path::Either},
    };
    for (const Case& row : groups) Check<Groups>(row);

    const Case titles[] = {
        {"plain", R"({"ball":"___ Ball","fire":"Fire ___","e":"\u00e9"})", Path::Direct},
        {"empty", "{}", Path::Direct},
        {"repeated title", R"({"a":"x","a":"y"})", Path::Either},
        {"null title", R"({"a":null})", Path::Either},
        {"number title", R"({"a":3})", Path::Either},
        {"list title", R"({"a":["x"]})", Path::Either},
        {"not an object", R"("a")", Path::Either},
    };
    for (const Case& row : titles) Check<Titles>(row);
}

TEST(CatalogueReaderTest, ShippedFilesTakeTheDirectPathWithTheSameValues) {
    // The path is a macro that the build has to define. It points at the source assets, so an edit
    // to those files is tested without copying them.
    const std::filesystem::path assets(QUADRELLE_SOURCE_ASSETS);
    // Direct is the point here: an edit that is still valid JSON but makes the reader decline the
    // file fails this test, even though the general reader would give the same values.
    Check<game::LevelsData>({"levels.json", engine::Files::ReadAllText(assets / "levels.json"), Path::Direct});
    Check<Groups>({"groups.json", engine::Files::ReadAllText(assets / "groups.json"), Path::Direct});
    Check<Titles>({"group_ids.json", engine::Files::ReadAllText(assets / "group_ids.json"), Path::Direct});
}

}  // namespace
