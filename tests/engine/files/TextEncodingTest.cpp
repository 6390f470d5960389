/*
 * Checks how text bytes become valid UTF-8: first by the byte order mark, then by repairing
 * ill-formed sequences. Both tests walk a table of inputs with their expected bytes, where EF BF
 * BD is the replacement character U+FFFD.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/files/TextEncoding.h"

namespace {

using engine::TextEncoding;
using namespace std::string_literals;

TEST(TextEncodingTest, DecodesByByteOrderMark) {
    struct Row {
        const char* name;
        std::string bytes;
        std::string utf8;
    };
    // In the little endian pair, 3D D8 00 DE reads as D83D DE00. That is 10000 + 3D * 400 + 200 =
    // 1F600 in hex, or F0 9F 98 80 in UTF-8. Half a pair or a lone last byte becomes one U+FFFD,
    // and the text after it is kept.
    const Row rows[] = {
        {"no mark is UTF-8", "h\xC3\xA9llo", "h\xC3\xA9llo"},
        {"UTF-8 mark dropped", "\xEF\xBB\xBFh\xC3\xA9", "h\xC3\xA9"},
        {"UTF-8 mark alone", "\xEF\xBB\xBF", ""},
        {"UTF-16 LE", "\xFF\xFEh\0\xE9\0"s, "h\xC3\xA9"},
        {"UTF-16 BE", "\xFE\xFF\0h\0\xE9"s, "h\xC3\xA9"},
        {"UTF-16 LE surrogate pair", "\xFF\xFE\x3D\xD8\x00\xDE"s, "\xF0\x9F\x98\x80"},
        {"UTF-16 BE surrogate pair", "\xFE\xFF\xD8\x3D\xDE\x00"s, "\xF0\x9F\x98\x80"},
        {"UTF-16 BE unpaired high surrogate", "\xFE\xFF\xD8\x3D\0A"s,
         "\xEF\xBF\xBD"
         "A"},
        {"UTF-16 LE lone low surrogate", "\xFF\xFE\x00\xDC\x42\x00"s,
         "\xEF\xBF\xBD"
         "B"},
        {"UTF-16 LE odd trailing byte", "\xFF\xFE\x41\x00\x42"s, "A\xEF\xBF\xBD"},
        {"bad UTF-8 without mark is repaired",
         "a\xC0\xAF"
         "b",
         "a\xEF\xBF\xBD\xEF\xBF\xBD"
         "b"},
        {"empty", "", ""},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(TextEncoding::DecodeToUtf8(row.bytes), row.utf8) << row.name;
    }
}

TEST(TextEncodingTest, ReplacesEachMaximalIllFormedSubpartOnce) {
    const std::string fffd = "\xEF\xBF\xBD";
    struct Row {
        const char* name;
        std::string text;
        std::string repaired;
    };
    // E2 82 is a proper start of a three-byte character, so the cut-off piece gets one
    // replacement. ED can't be followed by A0, so in ED A0 80 no two bytes belong together and
    // each gets its own.
    const Row rows[] = {
        {"valid four-byte sequence kept", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"valid after long ASCII run", "abcdefghijk\xC3\xA9", "abcdefghijk\xC3\xA9"},
        {"truncated at the end", "x\xE2\x82", "x" + fffd},
        {"truncated before ASCII",
         "\xE2\x82"
         "A",
         fffd + "A"},
        {"lone continuation byte", "\x80", fffd},
        {"encoded surrogate", "\xED\xA0\x80", fffd + fffd + fffd},
        {"above U+10FFFF", "\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},
        {"overlong slash", "\xE0\x80\xAF", fffd + fffd + fffd},
        {"invalid lead byte",
         "\xFF"
         "a",
         fffd + "a"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(TextEncoding::ReplaceInvalidUtf8(row.text), row.repaired) << row.name;
        // Text is valid exactly when the repair leaves it unchanged, which ties the two functions
        // together.
        EXPECT_EQ(TextEncoding::IsValidUtf8(row.text), row.text == row.repaired) << row.name;
    }
}

}  // namespace
