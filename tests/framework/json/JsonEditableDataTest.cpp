/*
 * Exercises JsonEditableData, a writable JSON document, mostly by building one and comparing its
 * serialised text. The recurring question is what is shared: child documents, lists and wrapped
 * views put their own map or list into the result instead of a copy, so later changes show
 * through. The rest covers which texts the parser accepts and where a setter places its member.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/json/FormatError.h"
#include "framework/json/JsonEditableData.h"

using namespace framework;

namespace {

TEST(JsonEditableDataTest, TextConstructorTakesTheReadMapItselfOrStaysEmpty) {
    JsonEditableData document(R"({"a":1,"child":{"b":2}})");
    EXPECT_EQ(document.GetDouble("a"), 1.0);
    EXPECT_EQ(document.BaseData()->At("child").Kind(), JsonKind::Map) << "nested objects stay plain maps";

    // Valid JSON that is not an object, blank text and an unknown bare word all give an empty
    // document without an error, whereas the unclosed object further down throws.
    for (const char* text : {"[1,2]", "5", "null", "   ", "nope"}) {
        JsonEditableData other(text);
        EXPECT_EQ(other.BaseData()->Count(), 0u) << text;
        other.AddNumber("x", 1);  // an empty document still has a map of its own
        EXPECT_EQ(other.JSON(), R"({"x":1})") << text;
    }
    EXPECT_THROW(JsonEditableData(""), FormatError);
    EXPECT_THROW(JsonEditableData(R"({"a":1)"), FormatError);
}

TEST(JsonEditableDataTest, SettersReplaceInPlaceAndChain) {
    JsonEditableData document;
    document.AddString("a", "1").AddBoolean("b", false).AddNumber("c", 3.5);
    // The member b keeps its second place although its value changes from a boolean to a number.
    document.AddNumber("b", 2);
    EXPECT_EQ(document.JSON(), R"({"a":"1","b":2,"c":3.5})");
    document.Remove("a");
    document.Remove("missing");
    // Since a was removed first, adding it again appends it at the end, unlike the replacement of
    // b above.
    document.Add("a", nullptr);
    EXPECT_EQ(document.JSON(), R"({"b":2,"c":3.5,"a":null})");
}

TEST(JsonEditableDataTest, AddObjectSharesTheChildsMap) {
    JsonEditableData child;
    JsonEditableData parent;
    parent.AddObject("child", child);
    // Written after the child was attached, so it can only appear in the parent's text if both
    // hold one map.
    child.AddNumber("late", 1);
    EXPECT_EQ(parent.JSON(), R"({"child":{"late":1}})");
    EXPECT_EQ(parent.BaseData()->At("child").Kind(), JsonKind::Map) << "the map, not the document";
}

TEST(JsonEditableDataTest, ListSettersStoreTheListItself) {
    auto ints = std::make_shared<JsonInt32List>(JsonInt32List{1});
    auto documents = std::make_shared<JsonDataList>();
    JsonEditableData document;
    document.AddNumberList("ints", ints).AddObjectList("docs", documents);
    // Both lists change after they were handed over, and the text still shows the new elements
    // because the document reads the lists when it is serialised.
    ints->push_back(2);
    documents->push_back(JsonEditableData(R"({"k":"v"})"));
    EXPECT_EQ(document.JSON(), R"({"ints":[1,2],"docs":[{"k":"v"}]})");

    document.AddNumberList("ints", std::shared_ptr<JsonInt32List>());
    EXPECT_EQ(document.BaseData()->At("ints").Kind(), JsonKind::Null) << "no list is a null member";
}

TEST(JsonEditableDataTest, AddJsonStringAsObjectStoresWhateverTheReaderGives) {
    JsonEditableData document;
    // The bare word nope is stored as null rather than refused, while the malformed array below
    // throws.
    document.AddJSONStringAsObject("map", R"({"a":[1]})")
        .AddJSONStringAsObject("list", "[true]")
        .AddJSONStringAsObject("scalar", "\"s\"")
        .AddJSONStringAsObject("nothing", "nope");
    EXPECT_EQ(document.JSON(), R"({"map":{"a":[1]},"list":[true],"scalar":"s","nothing":null})");
    EXPECT_EQ(document.BaseData()->At("map").Kind(), JsonKind::Map);
    EXPECT_THROW(document.AddJSONStringAsObject("bad", "[1:2]"), FormatError);
}

TEST(JsonEditableDataTest, WrappingADocumentSharesItsMap) {
    JsonData view;
    // The editor works on the view's own map, so what it adds can be read through the view.
    JsonEditableData editor(view);
    editor.AddString("k", "v");
    EXPECT_EQ(view.GetString("k"), "v");
}

}  // namespace
