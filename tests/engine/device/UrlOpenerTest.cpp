/*
 * Checks which links UrlOpener agrees to open, how it builds mail links, and how SpawnLauncher
 * starts a program. The fixture tests swap in a launcher that only notes each argv in a vector, so
 * a test calls the opener and then reads that vector, and no program starts. A separate test
 * covers an engine on which no launcher was set. The SpawnLauncher tests go through the real
 * process calls, and one of them has to poll until its child has been collected.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "DeviceTestSupport.h"
#include "engine/device/SpawnLauncher.h"
#include "engine/device/UrlOpener.h"
#include "engine/loop/Engine.h"

namespace engine::device {
namespace {

using engine::testing::LogCapture;
using engine::testing::TempDir;

// Stands in for xdg-open: keeps every argv it was asked to start.
class RecordingLauncher final : public IUrlLauncher {
public:
    // The calls land in a vector the test owns, because the launcher itself is handed over as a
    // unique_ptr and the test keeps no pointer to it. That vector must outlive the last Launch.
    explicit RecordingLauncher(std::vector<std::vector<std::string>>& calls) : _calls(calls) {}
    bool Launch(const std::vector<std::string>& argv) override {
        _calls.push_back(argv);
        // Success is reported for each call, so a false from the opener in these tests comes from
        // its own checks and not from a failed start.
        return true;
    }

private:
    std::vector<std::vector<std::string>>& _calls;
};

// The constructor body runs after all members are built, so handing out a reference to launched
// there is valid although it is declared last. At teardown launched goes before engine, so nothing
// may launch while engine is being destroyed.
class UrlOpenerTest : public ::testing::Test {
protected:
    UrlOpenerTest() {
        opener.SetLauncher(std::make_unique<RecordingLauncher>(launched));
        // Only market is configured, which is why the market rows in the table open while the
        // itms-apps row is refused.
        opener.SetStoreSchemes({"market"});
    }

    Engine engine;
    // Must stay below engine, since its initializer already calls into it.
    UrlOpener& opener = engine.GetSystem<UrlOpener>();
    std::vector<std::vector<std::string>> launched;
};

TEST_F(UrlOpenerTest, SchemeTable) {
    struct Row {
        const char* url;
        bool opens;
    };
    const Row rows[] = {
        {"https://play.example/store/apps/details?id=com.quadrelle", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM/", true},
        {"mailto:support@quadrelle.example?subject=Hi", true},
        {"market://details?id=com.quadrelle", true},
        {"MARKET://details?id=com.quadrelle", true},
        {"itms-apps://itunes.example/app/id1", false},  // a store scheme not configured
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"ftp://example.com/file", false},
        {"data:text/html,<script>x</script>", false},
        {"xdg-open:https://example.com", false},
        {"--help", false},
        {"example.com", false},
        {"", false},
        {"https://", false},
        {"https:///path-only", false},
        {"https:example.com", false},
        {"mailto:", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--option", false},
        {"https://example.com/\x7f", false},
    };
    LogCapture log;
    std::vector<std::string> expectedOpened;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.url);
        if (row.opens) expectedOpened.push_back(row.url);
        // Launches and log lines are cleared for each row so that the counts of one below belong
        // to that row alone. The opener's own record is left to grow, and is compared once after
        // the loop.
        launched.clear();
        log.lines.clear();
        EXPECT_EQ(opener.IsAllowed(row.url), row.opens);
        EXPECT_EQ(opener.Open(row.url), row.opens);
        if (row.opens) {
            ASSERT_EQ(launched.size(), 1u);
            EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", row.url}));
        } else {
            EXPECT_TRUE(launched.empty()) << "nothing is started for a refused link";
            // IsAllowed and Open have both run by now, so a single warning means the two calls
            // together log a refusal once.
            EXPECT_EQ(log.Count(LogType::Warning), 1u);
            // The refusal names at most the scheme, never the link itself.
            if (row.url[0] != '\0') {
                // The empty link is left out because empty text is a substring of any line.
                EXPECT_FALSE(log.Contains(row.url));
            }
        }
    }
    EXPECT_EQ(opener.Opened(), expectedOpened);
}

TEST_F(UrlOpenerTest, MailLinkEscapesSubjectAndBodyAndGoesThroughTheOpener) {
    // Escaping works on UTF-8 bytes: ü is two bytes and becomes %C3%BC, a newline becomes %0A, a
    // space %20 and a plus sign %2B. The comma, ampersand and equals sign in the body are escaped
    // too, so they can't be taken for the start of another mail field.
    const std::string body = "\n\nUser ID: ab12|x+y\nDevice: Pixel, 7a & more = ü?";
    ASSERT_TRUE(opener.OpenMail("support@quadrelle.example", "Quadrelle [Support]", body));
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(
        launched[0][1],
        "mailto:support@quadrelle.example?subject=Quadrelle%20%5BSupport%5D"
        "&body=%0A%0AUser%20ID%3A%20ab12%7Cx%2By%0ADevice%3A%20Pixel%2C%207a%20%26%20more%20%3D%20%C3%BC%3F");
}

TEST_F(UrlOpenerTest, MailToAnAddressThatIsNotPlainIsRefused) {
    LogCapture log;
    for (const char* address : {"", "support", "@example.com", "a@", "a@b@c", "a b@c.d", "a@b.c?cc=x",
                                "a@b.c&body=x", "a%40b@c.d", "a@b.c\n"}) {
        SCOPED_TRACE(address);
        EXPECT_EQ(UrlOpener::MailLink(address, "s", "b"), "");
        EXPECT_FALSE(opener.OpenMail(address, "s", "b"));
    }
    EXPECT_TRUE(launched.empty());
}

TEST(UrlOpenerBareEngine, RecordsLinksButStartsNothingWithoutALauncher) {
    Engine engine;
    LogCapture log;
    auto& opener = engine.GetSystem<UrlOpener>();
    // True here means the link was accepted and recorded, not that a program was started.
    EXPECT_TRUE(opener.Open("https://example.com/rate"));
    EXPECT_EQ(opener.Opened(), (std::vector<std::string>{"https://example.com/rate"}));
    EXPECT_TRUE(log.Contains("nothing opened"));
}

// The real launcher, with `touch` in place of xdg-open: a link full of shell syntax must arrive
// as one argument, so exactly one file with exactly that name appears and no command runs.
TEST(SpawnLauncherTest, PassesTheArgumentWholeWithoutAShell) {
    TempDir dir("spawn");
    const std::string name = "a b;touch injected $(touch injected2) `touch injected3` 'q\" | x & y";
    SpawnLauncher launcher;
    ASSERT_TRUE(launcher.Launch({"touch", (dir.path / name).string()}));
    // Waits at most 1000 times 5 ms, about five seconds, and stops as soon as no child is counted
    // as running.
    for (int i = 0; i < 1000 && launcher.RunningCount() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        launcher.Poll();
    }
    EXPECT_EQ(launcher.RunningCount(), 0u) << "the finished child is reaped";
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path))
        files.push_back(entry.path().filename());
    // Comparing the whole listing fails on a split or altered name as well as on an extra file.
    EXPECT_EQ(files, std::vector<std::string>{name});
}

TEST(SpawnLauncherTest, AMissingProgramIsLoggedAndReportsFalse) {
    LogCapture log;
    SpawnLauncher launcher;
    // The failed start is known when Launch returns, and it leaves no child behind to poll for.
    EXPECT_FALSE(launcher.Launch({"/nonexistent/quadrelle-no-such-program", "https://example.com"}));
    EXPECT_EQ(launcher.RunningCount(), 0u);
    EXPECT_EQ(log.Count(LogType::Warning), 1u);
}

}  // namespace
}  // namespace engine::device
