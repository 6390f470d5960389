/*
 * Checks how service settings are filled from command-line flags and from sdk.json, and how each
 * source treats bad input: a flag throws, while the file logs an error and keeps defaults for what
 * it could not read. The flag tests need no engine and work on plain settings objects; the file
 * tests use the fixture for its data folder and log. Record masking and the SHA-256 helper are
 * checked here too.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "SdkFixture.h"
#include "engine/sdk/common/Sha256.h"

namespace engine::sdk {
namespace {

using testing::SdkFixture;

TEST(SdkSettingsTest, FlagsSetTheirServices) {
    SdkSettings s;
    s.ApplyFlag("--config", "conf/");
    s.ApplyFlag("--functions", "local");
    s.ApplyFlag("--ads", "fill=0.25,latency=2,duration=15,close=3,showfail=1");
    // "defer" appears twice with different roles: the bare word picks the outcome, and "defer=-1"
    // sets the seconds.
    s.ApplyFlag("--iap", "defer,defer=-1,reason=unknown");
    s.ApplyFlag("--notifications", "permission=denied,opened=7,desktop=false");
    s.ApplyFlag("--bundles", "speed=1000,fail=2,dir=b");
    s.ApplyFlag("--dev-options");
    EXPECT_EQ(s.config, "conf/");
    EXPECT_EQ(s.functions, "local");
    EXPECT_DOUBLE_EQ(s.ads.fill, 0.25);
    EXPECT_DOUBLE_EQ(s.ads.latency, 2);
    EXPECT_DOUBLE_EQ(s.ads.duration, 15);
    EXPECT_DOUBLE_EQ(s.ads.closeAfter, 3);
    EXPECT_DOUBLE_EQ(s.ads.showFail, 1);
    EXPECT_EQ(s.iap.outcome, PurchaseOutcome::Defer);
    EXPECT_DOUBLE_EQ(s.iap.deferSeconds, -1);
    EXPECT_EQ(s.iap.failReason, "unknown");
    EXPECT_EQ(s.notifications.permission, PermissionAnswer::Denied);
    EXPECT_EQ(s.notifications.openedFrom, 7);
    EXPECT_FALSE(s.notifications.desktop);
    EXPECT_DOUBLE_EQ(s.bundles.speed, 1000);
    EXPECT_EQ(s.bundles.failTimes, 2);
    EXPECT_EQ(s.bundles.directory, "b");
    EXPECT_TRUE(s.developerOptions);
}

// Each row must throw std::invalid_argument with a message containing `mentions`. For "maybe" that
// text is "approve", so the message has to name an accepted outcome and not just repeat the bad
// one.
TEST(SdkSettingsTest, BadFlagValuesNameTheFlag) {
    struct Row {
        const char* name;
        const char* flag;
        const char* value;
        const char* mentions;
    };
    const Row rows[] = {
        {"fill above one", "--ads", "fill=1.5", "--ads"},
        {"fill not a number", "--ads", "fill=lots", "fill"},
        {"unknown ad option", "--ads", "colour=red", "colour"},
        {"unknown outcome", "--iap", "maybe", "approve"},
        {"negative failures", "--bundles", "fail=-1", "fail"},
        {"trailing junk", "--ads", "latency=1s", "latency"},
        {"bad permission", "--notifications", "permission=sometimes", "permission"},
        {"not a platform flag", "--frames", "3", "--frames"},
    };
    for (const Row& row : rows) {
        // A new object per row keeps one rejected value from affecting the next.
        SdkSettings s;
        try {
            s.ApplyFlag(row.flag, row.value);
            // Reached only if ApplyFlag returned normally; without it an accepted bad value would
            // pass unnoticed.
            ADD_FAILURE() << row.name << ": accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(row.mentions), std::string::npos)
                << row.name << ": " << e.what();
        }
    }
}

// A flag may be unknown here and still be valid elsewhere, as "--offline" is, so IsFlag answers
// only for this table.
TEST(SdkSettingsTest, FlagTableKnowsWhichTakeValues) {
    EXPECT_TRUE(SdkSettings::IsFlag("--dev-options"));
    EXPECT_FALSE(SdkSettings::TakesValue("--dev-options"));
    EXPECT_FALSE(SdkSettings::IsFlag("--offline")) << "the device settings own it";
    EXPECT_TRUE(SdkSettings::TakesValue("--iap"));
    EXPECT_FALSE(SdkSettings::IsFlag("--headless"));
}

// Gives the file tests a temporary data folder, a recorder and the captured log, none of which the
// plain tests above need.
class SdkSettingsFileTest : public SdkFixture {};

TEST_F(SdkSettingsFileTest, SdkJsonSetsServicesAndABadMemberIsSkipped) {
    // "iap" is written in the flag's text form while "ads" is an object, and both must be
    // accepted. The bad "bundles" value sits before "developerOptions", which must still be
    // applied.
    WriteFile(data->path / "sdk.json", R"({
        "config": "remote.json", "functions": "local", "functionsTimeout": 3,
        "ads": {"fill": 0.5, "latency": 1},
        "iap": "cancel,latency=0",
        "notifications": {"permission": "pending"},
        "bundles": {"fail": "lots"},
        "developerOptions": true
    })");
    const SdkSettings s = SdkSettings::Load(data->path);
    EXPECT_EQ(s.dataDir, data->path);
    EXPECT_EQ(s.config, "remote.json");
    EXPECT_DOUBLE_EQ(s.functionsTimeout, 3);
    EXPECT_DOUBLE_EQ(s.ads.fill, 0.5);
    EXPECT_EQ(s.iap.outcome, PurchaseOutcome::Cancel);
    EXPECT_DOUBLE_EQ(s.iap.latency, 0);
    EXPECT_EQ(s.notifications.permission, PermissionAnswer::Pending);
    // The rejected "lots" leaves the default of 0, and the error logged for it names the member.
    EXPECT_EQ(s.bundles.failTimes, 0);
    EXPECT_TRUE(s.developerOptions);
    EXPECT_TRUE(Logged(LogType::Error, "bundles"));
}

// Text that is not JSON must not make Load throw: the result holds the defaults, such as a fill of
// 1.0, and the log names the file.
TEST_F(SdkSettingsFileTest, UnreadableSdkJsonKeepsDefaults) {
    WriteFile(data->path / "sdk.json", "{ not json");
    const SdkSettings s = SdkSettings::Load(data->path);
    EXPECT_TRUE(s.config.empty());
    EXPECT_DOUBLE_EQ(s.ads.fill, 1.0);
    EXPECT_TRUE(Logged(LogType::Error, "sdk.json"));
}

TEST_F(SdkSettingsFileTest, RecorderAppendsMaskedJsonLines) {
    // The secrets are spread over the request, a nested object and the answer, and one key starts
    // with a capital, so masking has to reach all of these.
    Recorder().Record("store", "Purchase",
                      {{"productId", "coins_1"}, {"purchaseToken", "abc"}, {"nested", {{"Signature", "s"}}}},
                      {{"receipt", "{...}"}, {"token", ""}});
    Recorder().Record("store", "Confirm", {{"id", 2}});
    std::ifstream in(data->path / "sdk" / "store.jsonl");
    std::string first, second, extra;
    ASSERT_TRUE(std::getline(in, first));
    ASSERT_TRUE(std::getline(in, second));
    // Two Record calls must give exactly two lines, so a third read has to fail.
    EXPECT_FALSE(std::getline(in, extra));
    const auto line = nlohmann::json::parse(first);
    EXPECT_EQ(line["call"], "Purchase");
    EXPECT_EQ(line["request"]["productId"], "coins_1");
    EXPECT_EQ(line["request"]["purchaseToken"], "***");
    EXPECT_EQ(line["request"]["nested"]["Signature"], "***");
    EXPECT_EQ(line["answer"]["receipt"], "***");
    EXPECT_EQ(line["answer"]["token"], "") << "an empty token shows as empty";
    // Searches the raw line, since the parsed checks would miss a token that leaked into some
    // other field.
    EXPECT_EQ(first.find("abc"), std::string::npos);
    EXPECT_EQ(Recorder().Calls("store", "Confirm").size(), 1u);
}

TEST(Sha256Test, KnownDigestsAndHmacVectors) {
    EXPECT_EQ(Sha256::Hex(Sha256::Hash("")),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256::Hex(Sha256::Hash("abc")),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // 56 bytes: the padding spills into a second block.
    EXPECT_EQ(Sha256::Hex(Sha256::Hash("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    // One million bytes fill exactly 15625 blocks of 64, so the padding needs a block of its own.
    EXPECT_EQ(Sha256::Hex(Sha256::Hash(std::string(1000000, 'a'))),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
    // RFC 4231 cases 1, 2 and 6 (a key longer than the block).
    EXPECT_EQ(Sha256::Hex(Sha256::Hmac(std::string(20, '\x0b'), "Hi There")),
              "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
    EXPECT_EQ(Sha256::Hex(Sha256::Hmac("Jefe", "what do ya want for nothing?")),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    EXPECT_EQ(Sha256::Hex(Sha256::Hmac(std::string(131, '\xaa'),
                                       "Test Using Larger Than Block-Size Key - Hash Key First")),
              "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
    // The unequal cases cover a difference in the last character and a text that is merely a
    // prefix of the other.
    EXPECT_TRUE(Sha256::SameText("abc", "abc"));
    EXPECT_FALSE(Sha256::SameText("abc", "abd"));
    EXPECT_FALSE(Sha256::SameText("abc", "ab"));
}

}  // namespace
}  // namespace engine::sdk
