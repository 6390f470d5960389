/*
 * Defines the haptic patterns, their names and the system that plays them. The preset methods go
 * through Play, so a change to how patterns are played belongs there alone.
 */
#pragma once

#include <array>
#include <string_view>

#include "engine/loop/EngineSystem.h"

namespace engine::device {

enum class HapticPattern {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
};

// NameOf scans this table for the first match, so the order of rows is free but each enumerator
// needs its own. A new pattern needs a row here and a larger count: more rows than the count fail
// to compile, while a forgotten row compiles and is logged as "Unknown".
inline constexpr std::array<std::pair<HapticPattern, std::string_view>, 9> HapticPatternNames{{
    {HapticPattern::Selection, "Selection"},
    {HapticPattern::Success, "Success"},
    {HapticPattern::Warning, "Warning"},
    {HapticPattern::Failure, "Failure"},
    {HapticPattern::LightImpact, "LightImpact"},
    {HapticPattern::MediumImpact, "MediumImpact"},
    {HapticPattern::HeavyImpact, "HeavyImpact"},
    {HapticPattern::RigidImpact, "RigidImpact"},
    {HapticPattern::SoftImpact, "SoftImpact"},
}};

std::string_view NameOf(HapticPattern pattern);

// Vibration presets. A desktop has no vibrator, so each one is a log line ("haptic Selection")
// that a person or a test can follow, and IsSupported is false.
class Haptics final : public EngineSystem {
public:
    explicit Haptics(Engine& engine);

    static constexpr bool IsSupported() { return false; }

    void Play(HapticPattern pattern);
    void Selection() { Play(HapticPattern::Selection); }
    void Success() { Play(HapticPattern::Success); }
    void Warning() { Play(HapticPattern::Warning); }
    void Failure() { Play(HapticPattern::Failure); }
    void LightImpact() { Play(HapticPattern::LightImpact); }
    void MediumImpact() { Play(HapticPattern::MediumImpact); }
    void HeavyImpact() { Play(HapticPattern::HeavyImpact); }
    void RigidImpact() { Play(HapticPattern::RigidImpact); }
    void SoftImpact() { Play(HapticPattern::SoftImpact); }
};

}  // namespace engine::device
