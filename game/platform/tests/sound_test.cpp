// The sound system rendered through a loopback device and measured.
#include "kk/platform/openal_sound.h"
#include "kk/platform/wav_samples.h"
#include "kk/presentation/camera.h"
#include "kk/rules/game.h"
#include "kk/rules/testing/silent_ports.h"
#include "kk/shell/well_sounds.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using kk::platform::OpenAlSound;
using kk::platform::SoundOutput;

namespace {

constexpr double kPi = 3.14159265358979;

// A WAV file of `frames` frames; sample(i, channel) gives -1..1.
void writeWav(const fs::path& path, int rate, int channels, int bits, int frames,
              const std::function<double(int, int)>& sample) {
    // Samples are gathered first because the RIFF header, written ahead of them, needs their total
    // size.
    std::vector<std::uint8_t> data;
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) {
            const double v = std::clamp(sample(i, c), -1.0, 1.0);
            if (bits == 8) {
                // 8-bit WAV samples are unsigned with silence at 128, so -1..1 becomes 1..255.
                data.push_back(static_cast<std::uint8_t>(std::lround(128 + v * 127)));
            } else {
                // 16-bit samples are signed. The value passes through int16_t to get its two's
                // complement bits, then low byte and high byte are stored in that order, as WAV
                // requires.
                const auto s = static_cast<std::uint16_t>(static_cast<std::int16_t>(v * 32767));
                data.push_back(static_cast<std::uint8_t>(s));
                data.push_back(static_cast<std::uint8_t>(s >> 8));
            }
        }
    std::ofstream out(path, std::ios::binary);
    // Both helpers write the bytes as they lie in memory, so the header comes out right on a
    // little-endian machine.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of the format chunk and 8 of the
    // data chunk's header, then the data. For tone.wav that is 36 + 44100 = 44136.
    u32(static_cast<std::uint32_t>(36 + data.size()));
    out << "WAVEfmt ";
    u32(16);
    // Format 1 is uncompressed PCM.
    u16(1);
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    // Bytes per second, then bytes per frame: 16-bit mono at 22050 Hz gives 44100 and 2.
    u32(static_cast<std::uint32_t>(rate * channels * bits / 8));
    u16(static_cast<std::uint16_t>(channels * bits / 8));
    u16(static_cast<std::uint16_t>(bits));
    out << "data";
    u32(static_cast<std::uint32_t>(data.size()));
    out.write(reinterpret_cast<const char*>(data.data()),
              static_cast<std::streamsize>(data.size()));
}

struct Channels {
    double left = 0, right = 0; // RMS
};

// `from` and `to` count frames, not floats, and `to` is exclusive. It is cut to the buffer's
// length, so the defaults measure the whole buffer.
Channels rms(const std::vector<float>& stereo, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    Channels c;
    to = std::min(to, stereo.size() / 2);
    for (std::size_t i = from; i < to; ++i) {
        c.left += stereo[2 * i] * stereo[2 * i];
        c.right += stereo[2 * i + 1] * stereo[2 * i + 1];
    }
    // The lower bound of 1 makes an empty range yield 0 instead of dividing by zero.
    const double n = static_cast<double>(std::max<std::size_t>(to - from, 1));
    return {std::sqrt(c.left / n), std::sqrt(c.right / n)};
}

// Upward zero crossings of the left channel per second.
double pitchOf(const std::vector<float>& stereo, std::size_t from, std::size_t to) {
    // Counting starts at from + 1 because each step compares a frame with the one before it. `to`
    // is not cut to the buffer here, so the caller must keep it within the rendered frames. One
    // crossing more or less shifts the result by kMixRate / (to - from), so short windows measure
    // coarsely.
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        crossings += stereo[2 * (i - 1)] < 0 && stereo[2 * i] >= 0 ? 1 : 0;
    return crossings * OpenAlSound::kMixRate / static_cast<double>(to - from);
}

// The power of both ears is added, so the level depends little on how a sound is spread between
// them. With 0.1 in each ear the sum is 0.02, about -17 dB; silence gives minus infinity.
double decibels(const Channels& c) {
    return 10 * std::log10(c.left * c.left + c.right * c.right);
}

// Enough of a game for the camera: a 10 x 20 x 6 well, no block moving.
struct CameraWorld {
    kk::rules::testing::ZeroRandom random;
    kk::rules::testing::SilentSound sound;
    kk::rules::testing::SilentShell shell;
    kk::TSettings settings;
    kk::rules::Game game{kk::rules::GamePorts{settings, random, sound, shell}};
    kk::presentation::CameraState camera;

    CameraWorld() {
        game.well.wellWidth = 10;
        game.well.wellHeight = 20;
        game.well.wellDepth = 6;
        game.currentBlock.posY = 12;
        game.currentBlock.shownX = 4;
        game.currentBlock.shownZ = 3;
    }
    // The listener of `view` once the camera has settled.
    kk::presentation::ListenerValues settle(int view) {
        settings.viewIndex = view;
        kk::presentation::startGameCamera(camera);
        kk::presentation::ListenerValues l;
        for (int i = 0; i < 300; ++i)
            l = kk::presentation::CameraStep(camera, true, game, settings, {});
        return l;
    }
};

// Keeps each message as "caption|text", so one string comparison checks both. Questions are
// answered with no and are not recorded.
class RecordingBoxes final : public kk::shell::MessageBoxes {
public:
    void show(const std::string& caption, const std::string& text,
              kk::shell::MessageIcon) override {
        shown.push_back(caption + "|" + text);
    }
    bool askYesNo(const std::string&, const std::string&, kk::shell::MessageIcon) override {
        return false;
    }
    std::vector<std::string> shown;
};

class Sound : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Undithered output, and no configuration of the machine's own.
        const fs::path conf = fs::temp_directory_path() / "kk_sound_test_alsoft.conf";
        // No backend opens, as on a machine without a sound card: every test
        // plays on the loopback device, and the default device always fails.
        std::ofstream(conf) << "[general]\ndither = false\ndrivers = kk-no-such-backend\n";
        setenv("ALSOFT_CONF", conf.c_str(), 1);
    }

    void SetUp() override {
        folder_ =
            fs::temp_directory_path() /
            ("kk_sound_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_);
        // Sample 0: one second of 441 Hz at 22050 Hz.
        writeWav(folder_ / "tone.wav", 22050, 1, 16, 22050,
                 [](int i, int) { return 0.5 * std::sin(2 * kPi * 441 * i / 22050.0); });
        // Sample 1: 0.5 s of silence, then 0.5 s of 441 Hz.
        writeWav(folder_ / "late.wav", 22050, 1, 16, 22050, [](int i, int) {
            return i < 11025 ? 0.0 : 0.5 * std::sin(2 * kPi * 441 * i / 22050.0);
        });
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::unique_ptr<OpenAlSound> started() {
        auto sound = std::make_unique<OpenAlSound>(folder_.string() + "/");
        EXPECT_TRUE(sound->start(SoundOutput::Loopback));
        EXPECT_TRUE(sound->wczytaj_dzwiek("tone.wav", 0, false, 50, 5000));
        EXPECT_TRUE(sound->wczytaj_dzwiek("late.wav", 1, false, 50, 5000));
        sound->setEffectsVolume(250);
        kk::presentation::ListenerValues listener;
        listener.forward = {0, 0, -1};
        sound->setListener(listener);
        return sound;
    }

    fs::path folder_;
};

} // namespace

TEST_F(Sound, APositionedSampleIsLouderOnItsSide) {
    auto sound = started();
    sound->graj_dzwiek(0, true, -40, 0, 0, 0);
    const Channels left = rms(sound->render(4410));
    EXPECT_GT(left.left, 2 * left.right);
    sound->render(44100); // let the first finish
    sound->graj_dzwiek(0, true, 40, 0, 0, 0);
    const Channels right = rms(sound->render(4410));
    EXPECT_GT(right.right, 2 * right.left);
    // Not positioned: in the middle.
    sound->render(44100);
    // The same x = -40 as before, but with the flag false it must have no effect.
    sound->graj_dzwiek(0, false, -40, 0, 0, 0);
    const Channels middle = rms(sound->render(4410));
    EXPECT_NEAR(middle.left, middle.right, 0.01 * middle.left);
    // Two silent ears would also pass the comparison above, so the sound must be audible too.
    EXPECT_GT(middle.left, 0.05);
}

TEST_F(Sound, FrequencySetsThePitchAgainstTheSamplesOwnRate) {
    auto sound = started();
    // The expected pitch is 441 * |frequency| / 22050, so 11025 gives 220.5.
    struct Case {
        int frequency;
        double pitch; // Hz heard
    };
    // 22050 is the sample's own rate; 0 keeps it; a negative rate plays backwards
    // at the same speed.
    for (const Case& c : {Case{0, 441}, Case{22050, 441}, Case{44100, 882}, Case{11025, 220.5},
                          Case{-44100, 882}}) {
        sound->graj_dzwiek(0, false, 0, 0, 0, c.frequency);
        const auto out = sound->render(8820);
        // The first 441 frames are skipped to leave out the onset.
        EXPECT_NEAR(pitchOf(out, 441, 8820), c.pitch, c.pitch * 0.03) << c.frequency;
        // Long enough for the slowest case: at 11025 the one-second sample takes two seconds. The
        // next case then starts from silence.
        sound->render(88200);
        EXPECT_EQ(sound->playingSources(), 0) << c.frequency;
    }
}

TEST_F(Sound, ANegativeFrequencyPlaysTheSampleBackwards) {
    auto sound = started();
    // Forwards the tone comes late, backwards it comes first.
    sound->graj_dzwiek(1, false, 0, 0, 0, 22050);
    auto out = sound->render(44100);
    // The sample changes between silence and tone halfway, near frame 22050. The windows stop at
    // 20000 and resume at 24000 so that the transition falls in neither.
    EXPECT_LT(rms(out, 0, 20000).left, 0.01);
    EXPECT_GT(rms(out, 24000, 44000).left, 0.1);
    sound->graj_dzwiek(1, false, 0, 0, 0, -22050);
    out = sound->render(44100);
    EXPECT_GT(rms(out, 0, 20000).left, 0.1);
    EXPECT_LT(rms(out, 24000, 44000).left, 0.01);
}

TEST_F(Sound, VolumeScalesEverythingAndZeroIsSilent) {
    auto sound = started();
    sound->graj_dzwiek(0, false, 0, 0, 0, 0);
    const double full = rms(sound->render(4410)).left;
    sound->render(44100);
    sound->setEffectsVolume(125);
    sound->graj_dzwiek(0, false, 0, 0, 0, 0);
    // Evaluated from left to right in doubles, so this is half of `full`, not an integer quotient
    // of 0.
    EXPECT_NEAR(rms(sound->render(4410)).left, full * 125 / 250, full * 0.02);
    sound->render(44100);
    sound->setEffectsVolume(0);
    // Placed to one side, so the positioned path has to be silent as well.
    sound->graj_dzwiek(0, true, -40, 0, 0, 0);
    for (float v : sound->render(4410))
        ASSERT_EQ(v, 0.0f);
}

TEST_F(Sound, ASecondPlayOfTheSameNumberDoesNotCutTheFirst) {
    auto sound = started();
    sound->graj_dzwiek(0, false, 0, 0, 0, 0);
    const double one = rms(sound->render(2205)).left;
    sound->graj_dzwiek(0, false, 0, 0, 0, 0);
    EXPECT_EQ(sound->playingSources(), 2);
    sound->render(2205);
    EXPECT_EQ(sound->playingSources(), 2);
    // Both keep sounding until the end of the sample.
    sound->render(44100 - 2 * 2205 - 500);
    EXPECT_EQ(sound->playingSources(), 2);
    EXPECT_GT(one, 0.1);
    sound->render(4410);
    EXPECT_EQ(sound->playingSources(), 0);
    // Finished sources are reused rather than made anew: 40 plays in a row
    // never run out.
    for (int i = 0; i < 40; ++i) {
        // Eight times the sample's own rate, so a play lasts an eighth of a second and is over
        // within the 11025 frames rendered after it.
        sound->graj_dzwiek(0, false, 0, 0, 0, 44100 * 4);
        sound->render(11025);
    }
    EXPECT_LE(sound->playingSources(), 2);
}

TEST_F(Sound, AllSourcesBusyDropsTheNewSoundNotAnOldOne) {
    auto sound = started();
    // Nothing is rendered between the plays, so no source can finish and make room for the extra
    // five.
    for (int i = 0; i < OpenAlSound::kMaxSources + 5; ++i)
        sound->graj_dzwiek(0, false, 0, 0, 0, 0);
    EXPECT_EQ(sound->playingSources(), OpenAlSound::kMaxSources);
}

TEST_F(Sound, EveryWavFormatLoadsAsMono) {
    // 8-bit stereo at 11025 Hz: the left channel holds the tone, the right its copy.
    writeWav(folder_ / "eight.wav", 11025, 2, 8, 11025,
             [](int i, int) { return 0.5 * std::sin(2 * kPi * 441 * i / 11025.0); });
    auto sound = started();
    ASSERT_TRUE(sound->wczytaj_dzwiek("eight.wav", 5, false, 50, 5000));
    EXPECT_EQ(sound->sampleTable().size(), 6u);
    EXPECT_EQ(sound->sampleTable()[5].rate, 11025);
    sound->graj_dzwiek(5, true, -40, 0, 0, 0);
    const auto out = sound->render(8820);
    EXPECT_NEAR(pitchOf(out, 441, 8820), 441, 441 * 0.03);
    EXPECT_GT(rms(out).left, 2 * rms(out).right) << "placed in space, so mono";
}

TEST_F(Sound, AMissingSampleEndsTheStartWithItsMessage) {
    // Every file fmodstart() needs except etap.wav, so that one alone can cause the failure.
    for (const char* name : {"klocopad2.wav", "bzium1.wav", "bum.wav", "wyb.wav", "pop.wav",
                             "obrot.wav", "spusc.wav", "znik3.wav"})
        fs::copy_file(folder_ / "tone.wav", folder_ / name);
    kk::TSettings settings;
    settings.soundOutput = 0;
    settings.soundVolume = 25;
    RecordingBoxes boxes;
    {
        // The inner scope destroys the failed system before a second one is started below.
        OpenAlSound sound(folder_.string() + "/");
        EXPECT_FALSE(sound.fmodstart(settings, boxes));
    }
    ASSERT_EQ(boxes.shown.size(), 1u);
    const std::string prefix = "Blad!|Blad przy wczytywaniu dzieku etap.wav\r\n";
    EXPECT_EQ(boxes.shown[0].substr(0, prefix.size()), prefix);
    EXPECT_GT(boxes.shown[0].size(), prefix.size()) << "our error text follows";

    fs::copy_file(folder_ / "tone.wav", folder_ / "etap.wav");
    OpenAlSound sound(folder_.string() + "/");
    EXPECT_TRUE(sound.fmodstart(settings, boxes));
    // Still the one message from the failed start: the successful one shows none.
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(sound.sampleTable().size(), 9u);
    // With no sound chosen the updates still advance and end the sounds.
    sound.graj_dzwiek(7, true, 1, 2, 3, 0);
    EXPECT_EQ(sound.playingSources(), 1);
    for (int tick = 0; tick < 61; ++tick)
        sound.update();
    EXPECT_EQ(sound.playingSources(), 0);
}

// The default device gives way to the loopback device when it cannot be
// opened, and its reason is kept for the player; only a loopback device that
// cannot open fails the start.
TEST(SoundOutputChoice, ANoSoundDeviceFallsBackToTheLoopbackDevice) {
    using kk::platform::AlOutput;
    struct Case {
        const char* what;
        int soundOutput;
        bool deviceOpens, loopbackOpens;
        std::vector<SoundOutput> tried;
        bool started;
        std::optional<std::string> deviceFailure;
    };
    const std::vector<Case> cases = {
        {"device", 1, true, true, {SoundOutput::Device}, true, std::nullopt},
        {"no device",
         1,
         false,
         true,
         {SoundOutput::Device, SoundOutput::Loopback},
         true,
         "no device here"},
        {"nothing",
         1,
         false,
         false,
         {SoundOutput::Device, SoundOutput::Loopback},
         false,
         std::nullopt},
        {"no sound chosen", 0, true, true, {SoundOutput::Loopback}, true, std::nullopt},
        {"no sound, no loopback", 0, true, false, {SoundOutput::Loopback}, false, std::nullopt},
    };
    for (const Case& c : cases) {
        std::vector<SoundOutput> tried;
        const auto chosen = kk::platform::openChosenOutput(
            c.soundOutput, [&](SoundOutput kind) -> kk::Expected<AlOutput, std::string> {
                tried.push_back(kind);
                const bool opens = kind == SoundOutput::Device ? c.deviceOpens : c.loopbackOpens;
                if (opens)
                    return AlOutput{};
                return kk::unexpected<std::string>(kind == SoundOutput::Device ? "no device here"
                                                                               : "no loopback");
            });
        EXPECT_EQ(tried, c.tried) << c.what;
        ASSERT_EQ(chosen.has_value(), c.started) << c.what;
        if (chosen) {
            EXPECT_EQ(chosen->deviceFailure, c.deviceFailure) << c.what;
        } else {
            EXPECT_EQ(chosen.error(), "no loopback") << c.what;
        }
    }
}

// The real library with no backend that opens: the game's start goes on
// silently with every sample loaded, and no box is shown.
TEST_F(Sound, TheStartWithoutADeviceLoadsEverythingOnTheLoopbackDevice) {
    for (const char* name : {"klocopad2.wav", "bzium1.wav", "bum.wav", "wyb.wav", "pop.wav",
                             "obrot.wav", "spusc.wav", "etap.wav", "znik3.wav"})
        fs::copy_file(folder_ / "tone.wav", folder_ / name);
    kk::TSettings settings;
    settings.soundOutput = 1;
    RecordingBoxes boxes;
    OpenAlSound sound(folder_.string() + "/");
    ASSERT_TRUE(sound.fmodstart(settings, boxes));
    EXPECT_TRUE(boxes.shown.empty());
    ASSERT_TRUE(sound.deviceFailure());
    EXPECT_EQ(*sound.deviceFailure(), "no sound output device could be opened");
    EXPECT_EQ(sound.sampleTable().size(), 9u);
    sound.graj_dzwiek(0, false, 0, 0, 0, 0);
    EXPECT_GT(rms(sound.render(4410)).left, 0.01) << "the loopback device plays";
}

// In each of the five views a sound on the right of the picture is louder in
// the right ear, and a placed sound is as loud as the same sound unplaced,
// however far the view's eye stands from the well.
TEST_F(Sound, PlacedSoundsFollowThePictureAtFullLevelInEveryView) {
    namespace pr = kk::presentation;
    auto sound = started();
    sound->graj_dzwiek(0, false, 0, 0, 0, 0);
    // The reference level for all views, taken once without a position.
    const double unplaced = decibels(rms(sound->render(4410)));
    sound->render(44100);
    const pr::TViewLayout layout = pr::ComputeViewLayout(1280, 720);
    for (int view : {0, 1, 2, 3, 4}) {
        CameraWorld world;
        world.settings.viewAdjust = {40, 3, 30, 100, -60};
        const pr::ListenerValues l = world.settle(view);
        sound->setListener(l);
        // The cell of the well furthest right in the picture (in view, not
        // at its top or bottom edge).
        const pr::CameraMatrices m =
            pr::cameraMatrices(world.camera, true, world.settings, 10, 20, 6, layout);
        // Projection times model-view takes a cell straight to clip coordinates.
        const pr::Mat4 pm = pr::multiply(m.projection, m.modelView);
        std::array<double, 3> p{};
        double furthest = -1;
        for (int x = 0; x < 10; ++x)
            for (int y = 0; y < 20; ++y)
                for (int z = 0; z < 6; ++z) {
                    const double cell[4] = {double(x), double(y), double(z), 1};
                    double clip[4] = {};
                    for (std::size_t r = 0; r < 4; ++r)
                        for (std::size_t k = 0; k < 4; ++k)
                            clip[r] += pm[k * 4 + r] * cell[k];
                    // w is tested first, which drops cells behind the eye and keeps the divisions
                    // off zero. After division -1..1 spans the picture, so 0.8 keeps clear of the
                    // top and bottom edges. Of cells equally far right the first found stays.
                    if (clip[3] <= 0 || std::abs(clip[1] / clip[3]) > 0.8 ||
                        std::abs(clip[0] / clip[3]) > 1 || clip[0] / clip[3] <= furthest)
                        continue;
                    furthest = clip[0] / clip[3];
                    p = {double(x), double(y), double(z)};
                }
        // Without a cell clearly right of the centre, the comparison of the ears below would mean
        // nothing; `p` would even stay at the origin if none was in view.
        ASSERT_GT(furthest, 0.2) << "view " << view;
        // Sound positions are twice the cell indices: cell (9, 12, 3) is played at (18, 24, 6).
        sound->graj_dzwiek(0, true, 2 * p[0], 2 * p[1], 2 * p[2], 0);
        const Channels placed = rms(sound->render(4410));
        // Lets the sound end, since the same system serves the next view.
        sound->render(44100);
        // A milder ratio than the 2 used for x = 40, as the chosen cell may lie only a little
        // right of the centre.
        EXPECT_GT(placed.right, 1.25 * placed.left) << "view " << view;
        EXPECT_NEAR(decibels(placed), unplaced, 2) << "view " << view;
    }
}

// The whole well's sounds, asked for at the well's corner, reach the device
// from its middle: from the middle of the first view's picture, where the
// corner is heard on the left.
TEST_F(Sound, TheWholeWellsSoundsComeFromTheMiddleOfThePicture) {
    auto sound = started();
    EXPECT_TRUE(sound->wczytaj_dzwiek("tone.wav", kk::rules::soundLayersFull, false, 50, 5000));
    CameraWorld world;
    sound->setListener(world.settle(0));
    kk::shell::WellSounds placed(*sound);
    placed.follow(world.game.well);

    sound->graj_dzwiek(kk::rules::soundLayersFull, true, 0, 0, 0, 0);
    const Channels corner = rms(sound->render(4410));
    sound->render(44100);
    placed.play(kk::rules::soundLayersFull, true, 0, 0, 0, 0);
    const Channels middle = rms(sound->render(4410));
    EXPECT_GT(corner.left, 1.25 * corner.right) << "the corner is on the left";
    EXPECT_NEAR(middle.left / middle.right, 1, 0.05);
}

namespace {

// A RIFF WAVE file of the chunks given, each with the length it declares
// (which a crafted file may set to anything) and the bytes it really holds.
struct Chunk {
    std::string id;
    std::uint32_t declared;
    std::vector<std::uint8_t> body;
};

std::vector<std::uint8_t> riffWave(const std::vector<Chunk>& chunks) {
    std::vector<std::uint8_t> out = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    auto u32 = [&](std::uint32_t v) {
        for (int shift = 0; shift < 32; shift += 8)
            out.push_back(static_cast<std::uint8_t>(v >> shift));
    };
    for (const Chunk& c : chunks) {
        out.insert(out.end(), c.id.begin(), c.id.end());
        u32(c.declared);
        out.insert(out.end(), c.body.begin(), c.body.end());
    }
    const auto riff = static_cast<std::uint32_t>(out.size() - 8);
    for (int i = 0; i < 4; ++i)
        out[4 + i] = static_cast<std::uint8_t>(riff >> (8 * i));
    return out;
}

// 16-bit mono PCM at 22050 Hz.
const Chunk kFormat{"fmt ", 16, {1, 0, 1, 0, 0x22, 0x56, 0, 0, 0x44, 0xac, 0, 0, 2, 0, 16, 0}};

// The same with a block alignment of one byte, as a damaged header may say.
const Chunk kOneByteFrames{
    "fmt ", 16, {1, 0, 1, 0, 0x22, 0x56, 0, 0, 0x22, 0x56, 0, 0, 1, 0, 16, 0}};

// Samples 1, -2, 3, -4 as 16-bit little-endian.
const std::vector<std::uint8_t> kFourSamples = {1, 0, 0xfe, 0xff, 3, 0, 0xfc, 0xff};

} // namespace

TEST(WavReader, ReadsWhatTheChunksHoldOrSaysWhy) {
    using kk::platform::decodeMonoWav;
    const auto cut = std::vector<std::uint8_t>(kFourSamples.begin(), kFourSamples.begin() + 6);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> file;
        std::vector<std::int16_t> samples; // empty: refused with `error`
        std::string error;
    };
    const Case cases[] = {
        {"plain", riffWave({kFormat, {"data", 8, kFourSamples}}), {1, -2, 3, -4}, ""},
        {"an odd chunk before, padded, and one after",
         riffWave({{"LIST", 3, {'a', 'b', 'c', 0}},
                   kFormat,
                   {"data", 8, kFourSamples},
                   {"junk", 2, {9, 9}}}),
         {1, -2, 3, -4},
         ""},
        {"cut short", riffWave({kFormat, {"data", 100, cut}}), {1, -2, 3}, ""},
        {"a data chunk shorter than one sample",
         riffWave({kFormat, {"data", 1, {7}}}),
         {},
         "the file holds no samples"},
        {"no data chunk", riffWave({kFormat}), {}, "the file has no data chunk"},
        {"data before any format",
         riffWave({{"data", 8, kFourSamples}}),
         {},
         "the file has no format chunk"},
        {"a format chunk past the end",
         riffWave({{"fmt ", 4000, kFormat.body}}),
         {},
         "the format chunk runs past the end of the file"},
        {"not a WAVE file",
         {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '},
         {},
         "not a RIFF WAVE file"},
        {"empty", {}, {}, "not a RIFF WAVE file"},
    };
    for (const Case& c : cases) {
        const auto wav = decodeMonoWav(c.file);
        if (c.samples.empty()) {
            ASSERT_FALSE(wav) << c.what;
            EXPECT_EQ(wav.error(), c.error) << c.what;
        } else {
            ASSERT_TRUE(wav) << c.what << ": " << wav.error();
            EXPECT_EQ(wav->samples, c.samples) << c.what;
            EXPECT_EQ(wav->rate, 22050) << c.what;
        }
    }
}

// Reads `file` with the address space allowed to grow by 256 MiB only, says
// on stderr whether it was read and ends the process: 0 when it gave
// `samples` samples.
[[noreturn]] void readWithLittleMemory(const std::vector<std::uint8_t>& file, std::size_t samples) {
    std::ifstream statm("/proc/self/statm");
    rlim_t pages = 0;
    statm >> pages;
    const rlim_t allowed = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (rlim_t{256} << 20);
    const rlimit limit{allowed, allowed};
    setrlimit(RLIMIT_AS, &limit);
    const auto wav = kk::platform::decodeMonoWav(file);
    std::fprintf(stderr, "%s\n", wav ? "read" : wav.error().c_str());
    std::_Exit(wav && wav->samples.size() == samples ? 0 : 1);
}

// A 60-byte file whose data chunk declares 3.1 GB gives the 8 samples it
// holds, with no allocation of the declared size.
TEST(WavReaderDeathTest, AHugeDeclaredLengthCostsNoMoreThanTheFile) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto file = riffWave(
        {kFormat, {"data", 3'100'000'000u, {1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8, 0}}});
    ASSERT_EQ(file.size(), 60u);
    EXPECT_EXIT(readWithLittleMemory(file, 8), ::testing::ExitedWithCode(0), "^read");
}
