/*
 * Checks the audio system on three levels: sounds and sources on a bare engine, the mixer called
 * directly, and playback through a device on SDL's dummy driver. Without a device, requests are
 * written down as text and voices advance with stepped frames of 1/60 s, so timing is checked
 * frame by frame. The source tests extend the sound fixture, so its click voice is there as well.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

#include "../device/DeviceTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlAudioOutput.h"
#include "engine/loop/Engine.h"

namespace engine::audio {
namespace {

using engine::testing::LogCapture;
using engine::testing::TempDir;

// A clip of `seconds` at the mixer's rate, every sample `value`.
std::shared_ptr<const AudioClip> Tone(const std::string& name, double seconds, float value = 0.5f) {
    // At the mixer's 48000 frames a second, 0.5 s makes 24000 frames, each with one float per
    // channel.
    const auto frames = static_cast<std::size_t>(seconds * AudioClip::SampleRate);
    return std::make_shared<const AudioClip>(name, std::vector<float>(frames * AudioClip::Channels, value));
}

// A 16-bit mono PCM WAV file of `samples` samples at `rate`.
void WriteWav(const std::filesystem::path& path, int rate, int samples) {
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples) * 2;
    out.write("RIFF", 4);
    // The RIFF size leaves out the file's first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36, so 4000 samples give 8036.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<std::uint32_t>(rate));
    // Bytes a second: one channel of 2-byte samples, so 8000 Hz gives 16000.
    u32(static_cast<std::uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    // Swings between -8000 and 8000, about 0.24 of full scale, so a loaded clip can be told from
    // silence.
    for (int i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>(i % 2 ? 8000 : -8000));
}

// A fresh bare engine for each test, with one registered sound that lasts 30 frames.
class AudioSystemTest : public ::testing::Test {
protected:
    AudioSystemTest() { audio.RegisterSound("click", Tone("click", 0.5)); }

    // Declared first, because audio is bound to a system inside it.
    Engine engine;
    AudioSystem& audio = engine.GetSystem<AudioSystem>();
};

TEST_F(AudioSystemTest, ABareEngineIsSilentAndRecordsWhatWasAsked) {
    EXPECT_FALSE(audio.HasDevice());
    audio.SetSoundVolume("click", 0.25f);
    audio.SetSoundLoop("click", true);
    audio.PlaySound("click");
    audio.PauseSound("click");
    audio.ResumeSound("click");
    // Seven is recorded as 100%, so a volume above 1 is held to 1.
    audio.SetSoundVolume("click", 7.0f);
    audio.StopSound("click");
    EXPECT_EQ(audio.Requests(),
              (std::vector<std::string>{"volume 25% sound click", "loop sound click", "play sound click",
                                        "pause sound click", "resume sound click", "volume 100% sound click",
                                        "stop sound click"}));
}

TEST_F(AudioSystemTest, ASoundPlaysForItsLengthOnTheFrameClock) {
    audio.PlaySound("click");
    EXPECT_TRUE(audio.IsSoundPlaying("click"));
    engine.StepFrames(29);
    EXPECT_TRUE(audio.IsSoundPlaying("click"));
    engine.StepFrames(1);  // 30 frames of 1/60 s: the half second is over
    EXPECT_FALSE(audio.IsSoundPlaying("click"));
}

TEST_F(AudioSystemTest, PlayRestartsPauseHoldsLoopKeepsGoingStopEnds) {
    audio.PlaySound("click");
    engine.StepFrames(20);
    audio.PlaySound("click");  // from the start again
    // Counted from the first play this would be frame 49, long past the end at 30, so only a
    // restart explains the sound.
    engine.StepFrames(29);
    EXPECT_TRUE(audio.IsSoundPlaying("click"));

    audio.PauseSound("click");
    // Two seconds pass, yet the sound stays at frame 29 of 30, and the single frame after the
    // resume ends it.
    engine.StepFrames(120);
    EXPECT_TRUE(audio.IsSoundPlaying("click")) << "paused, not finished";
    audio.ResumeSound("click");
    engine.StepFrames(1);
    EXPECT_FALSE(audio.IsSoundPlaying("click"));

    audio.SetSoundLoop("click", true);
    audio.PlaySound("click");
    engine.StepFrames(200);
    EXPECT_TRUE(audio.IsSoundPlaying("click"));
    audio.StopSound("click");
    EXPECT_FALSE(audio.IsSoundPlaying("click"));
}

TEST_F(AudioSystemTest, UnknownSoundsAreLoggedOnceAndIgnored) {
    LogCapture log;
    audio.PlaySound("missing");
    audio.PlaySound("missing");
    audio.StopSound("missing");
    EXPECT_FALSE(audio.IsSoundPlaying("missing"));
    // One warning serves both plays and the stop, while each of the three requests is still
    // recorded.
    EXPECT_EQ(log.Count(LogType::Warning), 1u);
    EXPECT_EQ(audio.Requests().size(), 3u);
}

TEST_F(AudioSystemTest, LoadsAWavFileIntoTheMixerFormat) {
    TempDir dir("audio");
    // 4000 samples at 8000 Hz last 0.5 s, the same 30 frames as the click.
    WriteWav(dir.path / "tap.wav", 8000, 4000);
    ASSERT_TRUE(audio.LoadSound("tap", (dir.path / "tap.wav").string()));
    audio.PlaySound("tap");
    engine.StepFrames(29);
    EXPECT_TRUE(audio.IsSoundPlaying("tap"));
    // 31 frames are about 0.517 s, which leaves room for a clip slightly longer than half a second
    // after conversion.
    engine.StepFrames(2);
    EXPECT_FALSE(audio.IsSoundPlaying("tap"));

    auto clip = AudioClip::LoadWav((dir.path / "tap.wav").string());
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->Duration(), 0.5, 0.01);
    EXPECT_EQ(clip->Name(), "tap.wav");
}

TEST_F(AudioSystemTest, AWavClipIsMeasuredBeforeItIsConvertedAndKeepsThatLength) {
    TempDir dir("audio");
    const struct {
        int rate, samples;
        // Samples times 48000 over the rate: 4000 at 8000 Hz give 24000, and 2401 at 24000 Hz give
        // 4802.
        std::size_t frames;
    } rows[] = {{8000, 4000, 24000}, {24000, 2401, 4802}, {44100, 44100, 48000}, {48000, 17, 17}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.rate);
        const auto path = dir.path / ("tone" + std::to_string(row.rate) + ".wav");
        WriteWav(path, row.rate, row.samples);
        auto clip = AudioClip::LoadWav(path.string());
        ASSERT_TRUE(clip);
        // Asked before Samples() and again after it: the length must be right ahead of the samples
        // being read and must not change with them.
        EXPECT_EQ(clip->FrameCount(), row.frames);
        ASSERT_EQ(clip->Samples().size(), row.frames * AudioClip::Channels);
        EXPECT_EQ(clip->FrameCount(), row.frames);
        float peak = 0;
        for (float v : clip->Samples()) peak = std::max(peak, std::abs(v));
        EXPECT_GT(peak, 0.1f) << "the file's samples, converted";
    }
}

TEST_F(AudioSystemTest, AFileThatIsNotAWavIsLoggedAndNotRegistered) {
    TempDir dir("audio");
    std::ofstream(dir.path / "bad.wav") << "not a riff file";
    LogCapture log;
    EXPECT_FALSE(audio.LoadSound("bad", (dir.path / "bad.wav").string()));
    // A missing file fails like a malformed one, with one warning each.
    EXPECT_FALSE(audio.LoadSound("none", (dir.path / "none.wav").string()));
    EXPECT_FALSE(audio.HasSound("bad"));
    EXPECT_EQ(log.Count(LogType::Warning), 2u);
}

TEST(AudioMixTest, SumsVoicesWithGainAndAdvancesThem) {
    auto quiet = Tone("quiet", 0.001, 0.25f);  // 48 frames
    auto loud = Tone("loud", 0.001, 0.75f);
    // Positions count frames, and each clip repeats one value, so the first and last samples show
    // what was mixed at both ends.
    struct Row {
        const char* name;
        std::vector<AudioVoice> voices;
        std::size_t frames;
        float firstSample;
        float lastSample;
        std::vector<std::size_t> positions;
        std::vector<bool> playing;
    };
    // Voice fields run clip, position, volume, muted, looping, playing, paused. Quiet at half
    // volume gives 0.25 * 0.5 = 0.125, quiet plus loud gives exactly 1, and two loud ones reach
    // 1.5 and are cut to 1. From frame 44 of 48, a plain voice plays 4 frames and pads 4 with
    // silence, while a looping one wraps to 44 + 8 - 48 = 4.
    const std::vector<Row> rows = {
        {"one voice at half volume",
         {{quiet, 0, 0.5f, false, false, true, false}},
         10,
         0.125f,
         0.125f,
         {10},
         {true}},
        {"two voices add",
         {{quiet, 0, 1, false, false, true, false}, {loud, 0, 1, false, false, true, false}},
         4,
         1.0f,
         1.0f,
         {4, 4},
         {true, true}},
        {"sum is clipped",
         {{loud, 0, 1, false, false, true, false}, {loud, 0, 1, false, false, true, false}},
         4,
         1.0f,
         1.0f,
         {4, 4},
         {true, true}},
        {"muted advances in silence", {{loud, 0, 1, true, false, true, false}}, 8, 0.0f, 0.0f, {8}, {true}},
        {"paused holds", {{loud, 5, 1, false, false, true, true}}, 8, 0.0f, 0.0f, {5}, {true}},
        {"ends and pads with silence",
         {{loud, 44, 1, false, false, true, false}},
         8,
         0.75f,
         0.0f,
         {48},
         {false}},
        {"loop wraps", {{loud, 44, 1, false, true, true, false}}, 8, 0.75f, 0.75f, {4}, {true}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Mix moves the voices on through pointers, so it gets copies and the table stays as
        // written.
        std::vector<AudioVoice> voices = row.voices;
        std::vector<AudioVoice*> pointers;
        for (auto& v : voices) pointers.push_back(&v);
        std::vector<float> out;
        SdlAudioOutput::Mix(pointers, row.frames, out);
        ASSERT_EQ(out.size(), row.frames * AudioClip::Channels);
        EXPECT_FLOAT_EQ(out.front(), row.firstSample);
        EXPECT_FLOAT_EQ(out.back(), row.lastSample);
        for (std::size_t i = 0; i < voices.size(); ++i) {
            EXPECT_EQ(voices[i].position, row.positions[i]);
            EXPECT_EQ(voices[i].playing, row.playing[i]);
        }
    }
}

// Adds a source on an object named Music, whose name appears in the recorded requests. The base
// fixture is built first, so the engine already exists when the object is made.
class AudioSourceTest : public AudioSystemTest {
protected:
    AudioSource* source = GameObject::Create("Music")->AddComponent<AudioSource>();
};

TEST_F(AudioSourceTest, PlaysItsClipWithItsSettingsAndRecordsEachRequest) {
    audio.ClearRequests();
    source->SetClip(Tone("theme", 0.5));
    source->SetVolume(0.5f);
    source->SetMute(true);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // A muted source still uses up its 30 frames.
    engine.StepFrames(30);
    EXPECT_FALSE(source->IsPlaying()) << "a clip that does not loop ends";

    source->SetLoop(true);
    source->Play();
    engine.StepFrames(90);
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    // Setting the clip and reaching its end leave no entry; the changed settings and the play and
    // stop calls do.
    EXPECT_EQ(audio.Requests(),
              (std::vector<std::string>{"volume 50% source Music clip theme", "mute source Music clip theme",
                                        "play source Music clip theme", "loop source Music clip theme",
                                        "play source Music clip theme", "stop source Music clip theme"}));
}

TEST_F(AudioSourceTest, WithoutAClipPlayIsOnlyRecorded) {
    audio.ClearRequests();
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(audio.Requests(), std::vector<std::string>{"play source Music"});
}

TEST_F(AudioSourceTest, DisablingStopsAndDestroyingReleasesTheVoice) {
    source->SetClip(Tone("theme", 1.0));
    source->SetLoop(true);
    source->Play();
    source->GetGameObject().SetActive(false);
    EXPECT_FALSE(source->IsPlaying());

    source->GetGameObject().SetActive(true);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(audio.VoiceCount(), 2u) << "the click sound's and the source's";
    Destroy(&source->GetGameObject());
    // After a frame the destroyed object's voice must be gone, which leaves the click's.
    engine.StepFrames(1);
    EXPECT_EQ(audio.VoiceCount(), 1u);
}

TEST_F(AudioSourceTest, ANewClipStopsTheOldOne) {
    source->SetClip(Tone("a", 1.0));
    source->Play();
    source->SetClip(Tone("b", 1.0));
    // No frame has been stepped, so the old clip cannot simply have run out.
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    EXPECT_EQ(source->Clip()->Name(), "b");
    EXPECT_TRUE(source->IsPlaying());
}

}  // namespace
}  // namespace engine::audio

namespace engine::audio {
namespace {

// SDL's dummy driver stands in for a sound card: the real device path opens, mixes and closes.
TEST(AudioDeviceTest, PlaysThroughAnOpenedDeviceAndStopsRecording) {
    // Set before the device is opened, because SDL reads the hint when its audio starts.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    {
        // Scoped, so the engine is destroyed before the check that SDL's audio is shut down.
        Engine engine;
        engine::testing::LogCapture log;
        auto& audio = engine.GetSystem<AudioSystem>();
        if (!audio.OpenDevice()) GTEST_SKIP() << "SDL has no dummy audio driver here";
        EXPECT_TRUE(audio.HasDevice());
        // Five seconds, so mixing ahead does not reach the end within the one frame stepped here.
        audio.RegisterSound("long", Tone("long", 5.0));
        audio.PlaySound("long");
        engine.StepFrames(1);
        EXPECT_TRUE(audio.IsSoundPlaying("long"));
        EXPECT_TRUE(audio.Requests().empty()) << "a device plays, it does not record";
        const AudioVoice* voice = audio.FindVoice(1);
        ASSERT_NE(voice, nullptr);
        // Lead is in seconds and is turned into frames here; one frame less is accepted for
        // rounding.
        EXPECT_GE(voice->position, static_cast<std::size_t>(SdlAudioOutput::Lead * AudioClip::SampleRate) - 1)
            << "the first frame fills the device's lead";
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the device closes with the engine";
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

}  // namespace
}  // namespace engine::audio
