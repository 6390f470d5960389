/*
 * Checks how text is looked up by term and language, filled with token values and pushed to bound
 * targets. The fixture writes small JSON tables into a temporary directory and points the engine's
 * Localization at it, while token replacement and locale parsing are static and run without an
 * engine. A LocalizedText component writes its text through a callback and follows the language
 * through the LanguageChanged event. The shipped-tables test sets no directory and so reads
 * whatever tables the engine finds by default.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "../device/DeviceTestSupport.h"
#include "engine/i18n/Localization.h"
#include "engine/i18n/LocalizedText.h"
#include "engine/loop/Engine.h"

namespace engine::i18n {
namespace {

using engine::testing::LogCapture;
using engine::testing::TempDir;

class LocalizationTest : public ::testing::Test {
protected:
    LocalizationTest() {
        // The tables differ on purpose of the lookups: OnlyEnglish and Gift have no Turkish entry,
        // and Broken exists in Turkish alone, with a number for a value.
        Write("en", R"({"Close": "Close", "LevelNo": "Level {LEVELNO}", "OnlyEnglish": "Only in English",
                        "Gift": "{NAME} sent you {COUNT} coins"})");
        Write("tr", R"({"Close": "Kapat", "LevelNo": "Seviye {LEVELNO}", "Broken": 5})");
        Write("es", "{ this is not json");
        localization.SetTablesDirectory(dir.path.string());
    }

    void Write(const std::string& code, const std::string& json) {
        // The temporary stream closes at the end of this statement, so the table is complete on
        // disk before anything loads it.
        std::ofstream(dir.path / (code + ".json")) << json;
    }

    // Members are built in this order and destroyed in reverse, so the directory object outlives
    // the engine that reads from it. All three exist before the constructor body runs.
    TempDir dir{"i18n"};
    Engine engine;
    Localization& localization = engine.GetSystem<Localization>();
};

TEST_F(LocalizationTest, KnownLanguagesHaveNamesAndCodes) {
    const std::pair<const char*, const char*> rows[] = {
        {"en", "English"}, {"tr", "Turkish"}, {"es", "Spanish"}, {"pt", "Portuguese"}};
    // A language added to KnownLanguages fails here until it gets a row.
    ASSERT_EQ(KnownLanguages.size(), std::size(rows));
    for (const auto& [code, name] : rows) {
        EXPECT_TRUE(Localization::IsKnown(code));
        EXPECT_EQ(Localization::NameOf(code), name);
        // Spanish has an unreadable table and Portuguese has none, yet both are accepted: the
        // switch depends on the code being known, not on its table loading.
        ASSERT_TRUE(localization.SetLanguage(code));
        EXPECT_EQ(localization.LanguageCode(), code);
        EXPECT_EQ(localization.LanguageName(), name);
    }
}

TEST_F(LocalizationTest, UnknownLanguageIsRefusedAndNothingChanges) {
    LogCapture log;
    int changes = 0;
    localization.LanguageChanged.Subscribe([&](const std::string&) { ++changes; });
    ASSERT_TRUE(localization.SetLanguage("tr"));
    EXPECT_FALSE(localization.SetLanguage("de"));
    EXPECT_FALSE(localization.SetLanguage(""));
    // Setting the current language again succeeds but raises no event, so the count stays at 1.
    // The two warnings come from "de" and the empty code.
    EXPECT_TRUE(localization.SetLanguage("tr"));
    EXPECT_EQ(localization.LanguageCode(), "tr");
    EXPECT_EQ(changes, 1) << "raised on a change only";
    EXPECT_EQ(log.Count(LogType::Warning), 2u);
}

TEST_F(LocalizationTest, LookupFallsBackToEnglishThenToTheTerm) {
    LogCapture log;
    localization.SetLanguage("tr");
    EXPECT_EQ(localization.Translate("Close"), "Kapat");
    EXPECT_EQ(localization.Translate("OnlyEnglish"), "Only in English");
    // The Turkish value is the number 5 and English has no such term, so the lookup ends at the
    // term itself.
    EXPECT_EQ(localization.Translate("Broken"), "Broken") << "a value that is not text is skipped";
    EXPECT_EQ(localization.Translate("Missing"), "Missing");
    EXPECT_EQ(localization.Translate("Missing"), "Missing");
    // HasTerm follows the English fallback too, since the current language is Turkish here.
    EXPECT_TRUE(localization.HasTerm("OnlyEnglish"));
    EXPECT_FALSE(localization.HasTerm("Missing"));
    // The search includes the quotes around the name, so log lines about other terms do not count.
    EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                            [](const auto& l) { return l.message.find("\"Missing\"") != std::string::npos; }),
              1)
        << "a missing term is reported once";

    localization.SetLanguage("es");  // its table does not parse
    EXPECT_EQ(localization.Translate("Close"), "Close");
    EXPECT_EQ(log.Count(LogType::Error), 1u);
    localization.SetLanguage("pt");  // no table at all
    EXPECT_EQ(localization.Translate("Close"), "Close");
}

TEST_F(LocalizationTest, PhraseFillsNamedTokens) {
    localization.SetLanguage("tr");
    EXPECT_EQ(localization.Phrase("LevelNo", {{"LEVELNO", "12"}}), "Seviye 12");
    // Gift has no Turkish text, so the fallback picks the English phrase first and the tokens are
    // filled into that.
    EXPECT_EQ(localization.Phrase("Gift", {{"NAME", "Ada"}, {"COUNT", "50"}}), "Ada sent you 50 coins");
}

TEST(LocalizationTokens, ReplaceTokensTable) {
    struct Row {
        const char* text;
        Tokens tokens;
        const char* expected;
    };
    // Braces that match no given token stay in the text. In "{{A}}" the inner pair is the token
    // and the outer braces are plain characters, which gives "{x}".
    const Row rows[] = {
        {"Level {LEVELNO}", {{"LEVELNO", "7"}}, "Level 7"},
        {"{A}{A} {B}", {{"A", "x"}, {"B", "y"}}, "xx y"},
        {"{UNKNOWN} stays", {{"A", "x"}}, "{UNKNOWN} stays"},
        {"{{A}}", {{"A", "x"}}, "{x}"},
        {"unclosed {A", {{"A", "x"}}, "unclosed {A"},
        {"{0} is not ours", {{"A", "x"}}, "{0} is not ours"},
        {"{A}", {{"A", "{B}"}, {"B", "no"}}, "{B}"},  // values are not expanded again
        {"{A}", {{"A", ""}}, ""},
        {"", {{"A", "x"}}, ""},
        {"%{A}", {{"A", "30"}}, "%30"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(Localization::ReplaceTokens(row.text, row.tokens), row.expected);
    }
}

TEST(LocalizationLocale, LanguageFromLocaleTable) {
    // Letter case is ignored and either "_" or "-" ends the language part. "english" gives nothing
    // although it starts with "en", and "de_DE" gives nothing because German is not a known
    // language.
    const std::pair<const char*, const char*> rows[] = {
        {"tr_TR.UTF-8", "tr"}, {"ES_es", "es"}, {"pt-BR", "pt"}, {"en", "en"},
        {"de_DE", ""},         {"C", ""},       {"", ""},        {"english", ""},
    };
    for (const auto& [locale, code] : rows)
        EXPECT_EQ(Localization::LanguageFromLocale(locale), code) << locale;
}

TEST(LocalizationShippedTables, EveryLanguageHasTheEnglishTerms) {
    Engine engine;
    // Capturing starts after the engine is built, so the count at the end covers the lookups and
    // language switches below.
    LogCapture log;
    auto& localization = engine.GetSystem<Localization>();
    EXPECT_EQ(localization.LanguageCode(), "en");
    EXPECT_EQ(localization.Phrase("LevelNo", {{"LEVELNO", "3"}}), "Level 3");
    for (const auto& language : KnownLanguages) {
        SCOPED_TRACE(language.code);
        localization.SetLanguage(language.code);
        EXPECT_TRUE(localization.HasTerm("LevelNo"));
        // The words around the number differ by language, so the digit is what shows that the
        // token was filled.
        EXPECT_NE(localization.Phrase("LevelNo", {{"LEVELNO", "3"}}).find('3'), std::string::npos);
    }
    EXPECT_EQ(log.Count(LogType::Warning) + log.Count(LogType::Error), 0u);
}

TEST_F(LocalizationTest, TextBindingFollowsLanguageAndTokensUntilSwitchedOff) {
    auto* object = GameObject::Create("Title");
    std::string shown;
    auto* text = object->AddComponent<LocalizedText>();
    // The callback holds a reference to the local string, which therefore has to outlive any write
    // by the binding.
    text->SetTarget([&](const std::string& value) { shown = value; });
    text->SetToken("LEVELNO", "4");
    text->SetTerm("LevelNo");
    EXPECT_EQ(shown, "Level 4");

    // No frame is stepped between the switch and the check: the binding writes during SetLanguage
    // itself.
    localization.SetLanguage("tr");
    EXPECT_EQ(shown, "Seviye 4");
    text->SetToken("LEVELNO", "5");
    EXPECT_EQ(shown, "Seviye 5");

    text->SetEnabled(false);  // the daily puzzle writes its own title
    shown = "12 MAYIS";
    localization.SetLanguage("en");
    // A token set while the component is off writes nothing but is kept, which is why switching it
    // on again shows 6 and not 5.
    text->SetToken("LEVELNO", "6");
    EXPECT_EQ(shown, "12 MAYIS");

    text->SetEnabled(true);
    EXPECT_EQ(shown, "Level 6");
    EXPECT_EQ(text->Text(), "Level 6");
}

TEST_F(LocalizationTest, ADestroyedBindingStopsListening) {
    auto* object = GameObject::Create("Title");
    int writes = 0;
    auto* text = object->AddComponent<LocalizedText>();
    text->SetTarget([&](const std::string&) { ++writes; });
    text->SetTerm("Close");
    Destroy(object);
    // Destroy takes effect during the frame, so the write count is read after this step, once the
    // component is gone.
    engine.StepFrames(1);
    const int before = writes;
    localization.SetLanguage("tr");
    EXPECT_EQ(writes, before);
    EXPECT_FALSE(localization.LanguageChanged.HasListeners());
}

}  // namespace
}  // namespace engine::i18n
