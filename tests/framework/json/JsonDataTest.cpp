/*
 * Covers how JsonData reads members back: which stored kinds each getter accepts, how numbers are
 * rounded or refused, and what is shared or copied. Documents are filled through JsonEditableData
 * and read through the same getters. A missing member and one of an unsuitable kind give the same
 * empty answer, while a number of a suitable kind that is out of an integer getter's range raises
 * OverflowError. Ownership is the other theme: copies of a document share one map, so a change
 * through one shows in the others, but a plain nested map is copied whenever it is fetched.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "framework/json/JsonConverter.h"
#include "framework/json/JsonData.h"
#include "framework/json/JsonEditableData.h"
#include "framework/json/OverflowError.h"

using namespace framework;

namespace {

// A document with one member "v" holding value.
JsonData With(JsonValue value) {
    // The editable document is converted to a JsonData on return. Both use the same underlying
    // map, so the member outlives the local variable.
    JsonEditableData document;
    document.Add("v", std::move(value));
    return document;
}

TEST(JsonDataTest, IntegerGettersRoundDoublesToEven) {
    struct Row {
        double value;
        std::int64_t expected;
    };
    // A tie goes to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, and the same holds below
    // zero. The last row is such a tie at the edge of a double's precision: 4503599627370495.5
    // lies between an odd and an even integer and takes the even one, ending in 6.
    const Row rows[] = {{2.5, 2},
                        {3.5, 4},
                        {-2.5, -2},
                        {-3.5, -4},
                        {0.5, 0},
                        {1.5, 2},
                        {-0.5, 0},
                        {2.4, 2},
                        {2.6, 3},
                        {-2.6, -3},
                        {1e9, 1000000000},
                        {-0.0, 0},
                        {4503599627370495.5, 4503599627370496}};
    for (const Row& row : rows) {
        JsonData document = With(row.value);
        EXPECT_EQ(document.GetLong("v"), row.expected) << row.value;
        EXPECT_EQ(document.GetNumber("v"), row.expected) << row.value;
        // GetInt would raise an overflow for the last row, which belongs to the next test, so
        // larger results are checked with the 64-bit getters only.
        if (row.expected >= INT32_MIN && row.expected <= INT32_MAX) {
            EXPECT_EQ(document.GetInt("v"), row.expected) << row.value;
        }
    }
    EXPECT_EQ(With(2.5f).GetNumber("v"), 2) << "a float rounds the same way";
}

TEST(JsonDataTest, IntegerGettersRaiseOverflowOutsideTheirRange) {
    struct Row {
        const char* name;
        double value;
        bool fitsInt;
        bool fitsLong;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // The range applies to the rounded number, not the stored one. 2147483647.5 is a tie that goes
    // to the even 2147483648, one too many for an int32, while -2147483648.5 goes to -2147483648
    // and fits. The 64-bit range is lopsided in the same way: 2^63 is one past the maximum, but
    // -2^63 is exactly the minimum.
    const Row rows[] = {
        {"1e10", 1e10, false, true},
        {"int32 maximum", 2147483647.0, true, true},
        {"rounds past the int32 maximum", 2147483647.5, false, true},
        {"rounds back to the int32 minimum", -2147483648.5, true, true},
        {"below the int32 minimum", -2147483649.0, false, true},
        {"2^63", 9223372036854775808.0, false, false},
        {"-2^63", -9223372036854775808.0, false, true},
        {"1e19", 1e19, false, false},
        {"NaN", nan, false, false},
        {"infinity", infinity, false, false},
    };
    for (const Row& row : rows) {
        JsonData document = With(row.value);
        if (row.fitsInt) {
            EXPECT_NO_THROW(document.GetInt("v")) << row.name;
        } else {
            EXPECT_THROW(document.GetInt("v"), OverflowError) << row.name;
        }
        if (row.fitsLong) {
            EXPECT_NO_THROW(document.GetLong("v")) << row.name;
            EXPECT_NO_THROW(document.GetNumber("v")) << row.name;
        } else {
            EXPECT_THROW(document.GetLong("v"), OverflowError) << row.name;
            EXPECT_THROW(document.GetNumber("v"), OverflowError) << row.name;
        }
    }
    EXPECT_EQ(With(-9223372036854775808.0).GetLong("v"), std::numeric_limits<std::int64_t>::min());
}

TEST(JsonDataTest, GettersTellStoredKindsApartExactly) {
    JsonEditableData document;
    document.AddNumber("int32", 7)
        .AddNumber("int64", std::int64_t{8})
        .AddNumber("float", 2.5f)
        .AddNumber("double", 3.5)
        .AddString("text", "3")
        .AddBoolean("flag", true);
    document.Add("null", nullptr);

    // Only GetNumber takes all four number kinds. GetInt and GetLong take their own integer kind
    // or a double, not each other's and not a float; GetFloat takes floats and doubles, GetDouble
    // doubles alone. The double 3.5 read by GetInt gives 4, the even neighbour.
    EXPECT_EQ(document.GetInt("int32"), 7);
    EXPECT_EQ(document.GetLong("int32"), std::nullopt) << "an int32 is not an int64 to GetLong";
    EXPECT_EQ(document.GetNumber("int32"), 7);
    EXPECT_EQ(document.GetInt("int64"), std::nullopt);
    EXPECT_EQ(document.GetLong("int64"), 8);
    EXPECT_EQ(document.GetNumber("int64"), 8);
    EXPECT_EQ(document.GetFloat("float"), 2.5f);
    EXPECT_EQ(document.GetDouble("float"), std::nullopt) << "doubles only";
    EXPECT_EQ(document.GetInt("float"), std::nullopt);
    EXPECT_EQ(document.GetDouble("double"), 3.5);
    EXPECT_EQ(document.GetFloat("double"), 3.5f);
    EXPECT_EQ(document.GetInt("double"), 4);
    EXPECT_EQ(document.GetString("text"), "3");
    EXPECT_EQ(document.GetBoolean("flag"), true);

    // The text "3" is not parsed as a number and true does not count as 1. A wrong kind can't be
    // told from a missing member here. GetObjectList answers with a null pointer, since it returns
    // the shared list itself and not an optional copy.
    for (const char* name : {"text", "flag", "null", "missing"}) {
        EXPECT_EQ(document.GetInt(name), std::nullopt) << name;
        EXPECT_EQ(document.GetLong(name), std::nullopt) << name;
        EXPECT_EQ(document.GetNumber(name), std::nullopt) << name;
        EXPECT_EQ(document.GetDouble(name), std::nullopt) << name;
        EXPECT_EQ(document.GetFloat(name), std::nullopt) << name;
        EXPECT_EQ(document.GetData(name), std::nullopt) << name;
        EXPECT_EQ(document.GetObjectList(name), nullptr) << name;
        EXPECT_EQ(document.GetIntList(name), std::nullopt) << name;
    }
    EXPECT_EQ(document.GetString("int32"), std::nullopt);
    EXPECT_EQ(document.GetString("null"), std::nullopt);
    EXPECT_EQ(document.GetBoolean("text"), std::nullopt);
}

TEST(JsonDataTest, GetFloatTakesTheNearestFloatAndOverflowsToInfinity) {
    struct Row {
        const char* name;
        double value;
        float expected;
    };
    const float infinity = std::numeric_limits<float>::infinity();
    // The largest float is 0x1.fffffep127 and the next step would be 2^128. 0x1.fffffefp127 lies
    // just under the midpoint and rounds down to the maximum; 0x1.ffffffp127 is the midpoint
    // itself, and the tie goes up to infinity. GetFloat raises no overflow, unlike the integer
    // getters.
    const Row rows[] = {
        {"tenth", 0.1, 0.1f},
        {"float maximum", FLT_MAX, FLT_MAX},
        {"just above the maximum rounds down", 0x1.fffffefp127, FLT_MAX},
        {"halfway to the next power rounds up", 0x1.ffffffp127, infinity},
        {"1e300", 1e300, infinity},
        {"-1e300", -1e300, -infinity},
        {"below the smallest float", 1e-50, 0.0f},
    };
    for (const Row& row : rows) EXPECT_EQ(With(row.value).GetFloat("v"), row.expected) << row.name;
    // NaN is unequal even to itself, so it can't be a row in the table above.
    EXPECT_TRUE(std::isnan(*With(std::nan("")).GetFloat("v")));
}

TEST(JsonDataTest, ListGettersConvertListsOfValuesAndSkipOtherKinds) {
    JsonEditableData document(R"({"v":[1.5,"x",true,2.5,null,{"a":1},-3]})");
    // Numbers read from text are doubles, so the int32, int64 and float elements have to be
    // appended by code. GetObjectList returns the stored list, which is why the additions reach
    // the document.
    document.GetObjectList("v")->push_back(std::int32_t{9});
    document.GetObjectList("v")->push_back(std::int64_t{10});
    document.GetObjectList("v")->push_back(0.25f);

    // Doubles are rounded one by one, 1.5 and 2.5 both to 2, and the int32 9 is taken as it is.
    // The int64 and float elements are left out, following the same kind rules as GetInt.
    EXPECT_EQ(document.GetIntList("v"), (std::vector<std::int32_t>{2, 2, -3, 9}));
    EXPECT_EQ(document.GetLongList("v"), (std::vector<std::int64_t>{2, 2, -3, 10})) << "int32 skipped";
    EXPECT_EQ(document.GetDoubleList("v"), (std::vector<double>{1.5, 2.5, -3}));
    EXPECT_EQ(document.GetFloatList("v"), (std::vector<float>{1.5f, 2.5f, -3.0f, 0.25f}));
    EXPECT_EQ(document.GetStringList("v"), (std::vector<std::string>{"x"}));
    EXPECT_EQ(document.GetBooleanList("v"), (std::vector<bool>{true}));

    // An element of the right kind that is too large is not skipped: 1e10 makes the whole call
    // fail, and the 1.0 before it is lost too.
    EXPECT_THROW(With(JsonValue(std::make_shared<JsonList>(JsonList{1.0, 1e10}))).GetIntList("v"),
                 OverflowError);
    // A list with nothing in it gives an empty vector; no value at all would mean the member is
    // missing or not such a list.
    EXPECT_EQ(With(std::make_shared<JsonList>()).GetIntList("v"), std::vector<std::int32_t>{});
}

TEST(JsonDataTest, ListGettersCopyTypedListsOfTheirOwnKindOnly) {
    auto ints = std::make_shared<JsonInt32List>(JsonInt32List{1, 2});
    auto longs = std::make_shared<JsonInt64List>(JsonInt64List{3});
    auto floats = std::make_shared<JsonFloatList>(JsonFloatList{0.5f});
    auto doubles = std::make_shared<JsonDoubleList>(JsonDoubleList{0.25});
    auto strings = std::make_shared<JsonStringList>(JsonStringList{"a"});
    JsonEditableData document;
    document.AddNumberList("ints", ints)
        .AddNumberList("longs", longs)
        .AddNumberList("floats", floats)
        .AddNumberList("doubles", doubles)
        .AddStringList("strings", strings);

    // One change goes to the result and another to the original list, so that the two expectations
    // below show separately what is shared and what is copied.
    auto copy = document.GetIntList("ints");
    ASSERT_TRUE(copy.has_value());
    EXPECT_EQ(*copy, *ints);
    copy->push_back(99);
    ints->push_back(3);
    EXPECT_EQ(*document.GetIntList("ints"), (std::vector<std::int32_t>{1, 2, 3}))
        << "the stored list is shared";
    EXPECT_EQ(*copy, (std::vector<std::int32_t>{1, 2, 99})) << "the result is a copy";

    // Typed lists are not converted, not even from int32 to int64, where no value could be lost.
    EXPECT_EQ(document.GetLongList("ints"), std::nullopt);
    EXPECT_EQ(document.GetLongList("longs"), (std::vector<std::int64_t>{3}));
    EXPECT_EQ(document.GetIntList("longs"), std::nullopt);
    EXPECT_EQ(document.GetFloatList("floats"), (std::vector<float>{0.5f}));
    EXPECT_EQ(document.GetDoubleList("floats"), std::nullopt);
    EXPECT_EQ(document.GetDoubleList("doubles"), (std::vector<double>{0.25}));
    EXPECT_EQ(document.GetFloatList("doubles"), std::nullopt);
    EXPECT_EQ(document.GetStringList("strings"), (std::vector<std::string>{"a"}));
    EXPECT_EQ(document.GetObjectList("ints"), nullptr) << "a typed list is not a list of values";
}

TEST(JsonDataTest, GetDataOfAPlainMapGivesDetachedCopies) {
    JsonEditableData parent(R"({"child":{"a":1}})");
    // The map as the parent holds it. Parsing a text leaves nested objects as plain maps, not as
    // documents, and that is what makes GetData copy here.
    const auto& plain = *parent.BaseData()->At("child").GetIf<std::shared_ptr<JsonMap>>();

    // Two calls for the same member must give two separate maps, so a caller can edit its result
    // without touching the parent or another caller's copy. To change the parent, the edited
    // document has to be added back.
    JsonEditableData first(*parent.GetData("child"));
    JsonEditableData second(*parent.GetData("child"));
    EXPECT_NE(first.BaseData(), second.BaseData());
    first.AddNumber("a", 2.0).AddString("added", "x");
    EXPECT_EQ(second.GetDouble("a"), 1.0);
    EXPECT_FALSE(second.ContainsKey("added"));
    EXPECT_EQ(*plain->At("a").GetIf<double>(), 1.0) << "the parent's map is unchanged";
    EXPECT_FALSE(plain->ContainsKey("added"));
    EXPECT_EQ(parent.JSON(), R"({"child":{"a":1}})");
}

TEST(JsonDataTest, GetDataOfAStoredDocumentShares) {
    JsonEditableData child;
    child.AddNumber("a", 1);
    JsonEditableData parent;
    // Add keeps the child as a document, not as a plain map, so GetData hands back one that uses
    // the child's own map.
    parent.Add("child", child);

    JsonEditableData fetched(*parent.GetData("child"));
    // Adding a name that exists replaces its value, and the change is seen through the original
    // child.
    fetched.AddNumber("a", 2);
    EXPECT_EQ(child.GetInt("a"), 2);
}

TEST(JsonDataTest, MapConstructorCopiesTheTopLevelWrapsMapsAndSharesLists) {
    auto list = std::make_shared<JsonList>(JsonList{1.0});
    // Two maps deep, to show that wrapping goes on below the first level.
    auto inner = std::make_shared<JsonMap>(JsonMap{{"deep", std::make_shared<JsonMap>(JsonMap{{"x", 1.0}})}});
    JsonMap source{{"list", list}, {"inner", inner}, {"n", 1.0}};

    // The constructor treats the three members differently: the number is copied, the list pointer
    // is taken over as it is, and the nested map becomes a new document.
    JsonData document(source);
    source.Set("n", 2.0);
    EXPECT_EQ(document.GetDouble("n"), 1.0) << "top level copied";
    list->push_back(2.0);
    // Compares the pointers, not the contents; an equal copy would fail.
    EXPECT_EQ(document.GetObjectList("list"), list) << "lists shared";
    ASSERT_EQ(document.BaseData()->At("inner").Kind(), JsonKind::Data) << "nested maps wrapped";
    JsonData innerDocument = *document.GetData("inner");
    EXPECT_EQ(innerDocument.BaseData()->At("deep").Kind(), JsonKind::Data) << "recursively";
    // The wrapped document has its own map, so later changes to inner do not reach it.
    EXPECT_NE(innerDocument.BaseData(), inner);
}

TEST(JsonDataTest, CopiesOfADocumentShareItsMap) {
    JsonEditableData original;
    // A JsonData made from an editable document is a live view, not a snapshot: it sees the member
    // added after it was made.
    JsonData view(original);
    EXPECT_EQ(view.BaseData(), original.BaseData());
    original.AddString("k", "v");
    EXPECT_EQ(view.GetString("k"), "v");
}

TEST(JsonDataTest, GetDataListKeepsDocumentsConvertsMapsAndSkipsOtherKinds) {
    JsonEditableData stored;
    stored.AddString("id", "stored");
    auto plain = std::make_shared<JsonMap>(JsonMap{{"id", "plain"}});
    JsonEditableData document;
    // A plain map, a null, a document and two kinds that can't become documents. The number and
    // the string are dropped whatever the flag says; the flag only decides whether the null keeps
    // its place as an empty entry, giving three results, or is left out, giving two. The order of
    // the rest is kept.
    document.Add("list", std::make_shared<JsonList>(JsonList{plain, nullptr, stored, 5.0, "x"}));

    auto withNulls = document.GetDataList("list", false);
    ASSERT_TRUE(withNulls.has_value());
    ASSERT_EQ(withNulls->size(), 3u);
    EXPECT_EQ((*withNulls)[0]->GetString("id"), "plain");
    EXPECT_NE((*withNulls)[0]->BaseData(), plain) << "a plain map is copied";
    EXPECT_EQ((*withNulls)[1], std::nullopt);
    EXPECT_EQ((*withNulls)[2]->BaseData(), stored.BaseData()) << "a document is kept as it is";

    auto withoutNulls = document.GetDataList("list", true);
    ASSERT_TRUE(withoutNulls.has_value());
    ASSERT_EQ(withoutNulls->size(), 2u);
    EXPECT_EQ((*withoutNulls)[0]->GetString("id"), "plain");
    EXPECT_EQ((*withoutNulls)[1]->GetString("id"), "stored");

    document.AddObjectList("typed", std::make_shared<JsonDataList>(JsonDataList{stored}));
    EXPECT_EQ(document.GetDataList("typed", false), std::nullopt) << "typed lists of documents are not read";
    EXPECT_EQ(document.GetDataList("missing", false), std::nullopt);
}

TEST(JsonDataTest, KeysWithAPrefixComeInMemberOrder) {
    JsonEditableData document;
    document.AddNumber("event_b", 1).AddNumber("other", 2).AddNumber("event_a", 3).AddNumber("event", 4);
    // The member "event" lacks the underscore and does not match. The result follows the order of
    // adding, with event_b before event_a, and is not sorted.
    EXPECT_EQ(document.GetKeysStartsWithGivenValue("event_"),
              (std::vector<std::string>{"event_b", "event_a"}));
    EXPECT_EQ(document.GetKeysStartsWithGivenValue("").size(), 4u);
}

}  // namespace
