/*
 * Checks composite formatting, where Format replaces {index,alignment:format} items in a text with
 * its arguments, and the number formatting that NumberFormat offers directly. Most cases are table
 * rows that pair a call with its exact expected text, so padding, rounding and sign are compared
 * character by character. Separate tests cover input that must raise FormatError: broken items,
 * missing arguments and formats a type does not support. The last test parses the shortest number
 * texts again and expects the identical value.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/util/Format.h"
#include "engine/util/NumberFormat.h"

namespace engine {
namespace {

// Covers item syntax and the default text of each argument type. The alignment is a minimum width:
// positive pads on the left, negative on the right, and longer text passes through whole.
TEST(FormatTest, CompositeItems) {
    // The actual text is computed while the table is built, so a call that throws ends the test
    // before a single row is compared; name identifies a row that differs.
    struct Row {
        const char* name;
        std::string actual;
        const char* expected;
    };
    // Doubled braces are literals and pair up from the left: in {{{0}}} the first two give a
    // brace, then comes the item, then the closing pair. Only the first colon in an item starts
    // the format, so HH:mm keeps its own. Width counts UTF-16 units, not bytes: the accented
    // letter takes two bytes but one unit and gets two spaces at width 3, while the four-byte
    // emoji takes two units and gets one.
    const Row rows[] = {
        {"index, alignment, zero pad", Format("{0} {1,5} {2:00}", 1, 42, 7), "1    42 07"},
        {"arguments out of order and repeated", Format("{1}-{0}-{1}", "a", "b"), "b-a-b"},
        {"brace escapes", Format("{{0}} {{{0}}} }}{{", 5), "{0} {5} }{"},
        {"left alignment", Format("[{0,-6}]", "ab"), "[ab    ]"},
        {"right alignment", Format("[{0,6}]", "ab"), "[    ab]"},
        {"alignment never truncates", Format("[{0,2}]", "abcdef"), "[abcdef]"},
        {"alignment with a format", Format("[{0,7:F2}]", 3.14159), "[   3.14]"},
        {"spaces around the alignment", Format("[{0 , -4}]", 1), "[1   ]"},
        {"width counts UTF-16 units", Format("[{0,3}][{1,3}]", "\xC3\xA9", "\xF0\x9F\x98\x80"),
         "[  \xC3\xA9][ \xF0\x9F\x98\x80]"},
        {"no items", Format("plain text"), "plain text"},
        {"bool", Format("{0} {1}", true, false), "True False"},
        {"char and text", Format("{0}{1}{2}", 'x', std::string("yz"), std::string_view("!")), "xyz!"},
        {"text ignores a format", Format("{0:F2}", "abc"), "abc"},
        {"int64 extremes", Format("{0} {1}", INT64_MIN, INT64_MAX),
         "-9223372036854775808 9223372036854775807"},
        {"uint64", Format("{0:N0}", UINT64_MAX), "18,446,744,073,709,551,615"},
        {"date default", Format("{0}", DateTime(2025, 3, 5, 7, 8, 9)), "03/05/2025 07:08:09"},
        {"date pattern", Format("{0:yyyy-MM-dd}", DateTime(2025, 3, 5)), "2025-03-05"},
        {"date pattern with a colon", Format("{0:HH:mm}", DateTime(2025, 3, 5, 7, 8, 9)), "07:08"},
        {"time span", Format("{0}", TimeSpan(1, 2, 3)), "01:02:03"},
    };
    for (const auto& row : rows) EXPECT_EQ(row.actual, row.expected) << row.name;
}

// Calls NumberFormat directly. Without a format, Double and Float give the shortest text that
// still identifies the value in its own type, which is why a third has 16 digits as a double and 8
// as a float.
TEST(FormatTest, NumberFormats) {
    struct Row {
        const char* name;
        std::string actual;
        const char* expected;
    };
    // F and N round the exact binary value: 2.675 is stored slightly below its decimal text, so F2
    // gives 2.67. A custom pattern first reduces the value to 15 significant digits, which
    // restores the tie, and 0.00 gives 2.68. Rounding comes before grouping, so 999.5 under N0
    // becomes 1,000. G3 turns to an exponent for 1234.5, whose four integer digits exceed the
    // precision. Digits fill custom placeholders from the right and the surplus goes to the first
    // one: 123456 in 00-00 is 1234-56.
    const Row rows[] = {
        // Shortest round-trip text.
        {"double 0.1", NumberFormat::Double(0.1), "0.1"},
        {"float 0.1", NumberFormat::Float(0.1f), "0.1"},
        {"double third", NumberFormat::Double(1.0 / 3), "0.3333333333333333"},
        {"float third", NumberFormat::Float(1.0f / 3), "0.33333334"},
        {"whole double", NumberFormat::Double(100.0), "100"},
        {"negative", NumberFormat::Double(-2.5), "-2.5"},
        {"negative zero", NumberFormat::Double(-0.0), "-0"},
        {"large exponent", NumberFormat::Double(1e20), "1E+20"},
        {"small exponent", NumberFormat::Double(1.5e-5), "1.5E-05"},
        {"smallest plain", NumberFormat::Double(0.0001), "0.0001"},
        {"max double", NumberFormat::Double(std::numeric_limits<double>::max()), "1.7976931348623157E+308"},
        {"NaN", NumberFormat::Double(std::nan("")), "NaN"},
        {"infinity", NumberFormat::Double(-INFINITY, "F2"), "-Infinity"},
        // D
        {"D pads", NumberFormat::Integer(-42, "D5"), "-00042"},
        {"D plain", NumberFormat::Integer(7, "D"), "7"},
        {"D shorter than the number", NumberFormat::Integer(12345, "D2"), "12345"},
        // F: rounding on the exact binary value, ties away from zero.
        {"F default two", NumberFormat::Integer(3, "F"), "3.00"},
        {"F below a tie", NumberFormat::Double(2.675, "F2"), "2.67"},
        {"F exact tie", NumberFormat::Double(0.125, "F2"), "0.13"},
        {"F0 tie", NumberFormat::Double(2.5, "F0"), "3"},
        {"F0 negative tie", NumberFormat::Double(-2.5, "F0"), "-3"},
        {"F just above a tie", NumberFormat::Double(0.05, "F1"), "0.1"},
        {"F just below a tie", NumberFormat::Double(1.0005, "F3"), "1.000"},
        {"F carries", NumberFormat::Double(9.999, "F2"), "10.00"},
        {"F float", NumberFormat::Float(0.1f, "F3"), "0.100"},
        {"F negative rounding to zero", NumberFormat::Double(-0.001, "F2"), "0.00"},
        // N
        {"N default", NumberFormat::Double(1234567.891, "N"), "1,234,567.89"},
        {"N0 carries into a group", NumberFormat::Double(999.5, "N0"), "1,000"},
        {"N negative", NumberFormat::Double(-1234.5, "N2"), "-1,234.50"},
        {"N integer", NumberFormat::Integer(1234567, "N0"), "1,234,567"},
        {"N zero", NumberFormat::Integer(0, "N"), "0.00"},
        // G
        {"G integer", NumberFormat::Integer(123, "G"), "123"},
        {"G double", NumberFormat::Double(1234.5, "G"), "1234.5"},
        {"G3 switches to exponent", NumberFormat::Double(1234.5, "G3"), "1.23E+03"},
        {"G3 small", NumberFormat::Double(0.0001234, "G3"), "0.000123"},
        {"G2 tie", NumberFormat::Double(1.25, "G2"), "1.3"},
        {"R is G", NumberFormat::Double(0.1, "R"), "0.1"},
        // Custom patterns
        {"00 pads", NumberFormat::Integer(7, "00"), "07"},
        {"00 never truncates", NumberFormat::Integer(123, "00"), "123"},
        {"000 negative", NumberFormat::Integer(-5, "000"), "-005"},
        {"00 rounds", NumberFormat::Double(7.6, "00"), "08"},
        {"0.00", NumberFormat::Double(1.5, "0.00"), "1.50"},
        {"0.##", NumberFormat::Double(1.5, "0.##"), "1.5"},
        {"0.## whole", NumberFormat::Double(2.0, "0.##"), "2"},
        {"#,##0", NumberFormat::Integer(1234567, "#,##0"), "1,234,567"},
        {"#,##0.00 small", NumberFormat::Double(5.5, "#,##0.00"), "5.50"},
        {"# of zero is empty", NumberFormat::Integer(0, "#"), ""},
        {"#.## below one", NumberFormat::Double(0.5, "#.##"), ".5"},
        {"no integer placeholder", NumberFormat::Double(12.5, ".00"), "12.50"},
        {"custom takes 15 digits first", NumberFormat::Double(2.675, "0.00"), "2.68"},
        {"literals between digits", NumberFormat::Integer(1234, "00-00"), "12-34"},
        {"extra digits go to the first placeholder", NumberFormat::Integer(123456, "00-00"), "1234-56"},
        {"quoted and escaped literals", NumberFormat::Integer(5, "'x'0\\#"), "x5#"},
        {"suffix", NumberFormat::Double(42.0, "0 pts"), "42 pts"},
    };
    for (const auto& row : rows) EXPECT_EQ(row.actual, row.expected) << row.name;
}

// Each text is formatted with one argument, so index 1 is already missing. The others break the
// syntax: stray or unclosed braces, a bad or absent index, an empty or non-numeric alignment, or a
// space before the index.
TEST(FormatTest, MalformedItemsAndMissingArgumentsRaise) {
    const char* formats[] = {"{1}", "{", "}", "{0", "{a}", "{0,}", "{0,x}", "{ 0}", "{0:F2", "a } b", "{-1}"};
    for (const char* format : formats) EXPECT_THROW(Format(format, 1), FormatError) << format;
    // With no arguments at all even index 0 is out of range.
    EXPECT_THROW(Format("{0}"), FormatError);
}

// A format that is not supported must raise instead of being ignored or copied to the output. D is
// refused for a fractional number, and D101 for its precision alone, since D5 works above. Percent
// signs, sections split by a semicolon, a trailing comma, month names and time span patterns are
// refused too.
TEST(FormatTest, UnsupportedFormatsRaise) {
    EXPECT_THROW(Format("{0:D}", 1.5), FormatError);
    EXPECT_THROW(Format("{0:X}", 255), FormatError);
    EXPECT_THROW(Format("{0:0%}", 1), FormatError);
    EXPECT_THROW(Format("{0:0;(0)}", 1), FormatError);
    EXPECT_THROW(Format("{0:0,}", 1000), FormatError);
    EXPECT_THROW(Format("{0:D101}", 1), FormatError);
    EXPECT_THROW(Format("{0:yyyy-MMM}", DateTime(2025, 1, 1)), FormatError);
    EXPECT_THROW(Format("{0:hh}", TimeSpan(1, 0, 0)), FormatError);
}

// Parses with from_chars, which does not depend on the locale. On failure it leaves value at zero,
// and as the callers pass no zeros, text that cannot be parsed shows up as a mismatch.
template <typename T>
T ReadBack(const std::string& text) {
    T value{};
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

TEST(FormatTest, ShortestTextReadsBackToTheSameValue) {
    // Awkward doubles: 5e-324 is the smallest one above zero, 9007199254740993 is 2^53 + 1 and
    // already becomes its even neighbour in the literal, and the last value needs 17 significant
    // digits to stay distinct from 0.3.
    const double values[] = {
        0.1, 1.0 / 3, 2.0 / 3 * 1e-300, 123456.789e10, 5e-324, 9007199254740993.0, 0.30000000000000004};
    for (double v : values)
        EXPECT_EQ(ReadBack<double>(NumberFormat::Double(v)), v) << NumberFormat::Double(v);
    // Floats are read back as float, because their shortest text is only enough to pick out the
    // right float, not the double of equal value. The list includes the largest finite float and,
    // with 1e-45, the smallest positive one.
    const float floats[] = {0.1f, 1.0f / 3, 16777216.0f, 3.4028235e38f, 1e-45f};
    for (float v : floats) EXPECT_EQ(ReadBack<float>(NumberFormat::Float(v)), v) << NumberFormat::Float(v);
}

}  // namespace
}  // namespace engine
