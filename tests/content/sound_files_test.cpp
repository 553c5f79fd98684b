#include "support/test_paths.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <mad.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

// The generated sound effects and music as the game will play them: every
// file that a screen asks for is there, loads through SDL_mixer on the
// dummy driver, has its length and format, peaks below -1 dBFS, and a
// looping one joins its end to its start without a click. The MP3s are
// walked frame by frame at their exact bytes and decoded by libmad, the
// decoder under SDL_mixer, so that their samples can be measured too.

namespace
{
    namespace fs = std::filesystem;

    enum class Play
    {
        Once,
        Loops
    };

    struct SoundCase
    {
        const char* file;
        double shortest;  // seconds
        double longest;
        Play play;
    };

    // The effects: movement loops while a unit walks, the rest once.
    const SoundCase kSounds[] = {
        {"sounds/movement/footsteps.wav", 1.0, 2.0, Play::Loops},
        {"sounds/movement/air_vehicle.wav", 1.0, 2.0, Play::Loops},
        {"sounds/movement/ship.wav", 1.0, 2.0, Play::Loops},
        {"sounds/movement/tank.wav", 1.0, 2.0, Play::Loops},
        {"sounds/movement/ground_vehicle.wav", 1.0, 2.0, Play::Loops},
        {"sounds/attack/rifle.wav", 0.2, 1.5, Play::Once},
        {"sounds/attack/shell.wav", 0.2, 1.5, Play::Once},
        {"sounds/attack/machine_gun.wav", 0.2, 1.5, Play::Once},
        {"sounds/attack/bomb.wav", 0.2, 1.5, Play::Once},
        {"sounds/attack/flamethrower.wav", 0.2, 1.5, Play::Once},
        {"sounds/attack/torpedo.wav", 0.2, 1.5, Play::Once},
        {"sounds/captured.wav", 0.2, 1.5, Play::Once},
        {"sounds/capturing.wav", 0.2, 1.5, Play::Once},
        {"sounds/heal_repair.wav", 0.1, 1.5, Play::Once},
        {"sounds/ambushed.wav", 0.2, 1.5, Play::Once},
        {"sounds/buy.wav", 0.1, 1.5, Play::Once},
        {"sounds/victory.wav", 2.0, 4.0, Play::Once},
        {"sounds/defeat.wav", 3.0, 5.0, Play::Once},
        // The whistle lasts the rocket's longest climb (the burst stops it).
        {"menu_scene/sounds/fireworks_rocket.wav", 1.0, 5.0, Play::Once},
        {"menu_scene/sounds/fireworks_explode.wav", 0.5, 3.0, Play::Once},
    };

    // The pieces of music; the splash screen holds for about four seconds.
    const SoundCase kMusic[] = {
        {"music/splash.mp3", 3.5, 4.5, Play::Once},
        {"music/british.mp3", 90.0, 150.0, Play::Loops},
        {"music/map.mp3", 60.0, 120.0, Play::Loops},
        {"music/battle_east.mp3", 90.0, 180.0, Play::Loops},
        {"music/battle_west.mp3", 90.0, 180.0, Play::Loops},
        {"music/battle_north.mp3", 90.0, 180.0, Play::Loops},
        {"music/battle_final.mp3", 90.0, 180.0, Play::Loops},
    };

    // The defeat jingle is played on the music channel, through Mix_LoadMUS.
    const char* const kWavPlayedAsMusic = "sounds/defeat.wav";

    const int kRate = 44100;
    const double kPeakLimit = 0.8913;  // -1 dBFS

    std::string DataPath(const std::string& relative)
    {
        return TestPaths::Built("data/" + relative);
    }

    // Samples of each channel, from -1 to 1.
    using Channels = std::vector<std::vector<float>>;

    uint32_t Little(const std::string& bytes, size_t at, int count)
    {
        uint32_t value = 0;
        for (int i = count - 1; i >= 0; --i)
            value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
        return value;
    }

    struct Wav
    {
        std::string problem;  // empty when the file reads as 16-bit PCM
        int format = 0;
        int channels = 0;
        int rate = 0;
        int bits = 0;
        Channels samples;
    };

    // RIFF WAVE at its exact bytes: the "fmt " chunk and the "data" chunk.
    Wav ReadWav(const std::string& path)
    {
        const std::string bytes = TestPaths::ReadWholeFile(path);
        Wav wav;
        if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        {
            wav.problem = "not a RIFF WAVE file";
            return wav;
        }
        if (Little(bytes, 4, 4) + 8 != bytes.size())
            wav.problem = "RIFF size does not match the file";
        std::string data;
        for (size_t at = 12; at + 8 <= bytes.size();)
        {
            const std::string id = bytes.substr(at, 4);
            const size_t size = Little(bytes, at + 4, 4);
            if (at + 8 + size > bytes.size())
            {
                wav.problem = "chunk " + id + " runs past the end";
                return wav;
            }
            if (id == "fmt " && size >= 16)
            {
                wav.format = static_cast<int>(Little(bytes, at + 8, 2));
                wav.channels = static_cast<int>(Little(bytes, at + 10, 2));
                wav.rate = static_cast<int>(Little(bytes, at + 12, 4));
                wav.bits = static_cast<int>(Little(bytes, at + 22, 2));
            }
            else if (id == "data")
                data = bytes.substr(at + 8, size);
            at += 8 + size + (size & 1);
        }
        if (wav.format != 1 || wav.bits != 16 || wav.channels < 1 || wav.channels > 2)
        {
            wav.problem = "not 16-bit PCM in one or two channels";
            return wav;
        }
        const size_t frames = data.size() / (2 * wav.channels);
        wav.samples.assign(wav.channels, std::vector<float>(frames));
        for (size_t frame = 0; frame < frames; ++frame)
            for (int channel = 0; channel < wav.channels; ++channel)
            {
                const auto value = static_cast<int16_t>(Little(data, 2 * (frame * wav.channels + channel), 2));
                wav.samples[channel][frame] = static_cast<float>(value) / 32768.0f;
            }
        return wav;
    }

    struct Mp3
    {
        std::string problem;  // empty when every byte belongs to a frame
        int frames = 0;
        std::set<int> rates;
        std::set<int> bitrates;  // kbit/s
        bool allLayer3 = true;
        bool anyMono = false;
        bool infoFrame = false;  // a Xing/Info/VBRI header frame
        bool tagged = false;     // ID3v1, ID3v2 or APE
    };

    // Walks the MPEG audio frames from the first byte to the last; a tag or
    // stray bytes anywhere show up as bytes that are not a frame.
    Mp3 WalkMp3(const std::string& path)
    {
        static const int kBitrates[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
        static const int kRates[4] = {44100, 48000, 32000, 0};
        const std::string bytes = TestPaths::ReadWholeFile(path);
        Mp3 mp3;
        mp3.tagged = bytes.compare(0, 3, "ID3") == 0 ||
                     (bytes.size() >= 128 && bytes.compare(bytes.size() - 128, 3, "TAG") == 0) ||
                     bytes.find("APETAGEX") != std::string::npos;
        size_t at = 0;
        while (at + 4 <= bytes.size())
        {
            const auto* header = reinterpret_cast<const unsigned char*>(bytes.data() + at);
            if (header[0] != 0xFF || (header[1] & 0xE0) != 0xE0)
            {
                mp3.problem = "bytes at " + std::to_string(at) + " are not an MPEG audio frame";
                return mp3;
            }
            const bool mpeg1 = ((header[1] >> 3) & 3) == 3;
            const bool layer3 = ((header[1] >> 1) & 3) == 1;
            const int bitrate = kBitrates[header[2] >> 4];
            const int rate = kRates[(header[2] >> 2) & 3];
            if (!mpeg1 || !layer3 || bitrate == 0 || rate == 0)
            {
                mp3.allLayer3 = false;
                mp3.problem = "frame at " + std::to_string(at) + " is not MPEG-1 Layer III";
                return mp3;
            }
            const bool mono = (header[3] >> 6) == 3;
            mp3.anyMono = mp3.anyMono || mono;
            mp3.rates.insert(rate);
            mp3.bitrates.insert(bitrate);
            if (mp3.frames == 0)
            {
                // The Xing/Info header sits after the side information.
                const size_t sideInfo = 4 + ((header[1] & 1) ? 0 : 2) + (mono ? 17 : 32);
                const std::string tag = bytes.substr(at + sideInfo, 4);
                mp3.infoFrame = tag == "Xing" || tag == "Info" || bytes.compare(at + 36, 4, "VBRI") == 0;
            }
            at += 144 * bitrate * 1000 / rate + ((header[2] >> 1) & 1);
            ++mp3.frames;
        }
        if (at != bytes.size())
            mp3.problem = "the last frame does not end at the end of the file";
        return mp3;
    }

    // Decodes every frame with libmad into two channels (a mono stream is
    // reported by channel count one).
    Channels DecodeMp3(const std::string& path, int* rate)
    {
        std::string bytes = TestPaths::ReadWholeFile(path);
        bytes.append(MAD_BUFFER_GUARD, '\0');
        mad_stream stream;
        mad_frame frame;
        mad_synth synth;
        mad_stream_init(&stream);
        mad_frame_init(&frame);
        mad_synth_init(&synth);
        mad_stream_buffer(&stream, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        Channels channels;
        *rate = 0;
        for (;;)
        {
            if (mad_frame_decode(&frame, &stream) != 0)
            {
                if (MAD_RECOVERABLE(stream.error))
                    continue;
                break;
            }
            mad_synth_frame(&synth, &frame);
            *rate = static_cast<int>(synth.pcm.samplerate);
            channels.resize(synth.pcm.channels);
            for (unsigned channel = 0; channel < synth.pcm.channels; ++channel)
                for (unsigned i = 0; i < synth.pcm.length; ++i)
                    channels[channel].push_back(static_cast<float>(mad_f_todouble(synth.pcm.samples[channel][i])));
        }
        mad_synth_finish(&synth);
        mad_frame_finish(&frame);
        mad_stream_finish(&stream);
        return channels;
    }

    double Peak(const Channels& channels)
    {
        double peak = 0;
        for (const auto& channel : channels)
            for (float value : channel)
                peak = std::max(peak, static_cast<double>(std::fabs(value)));
        return peak;
    }

    double Rms(const std::vector<float>& samples, size_t from, size_t count)
    {
        double sum = 0;
        for (size_t i = from; i < from + count; ++i)
            sum += static_cast<double>(samples[i]) * samples[i];
        return std::sqrt(sum / count);
    }

    double Decibels(double level)
    {
        return 20.0 * std::log10(std::max(level, 1e-9));
    }

    // Where a loop runs from its last sample into its first: "" when the
    // join is as smooth as the signal around it, else what is wrong. A
    // click is a step far larger than the steps on either side of it; a
    // bump is a jump in loudness between two sounding sides of the join
    // (a rest before the piece starts again is music, not a fault).
    std::string LoopJoinFault(const std::vector<float>& samples)
    {
        const size_t n = samples.size();
        const size_t window = kRate / 100;  // 10 ms either side
        if (n < 4 * window)
            return "too short to loop";
        double stepSquares = 0;
        size_t steps = 0;
        for (size_t i = n - window; i + 1 < n; ++i, ++steps)
            stepSquares += std::pow(samples[i + 1] - samples[i], 2);
        for (size_t i = 0; i + 1 < window; ++i, ++steps)
            stepSquares += std::pow(samples[i + 1] - samples[i], 2);
        const double usualStep = std::sqrt(stepSquares / steps);
        const double joinStep = std::fabs(samples[0] - samples[n - 1]);
        if (joinStep > 4.0 * usualStep + 0.001)
            return "a step of " + std::to_string(joinStep) + " where the steps around it are " +
                   std::to_string(usualStep);
        const size_t span = kRate / 20;  // 50 ms
        const double end = Decibels(Rms(samples, n - span, span));
        const double start = Decibels(Rms(samples, 0, span));
        if (std::fabs(end - start) > 6.0 && std::min(end, start) > -45.0)
            return "the level jumps from " + std::to_string(end) + " dB to " + std::to_string(start) + " dB";
        return "";
    }

    // A sound played once starts and ends at silence (faded, no click).
    std::string EdgeFault(const std::vector<float>& samples)
    {
        if (std::fabs(samples.front()) > 0.01)
            return "starts at " + std::to_string(samples.front());
        if (std::fabs(samples.back()) > 0.01)
            return "ends at " + std::to_string(samples.back());
        return "";
    }

    std::string DcFault(const std::vector<float>& samples)
    {
        double sum = 0;
        for (float value : samples)
            sum += value;
        const double mean = sum / samples.size();
        return std::fabs(mean) > 0.01 ? "an offset of " + std::to_string(mean) : "";
    }

    void CheckSamples(const SoundCase& sound, const Channels& channels)
    {
        for (size_t channel = 0; channel < channels.size(); ++channel)
        {
            SCOPED_TRACE("channel " + std::to_string(channel));
            const auto& samples = channels[channel];
            ASSERT_FALSE(samples.empty());
            EXPECT_EQ("", DcFault(samples));
            if (sound.play == Play::Loops)
                EXPECT_EQ("", LoopJoinFault(samples));
            else
                EXPECT_EQ("", EdgeFault(samples));
        }
    }

    // SDL_mixer opened as the game opens it, on the dummy driver.
    class SoundFiles : public ::testing::Test
    {
    protected:
        static void SetUpTestSuite()
        {
            SDL_Init(SDL_INIT_AUDIO);
            sMixerOpen = Mix_OpenAudio(kRate, AUDIO_S16MSB, 2, 2048) == 0;
        }

        static void TearDownTestSuite()
        {
            if (sMixerOpen)
                Mix_CloseAudio();
            SDL_Quit();
        }

        static bool sMixerOpen;
    };

    bool SoundFiles::sMixerOpen = false;

    TEST_F(SoundFiles, EffectsAre16BitPcmOfTheirLengthPeakingBelowMinusOneDecibel)
    {
        for (const SoundCase& sound : kSounds)
        {
            SCOPED_TRACE(sound.file);
            const Wav wav = ReadWav(DataPath(sound.file));
            ASSERT_EQ("", wav.problem);
            EXPECT_EQ(kRate, wav.rate);
            const double seconds = static_cast<double>(wav.samples[0].size()) / kRate;
            EXPECT_GE(seconds, sound.shortest);
            EXPECT_LE(seconds, sound.longest);
            EXPECT_LT(Peak(wav.samples), kPeakLimit);
            CheckSamples(sound, wav.samples);
        }
    }

    TEST_F(SoundFiles, EffectsLoadThroughTheMixer)
    {
        ASSERT_TRUE(sMixerOpen) << Mix_GetError();
        for (const SoundCase& sound : kSounds)
        {
            Mix_Chunk* chunk = Mix_LoadWAV(DataPath(sound.file).c_str());
            EXPECT_NE(nullptr, chunk) << sound.file << ": " << Mix_GetError();
            if (chunk)
                Mix_FreeChunk(chunk);
        }
        Mix_Music* jingle = Mix_LoadMUS(DataPath(kWavPlayedAsMusic).c_str());
        EXPECT_NE(nullptr, jingle) << kWavPlayedAsMusic << ": " << Mix_GetError();
        if (jingle)
            Mix_FreeMusic(jingle);
    }

    TEST_F(SoundFiles, MusicIsUntaggedConstantRateStereoMp3AtFortyFourKilohertz)
    {
        for (const SoundCase& piece : kMusic)
        {
            SCOPED_TRACE(piece.file);
            const Mp3 mp3 = WalkMp3(DataPath(piece.file));
            EXPECT_FALSE(mp3.tagged);
            ASSERT_EQ("", mp3.problem);
            EXPECT_FALSE(mp3.infoFrame);
            EXPECT_FALSE(mp3.anyMono);
            EXPECT_EQ(std::set<int>{kRate}, mp3.rates);
            for (int bitrate : mp3.bitrates)
            {
                EXPECT_GE(bitrate, 128);
                EXPECT_LE(bitrate, 192);
            }
            const double seconds = mp3.frames * 1152.0 / kRate;
            EXPECT_GE(seconds, piece.shortest);
            EXPECT_LE(seconds, piece.longest);
        }
    }

    TEST_F(SoundFiles, MusicDecodesToStereoThatNeverClipsAndLoopsWithoutAClick)
    {
        for (const SoundCase& piece : kMusic)
        {
            SCOPED_TRACE(piece.file);
            int rate = 0;
            const Channels channels = DecodeMp3(DataPath(piece.file), &rate);
            ASSERT_EQ(2u, channels.size());
            EXPECT_EQ(kRate, rate);
            EXPECT_LT(Peak(channels), 0.999);
            const double seconds = static_cast<double>(channels[0].size()) / kRate;
            EXPECT_GE(seconds, piece.shortest);
            EXPECT_LE(seconds, piece.longest);
            CheckSamples(piece, channels);
        }
    }

    TEST_F(SoundFiles, MusicLoadsThroughTheMixer)
    {
        ASSERT_TRUE(sMixerOpen) << Mix_GetError();
        for (const SoundCase& piece : kMusic)
        {
            Mix_Music* music = Mix_LoadMUS(DataPath(piece.file).c_str());
            EXPECT_NE(nullptr, music) << piece.file << ": " << Mix_GetError();
            if (music)
                Mix_FreeMusic(music);
        }
    }

    // Every sound and piece under data/ is one of the above: nothing is
    // shipped that nothing plays.
    TEST_F(SoundFiles, NothingElseIsShipped)
    {
        std::set<std::string> expected;
        for (const SoundCase& sound : kSounds)
            expected.insert(sound.file);
        for (const SoundCase& piece : kMusic)
            expected.insert(piece.file);
        // Lexically: a build that links another build's content must not
        // see the names its links point to.
        const fs::path data = TestPaths::Built("data");
        std::set<std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(data))
        {
            const std::string extension = entry.path().extension().string();
            if (extension == ".wav" || extension == ".mp3")
                found.insert(entry.path().lexically_relative(data).generic_string());
        }
        EXPECT_EQ(expected, found);
    }

    // The checks above find what they look for: a loop cut in the middle
    // of a tone clicks, one that runs on through its join does not, and a
    // sound that stops dead does not end at silence.
    TEST(SoundChecks, FindAClickAtAJoinAndAnUnfadedEnd)
    {
        const double kPi = 3.14159265358979;
        std::vector<float> whole(kRate);
        std::vector<float> cut(kRate + kRate / 300);
        for (size_t i = 0; i < whole.size(); ++i)
            whole[i] = static_cast<float>(0.5 * std::sin(2 * kPi * 220.0 * i / kRate));
        for (size_t i = 0; i < cut.size(); ++i)
            cut[i] = static_cast<float>(0.5 * std::sin(2 * kPi * 220.0 * i / kRate));
        EXPECT_EQ("", LoopJoinFault(whole));
        EXPECT_NE("", LoopJoinFault(cut));
        EXPECT_NE("", EdgeFault(cut));

        std::vector<float> loudThenSoft(kRate, 0.0f);
        for (size_t i = 0; i < loudThenSoft.size(); ++i)
            loudThenSoft[i] = static_cast<float>((i < kRate / 2 ? 0.02 : 0.5) * std::sin(2 * kPi * 220.0 * i / kRate));
        EXPECT_NE("", LoopJoinFault(loudThenSoft));
    }
}
