/*
 * Checks each listed sound file twice: once with SDL alone for sample format and channel count,
 * then through AudioClip for duration and peak level. A failed load ends the whole test, so the
 * files after it in the table go unchecked, while a failed expectation lets the loop go on.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine::audio {
namespace {

struct ShippedSound {
    const char* file;
    double shortest, longest;  // seconds
};

// Effects stay under 1.5 s; the music loop under 30 s.
constexpr ShippedSound Sounds[] = {
    {"click.wav", 0.03, 1.5},          {"word_selection.wav", 0.03, 1.5},  {"right_grouping.wav", 0.03, 1.5},
    {"wrong_grouping.wav", 0.03, 1.5}, {"out_of_mistakes.wav", 0.03, 1.5}, {"level_success.wav", 0.03, 1.5},
    {"coin_move.wav", 0.03, 1.5},      {"reward_screen.wav", 0.03, 1.5},   {"music_loop.wav", 8.0, 30.0},
};

// Turns decibels into linear amplitude: 10^(-6/20) is about 0.501, so a sample may reach roughly
// half of full scale.
const float MinusSixDbfs = std::pow(10.0f, -6.0f / 20.0f);

TEST(ShippedSoundsTest, EachLoadsThroughSdlAsSixteenBitMonoWithinItsLengthAndPeak) {
    for (const auto& sound : Sounds) {
        SCOPED_TRACE(sound.file);
        const std::string path = std::string(QUADRELLE_SOURCE_ASSETS) + "/sounds/" + sound.file;

        SDL_AudioSpec wavFormat{};
        Uint8* data = nullptr;
        Uint32 length = 0;
        ASSERT_NE(SDL_LoadWAV(path.c_str(), &wavFormat, &data, &length), nullptr) << SDL_GetError();
        // The checks below need only the fields in wavFormat, so the sample buffer can be released
        // at once.
        SDL_FreeWAV(data);
        EXPECT_EQ(wavFormat.format, AUDIO_S16LSB);
        EXPECT_EQ(wavFormat.channels, 1);

        const auto clip = AudioClip::LoadWav(path);
        ASSERT_NE(clip, nullptr);
        EXPECT_GE(clip->Duration(), sound.shortest);
        EXPECT_LT(clip->Duration(), sound.longest);
        float peak = 0;
        for (float v : clip->Samples()) peak = std::max(peak, std::abs(v));
        EXPECT_GT(peak, 0.05f) << "silent";
        EXPECT_LE(peak, MinusSixDbfs);
    }
}

}  // namespace
}  // namespace engine::audio
