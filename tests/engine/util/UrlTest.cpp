/*
 * Checks query-string escaping one byte at a time against a table of inputs and exact outputs.
 */
#include <gtest/gtest.h>

#include "engine/util/Url.h"

namespace engine {
namespace {

TEST(UrlTest, EscapesForQueries) {
    struct Row {
        const char* name;
        const char* text;
        const char* expected;
    };
    // Since a space becomes +, a real plus must become %2B to stay distinct. Hex digits are upper
    // case, and multi-byte text is escaped per byte: C3 A9 gives %C3%A9.
    const Row rows[] = {
        {"empty", "", ""},
        {"unreserved kept", "AZaz09-_.~", "AZaz09-_.~"},
        {"space is plus", "a b  c", "a+b++c"},
        {"plus is escaped", "a+b", "a%2Bb"},
        {"reserved", "&=?/#:@!$'()*,;[]", "%26%3D%3F%2F%23%3A%40%21%24%27%28%29%2A%2C%3B%5B%5D"},
        {"percent", "100%", "100%25"},
        {"UTF-8 bytes", "\xC3\xA9\xE2\x82\xAC", "%C3%A9%E2%82%AC"},
        {"controls", "a\nb\tc", "a%0Ab%09c"},
        {"json", "{\"k\":1}", "%7B%22k%22%3A1%7D"},
    };
    for (const auto& row : rows) EXPECT_EQ(Url::Escape(row.text), row.expected) << row.name;
}

}  // namespace
}  // namespace engine
