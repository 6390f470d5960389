/*
 * Checks copying members between two types by name and building an object from a map of named
 * values. Each struct lists its members in a JsonMembers tuple, and names are matched through that
 * list, exactly and with their case. Values are assigned without conversion, so a wrong type or an
 * unknown key ends in std::invalid_argument.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/json/Json.h"
#include "framework/extensions/ObjectExtensions.h"

namespace {

using framework::ObjectExtensions;

// An ad network's revenue record and ours, which shares some of its names.
struct NetworkRevenue {
    std::optional<std::string> network;
    std::optional<double> revenue;
    std::string placement;
    int precision = 0;
    // A name takes part in a copy only if the target lists the same text; precision has no partner
    // in Revenue and is dropped.
    static constexpr std::tuple JsonMembers{
        engine::json::Member("network", &NetworkRevenue::network),
        engine::json::Member("revenue", &NetworkRevenue::revenue),
        engine::json::Member("placement", &NetworkRevenue::placement),
        engine::json::Member("precision", &NetworkRevenue::precision),
    };
};

struct Revenue {
    std::optional<std::string> network;
    std::optional<double> revenue;
    // Not empty, so a test can tell an untouched member from one that was cleared.
    std::string placement = "menu";
    // The network record has no such member, so a copy leaves it null.
    std::shared_ptr<int> extra;
    static constexpr std::tuple JsonMembers{
        engine::json::Member("network", &Revenue::network),
        engine::json::Member("revenue", &Revenue::revenue),
        engine::json::Member("placement", &Revenue::placement),
        engine::json::Member("extra", &Revenue::extra),
    };
};

// Shares the name network but holds an int where the source has optional text, so copying into it
// must throw.
struct Mismatch {
    int network = 0;
    static constexpr std::tuple JsonMembers{
        engine::json::Member("network", &Mismatch::network),
    };
};

TEST(ObjectExtensionsTest, CopyFromTakesMembersOfTheSameNameAndCanKeepSetOnes) {
    const NetworkRevenue source{"ads", 0.25, "level_end", 3};
    struct Row {
        const char* name;
        bool nullValueIgnore;
        Revenue target;
        const char* copied;
    };
    // With false, each shared member is overwritten. With true, only members that are null in the
    // target are filled: revenue becomes 0.25, network keeps "old", and placement keeps "menu"
    // because a plain string is never null.
    const Row rows[] = {
        {"every member", false, Revenue{"old", std::nullopt, "menu", nullptr},
         R"({"network":"ads","revenue":0.25,"placement":"level_end","extra":null})"},
        {"only empty members", true, Revenue{"old", std::nullopt, "menu", nullptr},
         R"({"network":"old","revenue":0.25,"placement":"menu","extra":null})"},
    };
    for (const auto& row : rows) {
        Revenue target = row.target;
        Revenue& returned = ObjectExtensions::CopyFrom(target, source, row.nullValueIgnore);
        // The call returns the target itself, not a copy, so it can be chained.
        EXPECT_EQ(&returned, &target) << row.name;
        EXPECT_EQ(engine::Json::Write(target), row.copied) << row.name;
    }
    Mismatch mismatch;
    EXPECT_THROW(ObjectExtensions::CopyFrom(mismatch, source, false), std::invalid_argument)
        << "values are assigned as they are, never converted";
}

TEST(ObjectExtensionsTest, ToObjectSetsNamedMembersAndRefusesUnknownKeys) {
    const std::map<std::string, std::string> texts{{"placement", "shop"}};
    EXPECT_EQ(ObjectExtensions::ToObject<Revenue>(texts).placement, "shop");

    // JSON values carry their own types, so one map can set both a text and a number.
    const engine::json::Value::object_t values{{"network", "ads"}, {"revenue", 1.5}};
    const Revenue fromJson = ObjectExtensions::ToObject<Revenue>(values);
    EXPECT_EQ(fromJson.network, "ads");
    EXPECT_EQ(fromJson.revenue, 1.5);
    EXPECT_EQ(fromJson.placement, "menu") << "untouched members keep their constructed values";

    // One key is good, but a single unknown one is enough to refuse the whole map.
    const std::map<std::string, std::string> unknown{{"placement", "shop"}, {"Placement", "x"}};
    EXPECT_THROW(ObjectExtensions::ToObject<Revenue>(unknown), std::invalid_argument)
        << "names match exactly";
    const std::map<std::string, int> wrongKind{{"placement", 3}};
    EXPECT_THROW(ObjectExtensions::ToObject<Revenue>(wrongKind), std::invalid_argument);
}

}  // namespace
