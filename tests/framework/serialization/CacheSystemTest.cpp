/*
 * Exercises CacheSystem, a static front that keeps one live object per prefs class above a
 * serializer and a data storage. A read returns the live object if there is one, otherwise it
 * loads the stored text, and when that is absent or unusable it resets a new object and saves it.
 * The tests compare object identity, call counters and the raw stored text, because cache and
 * store may differ on purpose. Static state has to be reset and CacheSystem initialized again
 * before a test or table row can rely on a known start.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/files/LogCapture.h"
#include "engine/files/TempFolder.h"
#include "engine/storage/AppKeys.h"
#include "engine/storage/DeviceKeys.h"
#include "engine/storage/KeyValueStore.h"
#include "framework/converters/TestKinds.h"
#include "framework/core/StaticState.h"
#include "framework/serialization/AppPrefsDataStorage.h"
#include "framework/serialization/CacheSystem.h"
#include "framework/serialization/JsonSerializer.h"
#include "framework/serialization/PlayerPrefsDataStorage.h"

namespace {

using engine::LogType;
using framework::CacheSystem;
using framework::StaticState;

// The members cover the cases where JSON styles differ: a double that may be whole, an optional
// that may be empty and a list of owned items. The two counters are left out of JsonMembers, so
// they describe only this instance.
struct PuzzlePrefs : framework::IPrefsData {
    static constexpr std::string_view PrefsKey = "PelmoraGameDailyChallengesPrefs";
    int day = 0;
    double score = 0;
    double ratio = 0.5;
    std::optional<std::string> note;
    std::vector<std::unique_ptr<test_kinds::TestItem>> items;
    // Not saved: what the cache did to this object.
    int readCount = 0;
    // Tells a fresh object from a loaded one: 1 after falling back to Reset, 0 when the values
    // came from stored text.
    int resetCount = 0;

    void OnReaded() override { ++readCount; }
    void Reset() override {
        ++resetCount;
        // Differs from the initial 0, so a stored day of 1 shows that Reset ran before the save.
        day = 1;
    }
    // The order here is the order of the members in the saved text, and the tests compare that
    // text literally.
    static constexpr std::tuple JsonMembers{
        engine::json::Member("day", &PuzzlePrefs::day),
        engine::json::Member("score", &PuzzlePrefs::score),
        engine::json::Member("ratio", &PuzzlePrefs::ratio),
        engine::json::Member("note", &PuzzlePrefs::note),
        engine::json::Member("items", &PuzzlePrefs::items),
    };
};

// Fills a missing season on load, the way a default-value hook would.
struct SeasonPrefs : framework::IPrefsData {
    static constexpr std::string_view PrefsKey = "PelmoraGameSeasonPrefs";
    std::string season;
    void OnReaded() override {}
    void Reset() override { season = "spring"; }
    // Returns true only if it changed something, which is the signal for the loader to save the
    // object again. An empty season counts as missing.
    bool ApplyDefaultValues() {
        if (!season.empty()) return false;
        season = "winter";
        return true;
    }
    static constexpr std::tuple JsonMembers{
        engine::json::Member("season", &SeasonPrefs::season),
    };
};

class CacheSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Live objects, serializer and storage from an earlier test go first, then this test's own
        // store is connected.
        StaticState::ResetAll();
        CacheSystem::Initialize(std::make_shared<framework::JsonSerializer>(engine::json::Style::Cache),
                                std::make_shared<framework::AppPrefsDataStorage>(store));
    }
    // Runs before the fixture's members are destroyed, so CacheSystem no longer holds the storage
    // when the store and its folder go away.
    void TearDown() override { StaticState::ResetAll(); }

    static constexpr const char* Key = "PelmoraGameDailyChallengesPrefs";
    std::string Stored(const std::string& key) const {
        return store->App().GetString(key).value_or("<none>");
    }

    test::LogCapture log;
    test::TempFolder folder;
    // Declared after folder because its path comes from there; destruction runs in reverse, so the
    // fixture lets go of the store before the folder is removed.
    std::shared_ptr<engine::KeyValueStore> store =
        std::make_shared<engine::KeyValueStore>(folder / "store.sqlite3");
};

TEST_F(CacheSystemTest, EdgeCases) {
    struct Row {
        const char* name;
        std::function<void()> walk;
    };
    const Row rows[] = {
        {"two reads give one object and run OnReaded twice",
         [] {
             auto first = CacheSystem::Read<PuzzlePrefs>();
             auto second = CacheSystem::Read<PuzzlePrefs>();
             // Compares pointers, so it proves that both reads share one instance and not merely
             // equal values.
             EXPECT_EQ(first, second);
             EXPECT_EQ(first->readCount, 2);
         }},
        {"a read with nothing stored resets a new object and stores it at once",
         [this] {
             EXPECT_FALSE(CacheSystem::HasData<PuzzlePrefs>());
             auto read = CacheSystem::Read<PuzzlePrefs>();
             EXPECT_EQ(read->resetCount, 1);
             EXPECT_EQ(read->day, 1);
             EXPECT_TRUE(CacheSystem::HasData<PuzzlePrefs>());
             // The empty note is left out by the Cache style, and day is 1 because Reset ran
             // before the save.
             EXPECT_EQ(Stored(Key), R"({"day":1,"score":0,"ratio":0.5,"items":[]})");
         }},
        {"a save before any read writes but does not cache",
         [] {
             auto saved = std::make_shared<PuzzlePrefs>();
             saved->day = 9;
             CacheSystem::Save(saved);
             auto read = CacheSystem::Read<PuzzlePrefs>();
             // With no live object of this class, Save only wrote the text. The read therefore
             // built its own object from it, and a resetCount of 0 confirms the loading.
             EXPECT_NE(read, saved);
             EXPECT_EQ(read->day, 9);
             EXPECT_EQ(read->resetCount, 0);
         }},
        {"a save after a read replaces the live object",
         [] {
             auto first = CacheSystem::Read<PuzzlePrefs>();
             auto replacement = std::make_shared<PuzzlePrefs>();
             replacement->day = 4;
             CacheSystem::Save(replacement);
             EXPECT_EQ(CacheSystem::Read<PuzzlePrefs>(), replacement);
             EXPECT_NE(first, replacement);
         }},
        {"delete after a read removes the entry but keeps the live object unsaved",
         [] {
             auto read = CacheSystem::Read<PuzzlePrefs>();
             CacheSystem::Delete<PuzzlePrefs>();
             EXPECT_FALSE(CacheSystem::HasData<PuzzlePrefs>());
             // The live object still answers the read, and a read served from the cache does not
             // write the entry back.
             EXPECT_EQ(CacheSystem::Read<PuzzlePrefs>(), read);
             EXPECT_FALSE(CacheSystem::HasData<PuzzlePrefs>());
         }},
        {"Reset<T> of an uncached class is neither cached nor stored",
         [] {
             auto fresh = CacheSystem::Reset<PuzzlePrefs>();
             EXPECT_EQ(fresh->resetCount, 1);
             EXPECT_FALSE(CacheSystem::HasData<PuzzlePrefs>());
             // The object from Reset<T> was handed to the caller only, so this read finds neither
             // a live object nor an entry and makes another.
             EXPECT_NE(CacheSystem::Read<PuzzlePrefs>(), fresh);
         }},
        {"Reset<T> of a cached class replaces the live object without writing",
         [this] {
             auto read = CacheSystem::Read<PuzzlePrefs>();
             read->day = 30;
             CacheSystem::Save(read);
             auto fresh = CacheSystem::Reset<PuzzlePrefs>();
             EXPECT_EQ(CacheSystem::Read<PuzzlePrefs>(), fresh);
             // Memory and store now differ on purpose: the live object has day 1, while the entry
             // keeps 30 until someone saves.
             EXPECT_EQ(Stored(Key), R"({"day":30,"score":0,"ratio":0.5,"items":[]})");
         }},
        {"Reset() forgets live objects and the next read comes from the store",
         [] {
             auto read = CacheSystem::Read<PuzzlePrefs>();
             read->day = 12;
             CacheSystem::Save(read);
             // Unlike Reset<T>, this form creates nothing. It drops the live objects and leaves
             // the store and the serializer connected.
             CacheSystem::Reset();
             auto again = CacheSystem::Read<PuzzlePrefs>();
             EXPECT_NE(again, read);
             EXPECT_EQ(again->day, 12);
         }},
        {"GetJson of a missing key is empty and silent",
         [] { EXPECT_EQ(CacheSystem::GetJson("missing"), ""); }},
        {"Save<T> of text writes it without touching the cache",
         [this] {
             auto read = CacheSystem::Read<PuzzlePrefs>();
             // The live object is not refreshed from this text, so it keeps day 1 while the store
             // says 3. Only a read after Reset() would pick up the new text.
             CacheSystem::Save<PuzzlePrefs>(R"({"day":3})");
             EXPECT_EQ(Stored(Key), R"({"day":3})");
             EXPECT_EQ(CacheSystem::Read<PuzzlePrefs>(), read);
         }},
        {"saved entries leave nulls out and write whole doubles as integers",
         [this] {
             auto data = std::make_shared<PuzzlePrefs>();
             data->score = 5.0;
             data->ratio = 2.5;
             CacheSystem::Save(data);
             EXPECT_EQ(Stored(Key), R"({"day":0,"score":5,"ratio":2.5,"items":[]})");
             data->note = "n";
             CacheSystem::Save(data);
             EXPECT_EQ(Stored(Key), R"({"day":0,"score":5,"ratio":2.5,"note":"n","items":[]})");
         }},
        {"the text null and an empty text read as nothing stored",
         [] {
             CacheSystem::Save<PuzzlePrefs>("null");
             EXPECT_EQ(CacheSystem::Read<PuzzlePrefs>()->resetCount, 1);
             // The first read left a live object behind. Without dropping it, the second read
             // would return that one, whose resetCount is also 1, and the empty text would never
             // be looked at.
             CacheSystem::Reset();
             CacheSystem::Save<PuzzlePrefs>("");
             EXPECT_EQ(CacheSystem::Read<PuzzlePrefs>()->resetCount, 1);
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Rows share one store, so each starts by clearing both the static state and the App
        // entries. ResetAll also drops the serializer and storage, which is why Initialize
        // follows.
        StaticState::ResetAll();
        store->DeleteAll(engine::KeyValueStore::Space::App);
        CacheSystem::Initialize(std::make_shared<framework::JsonSerializer>(engine::json::Style::Cache),
                                std::make_shared<framework::AppPrefsDataStorage>(store));
        row.walk();
        // Holds for the text null and the empty text too: they count as absent, not as corrupt.
        EXPECT_EQ(log.Count(LogType::Warning), 0);
    }
}

TEST_F(CacheSystemTest, ACorruptEntryIsKeptAsideAndReplacedByAFreshSavedOne) {
    struct Row {
        const char* name;
        const char* text;
    };
    // Each text fails for its own reason: it is cut off, holds a string where day needs a number,
    // has an array at the root, or names the item's type twice in different case.
    const Row rows[] = {
        {"malformed", R"({"day": 5,)"},
        {"a wrong kind", R"({"day": "five"})"},
        {"not an object", "[1, 2]"},
        {"two type members", R"({"items": [{"type": 0, "Type": 1}]})"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CacheSystem::Reset();
        store->DeleteAll(engine::KeyValueStore::Space::App);
        // A capture per row starts its counts at zero, so the warnings of earlier rows don't add
        // up.
        test::LogCapture rowLog;
        // The text overload stores the string without parsing it, which is how a bad entry can be
        // put in place.
        CacheSystem::Save<PuzzlePrefs>(row.text);

        auto read = CacheSystem::Read<PuzzlePrefs>();
        EXPECT_EQ(read->resetCount, 1);
        // OnReaded runs for the replacement object as well, after a failed load.
        EXPECT_EQ(read->readCount, 1);
        EXPECT_EQ(rowLog.Count(LogType::Warning, Key), 1);
        // The unreadable text is kept word for word under the key plus "_corrupt", so saving the
        // fresh object does not lose it.
        EXPECT_EQ(Stored(std::string(Key) + "_corrupt"), row.text);
        EXPECT_EQ(Stored(Key), R"({"day":1,"score":0,"ratio":0.5,"items":[]})") << "saved at once";

        // Forces the next read to load the replacement entry instead of returning the live object.
        CacheSystem::Reset();
        auto next = CacheSystem::Read<PuzzlePrefs>();
        EXPECT_EQ(next->resetCount, 0) << "the next read is clean";
        EXPECT_EQ(next->day, 1);
        // Still the single warning from the first read; loading the replacement adds none.
        EXPECT_EQ(rowLog.Count(LogType::Warning), 1);
    }
}

// A storage that claims a key it then cannot read.
class BrokenStorage : public framework::IDataStorage {
public:
    bool CanSaved() const override { return true; }
    void SetCanSaved(bool) override {}
    std::optional<std::string> Read(std::string_view) const override { return std::nullopt; }
    void Write(std::string_view, std::string_view) override { ++writes; }
    void Delete(std::string_view) override {}
    void DeleteAll() override {}
    bool HasKey(std::string_view) const override { return true; }
    // Counts Write and WriteValue alike, so a save shows up whichever of the two it goes through.
    int writes = 0;

protected:
    std::optional<engine::KeyValueStore::Value> ReadValue(std::string_view) const override {
        return std::nullopt;
    }
    void WriteValue(std::string_view, engine::KeyValueStore::Value) override { ++writes; }
};

TEST_F(CacheSystemTest, AnEntryThatCannotBeReadWarnsWithTheKeyAndCountsAsEmpty) {
    auto storage = std::make_shared<BrokenStorage>();
    // A second Initialize replaces the storage that SetUp connected.
    CacheSystem::Initialize(std::make_shared<framework::JsonSerializer>(), storage);
    // A missing key gives the same empty text silently. The warning comes from the contradiction
    // between HasKey saying yes and the read giving nothing.
    EXPECT_EQ(CacheSystem::GetJson("TimerLastTime"), "");
    EXPECT_EQ(log.Count(LogType::Warning, "JsonPrefs Error reading data. TimerLastTime"), 1);

    auto read = CacheSystem::Read<PuzzlePrefs>();
    EXPECT_EQ(read->resetCount, 1);
    EXPECT_EQ(storage->writes, 1) << "the fresh object is saved";
}

TEST_F(CacheSystemTest, TheDefaultValueHookRunsOnLoadAndSavesWhatItChanged) {
    // Nothing of this class is live yet, so the text goes to the store and the following read has
    // to load it, which runs the hook.
    CacheSystem::Save<SeasonPrefs>(R"({"season":""})");
    EXPECT_EQ(CacheSystem::Read<SeasonPrefs>()->season, "winter");
    EXPECT_EQ(Stored("PelmoraGameSeasonPrefs"), R"({"season":"winter"})");

    CacheSystem::Reset();
    // The member "extra" is unknown to SeasonPrefs and would be lost if the object were written
    // again, so its survival proves that no save took place.
    CacheSystem::Save<SeasonPrefs>(R"({"season":"autumn","extra":1})");
    EXPECT_EQ(CacheSystem::Read<SeasonPrefs>()->season, "autumn");
    EXPECT_EQ(Stored("PelmoraGameSeasonPrefs"), R"({"season":"autumn","extra":1})")
        << "nothing changed, not saved";

    CacheSystem::Reset();
    store->DeleteAll(engine::KeyValueStore::Space::App);
    EXPECT_EQ(CacheSystem::Read<SeasonPrefs>()->season, "spring") << "a fresh object is reset, not defaulted";
}

TEST_F(CacheSystemTest, BeforeInitializeTheDefaultSerializerWritesNullsAndDoubles) {
    // Undoes the Initialize from SetUp. A serializer is still available afterwards, but with the
    // default style: 5.0 keeps its decimal and the empty note is written as null.
    StaticState::ResetAll();
    EXPECT_FALSE(CacheSystem::IsInitialized());
    auto data = PuzzlePrefs{};
    data.score = 5.0;
    EXPECT_EQ(CacheSystem::Serializer().Serialize(data),
              R"({"day":0,"score":5.0,"ratio":0.5,"note":null,"items":[]})");
    CacheSystem::Initialize(std::make_shared<framework::JsonSerializer>(),
                            std::make_shared<framework::PlayerPrefsDataStorage>(store));
    EXPECT_TRUE(CacheSystem::IsInitialized());
    // Called for its side effect: with nothing stored, the read saves a reset object, here to the
    // Device space instead of App.
    CacheSystem::Read<PuzzlePrefs>();
    EXPECT_EQ(store->Device().GetString(Key), R"({"day":1,"score":0.0,"ratio":0.5,"note":null,"items":[]})");
    EXPECT_FALSE(store->App().HasKey(Key));
    // This storage answers a missing key with an empty string, not with an empty optional.
    EXPECT_EQ(CacheSystem::DataStorage().Read("missing"), std::optional<std::string>(""));
}

TEST_F(CacheSystemTest, KeysAreTheDeclaredConstants) {
    // The key is available at compile time, so changing the constant stops the build here.
    static_assert(CacheSystem::GetKey<PuzzlePrefs>() == "PelmoraGameDailyChallengesPrefs");
    CacheSystem::Save("plain", "text");
    EXPECT_TRUE(CacheSystem::HasData("plain"));
    EXPECT_EQ(CacheSystem::GetJson("plain"), "text");
    CacheSystem::Delete("plain");
    // Deleting a key that is already gone is accepted and changes nothing.
    CacheSystem::Delete("plain");
    EXPECT_FALSE(CacheSystem::HasData("plain"));
}

}  // namespace
