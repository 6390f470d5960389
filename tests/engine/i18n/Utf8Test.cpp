/*
 * Runs a table of byte strings through the UTF-8 decoder, the validity check and the encoder.
 * Well-formed rows must encode back to the same bytes, and ill-formed ones must give no code
 * point.
 */
#include <gtest/gtest.h>

#include "engine/i18n/Utf8.h"

namespace engine::i18n {
namespace {

TEST(Utf8Test, DecodesWellFormedAndRejectsIllFormedSequences) {
    struct Row {
        const char* name;
        std::string bytes;
        std::optional<char32_t> first;
        // How far Decode moves the position. It is 1 on failure, so a decoding loop moves on and
        // retries at the next byte: after "\xC3\x28" that is the 0x28.
        std::size_t advance;
    };
    const Row rows[] = {
        {"ASCII", "A", U'A', 1},
        {"two bytes", "\xC4\xB1", U'\u0131', 2},
        {"three bytes", "\xE2\x82\xAC", U'\u20AC', 3},
        {"four bytes", "\xF0\x9F\x98\x80", U'\U0001F600', 4},
        {"lone continuation", "\x80", std::nullopt, 1},
        {"overlong slash", "\xC0\xAF", std::nullopt, 1},
        {"overlong three bytes", "\xE0\x80\xAF", std::nullopt, 1},
        {"surrogate", "\xED\xA0\x80", std::nullopt, 1},
        {"past U+10FFFF", "\xF4\x90\x80\x80", std::nullopt, 1},
        {"truncated", "\xE2\x82", std::nullopt, 1},
        {"bad continuation", "\xC3\x28", std::nullopt, 1},
        {"invalid lead", "\xFF", std::nullopt, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::size_t pos = 0;
        EXPECT_EQ(Utf8::Decode(row.bytes, pos), row.first);
        EXPECT_EQ(pos, row.advance);
        // Each row holds a single sequence, so the whole string is valid exactly when the first
        // decode succeeds.
        EXPECT_EQ(Utf8::IsValid(row.bytes), row.first.has_value());
        if (row.first) {
            std::string encoded;
            Utf8::Append(encoded, *row.first);
            EXPECT_EQ(encoded, row.bytes);
        }
    }
    EXPECT_TRUE(Utf8::IsValid(""));
}

}  // namespace
}  // namespace engine::i18n
