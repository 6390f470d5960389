/*
 * Checks two key-value storages that share one SQLite-backed store: the player's, which works on
 * the store's device keys, and the app's, which keeps its keys apart from them. Values go in
 * through the common IDataStorage interface and come back through the same storage, through the
 * other one or from the store itself, which shows where a write landed. The two differ on a
 * missing key and on reading a number as text, so those answers are checked for each by itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/files/TempFolder.h"
#include "engine/storage/AppKeys.h"
#include "engine/storage/DeviceKeys.h"
#include "engine/storage/KeyValueStore.h"
#include "framework/serialization/AppPrefsDataStorage.h"
#include "framework/serialization/PlayerPrefsDataStorage.h"

namespace {

using framework::AppPrefsDataStorage;
using framework::IDataStorage;
using framework::PlayerPrefsDataStorage;

// Unsupported kinds are refused when the call is compiled.
template <class T>
concept TypedWriteCompiles = requires(IDataStorage& storage, T value) {
    // Write has to refuse a kind it doesn't support, not convert it: if a bool could slip in as an
    // int, the second assertion below would stop the build.
    storage.Write("key", value);
};
static_assert(TypedWriteCompiles<int> && TypedWriteCompiles<float> && TypedWriteCompiles<std::string>);
static_assert(!TypedWriteCompiles<bool> && !TypedWriteCompiles<double> && !TypedWriteCompiles<long long>);

class DataStorageTest : public ::testing::Test {
protected:
    test::TempFolder folder;
    // The order of these members matters. The path is built from folder and both storages take
    // store; destruction runs backwards, so the storages go first and the folder last.
    std::shared_ptr<engine::KeyValueStore> store =
        std::make_shared<engine::KeyValueStore>(folder / "store.sqlite3");
    PlayerPrefsDataStorage player{store};
    AppPrefsDataStorage app{store};
};

TEST_F(DataStorageTest, AMissingKeyReadsEmptyOnTheDeviceAndNoneInTheApp) {
    EXPECT_EQ(player.Read("nothing"), std::optional<std::string>(""));
    EXPECT_EQ(app.Read("nothing"), std::nullopt);
    EXPECT_EQ(player.Read<std::int32_t>("nothing", 7), 7);
    EXPECT_EQ(app.Read<std::string>("nothing", "fallback"), "fallback");
}

TEST_F(DataStorageTest, EachKindRoundTripsAndAnotherKindGivesTheDefault) {
    for (IDataStorage* storage : {static_cast<IDataStorage*>(&player), static_cast<IDataStorage*>(&app)}) {
        storage->Write<std::int32_t>("level", 12);
        storage->Write("volume", 0.25f);
        storage->Write<std::string>("name", "Ünïcode");
        EXPECT_EQ(storage->Read<std::int32_t>("level", 0), 12);
        EXPECT_EQ(storage->Read("volume", 1.0f), 0.25f);
        EXPECT_EQ(storage->Read<std::string>("name", ""), "Ünïcode");
        // 12 was written as an int, so reading it as a string gives the default and not "12".
        EXPECT_EQ(storage->Read<std::string>("level", "none"), "none");
        EXPECT_EQ(storage->Read<float>("name", -1.0f), -1.0f);
        EXPECT_TRUE(storage->HasKey("level"));
        storage->Delete("level");
        EXPECT_FALSE(storage->HasKey("level"));
    }
    // The loop deletes just the level, so both storages still hold 0.25 under this key.
    EXPECT_EQ(player.Read("volume"), std::optional<std::string>(""))
        << "the device reads a number's text as empty";
    EXPECT_EQ(app.Read("volume"), std::optional<std::string>("0.25"));
    app.Write<std::int32_t>("count", -3);
    EXPECT_EQ(app.Read("count"), std::optional<std::string>("-3"));
}

TEST_F(DataStorageTest, AppKeysAndRawDeviceKeysNeverMeet) {
    store->Device().SetString("user", R"({"coins":5})");
    EXPECT_FALSE(app.HasKey("user"));
    EXPECT_EQ(app.Read("user"), std::nullopt);

    app.Write("user", "app's own");
    EXPECT_EQ(store->Device().GetString("user"), R"({"coins":5})");
    EXPECT_EQ(player.Read("user"), std::optional<std::string>(R"({"coins":5})"));
    EXPECT_EQ(app.Read("user"), std::optional<std::string>("app's own"));

    app.DeleteAll();
    EXPECT_TRUE(player.HasKey("user")) << "clearing the app's keys leaves the device's";
    EXPECT_FALSE(app.HasKey("user"));
}

TEST_F(DataStorageTest, WritesAreDroppedWhileCanSavedIsOff) {
    for (IDataStorage* storage : {static_cast<IDataStorage*>(&player), static_cast<IDataStorage*>(&app)}) {
        EXPECT_TRUE(storage->CanSaved());
        storage->SetCanSaved(false);
        storage->Write("text", "dropped");
        storage->Write<std::int32_t>("number", 1);
        // Asked while saving is still off: a refused write leaves no key behind, not even an empty
        // one.
        EXPECT_FALSE(storage->HasKey("text"));
        EXPECT_FALSE(storage->HasKey("number"));
        storage->SetCanSaved(true);
        storage->Write("text", "kept");
        EXPECT_TRUE(storage->HasKey("text"));
    }
}

TEST_F(DataStorageTest, WritesAreCommittedAtOnce) {
    app.Write("entry", "saved");
    player.Write<std::int32_t>("coins", 40);
    // A second store on the same file, opened while the first is still alive, can see just what
    // has already reached the file.
    engine::KeyValueStore reopened(folder / "store.sqlite3");
    EXPECT_EQ(reopened.App().GetString("entry"), "saved");
    EXPECT_EQ(reopened.Device().GetInt("coins"), 40);
}

}  // namespace
