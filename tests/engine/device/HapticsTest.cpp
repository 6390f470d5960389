/*
 * Checks that a haptic preset here only writes one Info line with its name, and that support is
 * reported as absent. The table pairs pointers to member functions with their expected lines, so
 * one loop drives all the presets through the same engine.
 */
#include <gtest/gtest.h>

#include "DeviceTestSupport.h"
#include "engine/device/Haptics.h"
#include "engine/loop/Engine.h"

namespace engine::device {
namespace {

TEST(HapticsTest, EachPresetIsOneLogLineAndNothingVibrates) {
    const std::pair<void (Haptics::*)(), const char*> rows[] = {
        {&Haptics::Selection, "haptic Selection"},     {&Haptics::Success, "haptic Success"},
        {&Haptics::Warning, "haptic Warning"},         {&Haptics::Failure, "haptic Failure"},
        {&Haptics::LightImpact, "haptic LightImpact"}, {&Haptics::MediumImpact, "haptic MediumImpact"},
        {&Haptics::HeavyImpact, "haptic HeavyImpact"}, {&Haptics::RigidImpact, "haptic RigidImpact"},
        {&Haptics::SoftImpact, "haptic SoftImpact"},
    };
    Engine engine;
    auto& haptics = engine.GetSystem<Haptics>();
    EXPECT_FALSE(Haptics::IsSupported());
    for (const auto& [play, line] : rows) {
        // A new capture per preset makes the count of one cover this call alone.
        engine::testing::LogCapture log;
        (haptics.*play)();
        ASSERT_EQ(log.lines.size(), 1u) << line;
        EXPECT_EQ(log.lines[0].message, line);
        EXPECT_EQ(log.lines[0].type, LogType::Info);
    }
}

}  // namespace
}  // namespace engine::device
