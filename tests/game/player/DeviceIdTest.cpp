/*
 * Checks that User::GetID makes a random id on first use, keeps it through Storage under
 * GameUtilities::KEY, and returns that same id until the stored value is gone or unreadable.
 */
#include <gtest/gtest.h>

#include "engine/storage/KeyValueStore.h"
#include "engine/util/Guid.h"
#include "framework/utilities/Storage.h"
#include "game/player/GameUtilities.h"
#include "game/player/User.h"
#include "game/startup/GameFixture.h"

namespace {

using game::GameUtilities;
using game::User;

class DeviceIdTest : public game_test::GameFixture {};

TEST_F(DeviceIdTest, AFirstLaunchMakesARandomUuidThatLaterLaunchesKeep) {
    // Asking for the stored id alone does not create one; with nothing stored the answer is empty.
    EXPECT_EQ(GameUtilities::GetDeviceID(), "");
    const std::string id = User::GetID();
    EXPECT_TRUE(engine::Guid::Parse(id)) << id;
    EXPECT_EQ(framework::Storage::GetValue(GameUtilities::KEY), "{\"deviceId\":\"" + id + "\"}");
    EXPECT_TRUE(engine::Files::Exists(folder / "keychain-CKeySettings.dat"));
    EXPECT_EQ(User::GetID(), id);
}

TEST_F(DeviceIdTest, ClearingTheKeyValueStoreKeepsTheDeviceId) {
    const std::string id = User::GetID();
    store->DeleteAll(engine::KeyValueStore::Space::Device);
    store->DeleteAll(engine::KeyValueStore::Space::App);
    EXPECT_EQ(User::GetID(), id);
}

TEST_F(DeviceIdTest, TwoInstallationsGetDifferentIds) {
    const std::string first = User::GetID();
    // Stands in for a second installation: with the stored value gone, the next call has to make a
    // new id.
    framework::Storage::DeleteValue(GameUtilities::KEY);
    EXPECT_NE(User::GetID(), first);
}

TEST_F(DeviceIdTest, AnUnreadableFileIsKeptAsideAndReplaced) {
    // Text that is not JSON must not be lost: it is moved under a second key before the new id
    // takes its place.
    framework::Storage::SetValue(GameUtilities::KEY, "not json");
    const std::string id = User::GetID();
    EXPECT_TRUE(engine::Guid::Parse(id));
    EXPECT_EQ(framework::Storage::GetValue("CKeySettings_corrupt"), "not json");
    EXPECT_TRUE(Logged("the device-id file does not hold an id"));
}

}  // namespace
