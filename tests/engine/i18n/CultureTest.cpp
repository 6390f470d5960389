/*
 * Checks how Culture turns locale names into supported cultures, and the month names, decimal
 * separators and capitals each one gives. Tables list the inputs beside the expected results, and
 * SCOPED_TRACE names the failing row. The last test hands a culture's month names to
 * DateTimeFormat, the way the two are joined when a date is written out.
 */
#include <gtest/gtest.h>

#include "../device/DeviceTestSupport.h"
#include "engine/i18n/Culture.h"
#include "engine/util/DateTimeFormat.h"

namespace engine::i18n {
namespace {

TEST(CultureTest, NamesAreReadFromTagsAndPosixLocales) {
    struct Row {
        const char* input;
        std::optional<std::string> name;
    };
    // An encoding after the dot and a modifier after the @ are ignored, and letter case is put
    // right. A bare language gets a default region, so "pt" becomes pt-BR, while "pt_PT" keeps its
    // own. The region 419 ends up as es-ES. An unsupported language gives no value here; the
    // fallback belongs to FromName.
    const Row rows[] = {
        {"tr", "tr-TR"},          {"tr-TR", "tr-TR"},
        {"tr_TR.UTF-8", "tr-TR"}, {"EN-us", "en-US"},
        {"en_GB.UTF-8", "en-GB"}, {"pt", "pt-BR"},
        {"pt_PT", "pt-PT"},       {"es_ES@euro", "es-ES"},
        {"es-419", "es-ES"},      {"de_DE.UTF-8", std::nullopt},
        {"C", std::nullopt},      {"POSIX", std::nullopt},
        {"", std::nullopt},       {"C.UTF-8", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.input);
        auto culture = Culture::TryFromName(row.input);
        // ASSERT ends the test on a mismatch, so the expected name is read below only when there
        // is one.
        ASSERT_EQ(culture.has_value(), row.name.has_value());
        if (culture) {
            EXPECT_EQ(culture->Name(), *row.name);
            EXPECT_EQ(culture->LanguageCode(), row.name->substr(0, 2));
        }
    }
}

TEST(CultureTest, UnknownCulturesFallBackToEnUsAndOnlyRealNamesAreLogged) {
    engine::testing::LogCapture log;
    EXPECT_EQ(Culture::FromName("de_DE.UTF-8").Name(), "en-US");
    EXPECT_EQ(log.Count(LogType::Warning), 1u);
    EXPECT_EQ(Culture::FromName("C.UTF-8").Name(), "en-US");
    EXPECT_EQ(Culture::FromName("").Name(), "en-US");
    // The count is still one: "C.UTF-8" and the empty name fall back without a warning, and only
    // the German name caused one.
    EXPECT_EQ(log.Count(LogType::Warning), 1u);
    EXPECT_TRUE(Culture::Invariant().IsInvariant());
    // The invariant culture's name is empty, yet FromName("") gives en-US, so it can't be had back
    // through its name.
    EXPECT_EQ(Culture::Invariant().Name(), "");
}

TEST(CultureTest, MonthNamesAndDecimalSeparators) {
    struct Row {
        Culture culture;
        const char* january;
        const char* february;
        const char* may;
        const char* august;
        const char* december;
        const char* decimal;
    };
    // Months count from 1, so 0 and 13 are both out of range. Spanish and Portuguese names are
    // lower case in the data itself.
    const Row rows[] = {
        {Culture::FromName("en"), "January", "February", "May", "August", "December", "."},
        {Culture::FromName("tr"), "Ocak", "Şubat", "Mayıs", "Ağustos", "Aralık", ","},
        {Culture::FromName("es"), "enero", "febrero", "mayo", "agosto", "diciembre", ","},
        {Culture::FromName("pt"), "janeiro", "fevereiro", "maio", "agosto", "dezembro", ","},
        {Culture::Invariant(), "January", "February", "May", "August", "December", "."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.culture.Name());
        EXPECT_EQ(row.culture.MonthName(1), row.january);
        EXPECT_EQ(row.culture.MonthName(2), row.february);
        EXPECT_EQ(row.culture.MonthName(5), row.may);
        EXPECT_EQ(row.culture.MonthName(8), row.august);
        EXPECT_EQ(row.culture.MonthName(12), row.december);
        EXPECT_EQ(row.culture.DecimalSeparator(), row.decimal);
        EXPECT_THROW(row.culture.MonthName(0), std::out_of_range);
        EXPECT_THROW(row.culture.MonthName(13), std::out_of_range);
    }
    EXPECT_EQ(Culture::FromName("tr").MonthName(9), "Eylül");
    EXPECT_EQ(Culture::FromName("pt").MonthName(3), "março");
}

TEST(CultureTest, UpperCasingTurkishAgainstInvariant) {
    struct Row {
        const char* text;
        const char* turkish;
        const char* invariant;
    };
    const Row rows[] = {
        {"istanbul", "İSTANBUL", "ISTANBUL"},
        {"ılık", "ILIK", "ILIK"},
        {"iı İI", "İI İI", "II İI"},
        {"Hello, World 42!", "HELLO, WORLD 42!", "HELLO, WORLD 42!"},
        {"çğüşö", "ÇĞÜŞÖ", "ÇĞÜŞÖ"},
        {"eylül", "EYLÜL", "EYLÜL"},
        {"àéîõøþ", "ÀÉÎÕØÞ", "ÀÉÎÕØÞ"},  // Latin-1
        {"÷ß", "÷ß", "÷ß"},              // no capital forms
        {"ÿ", "Ÿ", "Ÿ"},
        {"µ", "Μ", "Μ"},
        {"āăąćčďđēěğħĩĳķ", "ĀĂĄĆČĎĐĒĚĞĦĨĲĶ", "ĀĂĄĆČĎĐĒĚĞĦĨĲĶ"},  // Latin Extended-A, even capitals
        {"ĺļľŀłńņň", "ĹĻĽĿŁŃŅŇ", "ĹĻĽĿŁŃŅŇ"},                    // odd capitals
        {"ŋōőœŕřśşšţťũūůűųŵŷ", "ŊŌŐŒŔŘŚŞŠŢŤŨŪŮŰŲŴŶ", "ŊŌŐŒŔŘŚŞŠŢŤŨŪŮŰŲŴŶ"},
        {"źżž", "ŹŻŽ", "ŹŻŽ"},
        {"ĸŉ", "ĸŉ", "ĸŉ"},  // no simple capitals
        {"ſ", "S", "S"},
        {"ÀĀŸ", "ÀĀŸ", "ÀĀŸ"},        // capitals stay
        {"αβ жз", "αβ жз", "αβ жз"},  // outside the ranges: kept
        {"a\xFF"
         "b\xC3",
         "A\xFF"
         "B\xC3",
         "A\xFF"
         "B\xC3"},  // ill-formed bytes kept
    };
    const Culture turkish = Culture::FromName("tr-TR");
    const Culture english = Culture::FromName("en-US");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(turkish.ToUpper(row.text), row.turkish);
        EXPECT_EQ(Culture::ToUpperInvariant(row.text), row.invariant);
        // English and the invariant culture must agree with the static function on every row; only
        // Turkish has its own column.
        EXPECT_EQ(english.ToUpper(row.text), row.invariant);
        EXPECT_EQ(Culture::Invariant().ToUpper(row.text), row.invariant);
    }
}

}  // namespace
}  // namespace engine::i18n

// The formatter gets just the table of month names, so the pattern alone decides the order of the
// parts. For 5 March 2025, "d" gives 5 without a leading zero and "MMMM" the full name of month 3.
TEST(CultureTest, DatePatternsSpellMonthsInTheCulture) {
    const engine::DateTime day(2025, 3, 5);
    EXPECT_EQ(engine::DateTimeFormat::Format(day, "d MMMM", engine::i18n::Culture::FromName("tr").Months()), "5 Mart");
    EXPECT_EQ(engine::DateTimeFormat::Format(day, "MMMM", engine::i18n::Culture::FromName("es").Months()), "marzo");
    EXPECT_EQ(engine::DateTimeFormat::Format(day, "d MMMM", engine::i18n::Culture::Invariant().Months()), "5 March");
}
