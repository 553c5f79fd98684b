/*
 * Checks the built data folder against PictureCatalogue and against itself. ReadPngHeader takes
 * width, height, bit depth and colour type straight from a file's first bytes. ReadAnimation
 * parses .anim text into frame names and durations. ShippedFiles lists every file of one extension
 * under the built data folder. The tests combine these helpers to check several things: each
 * listed picture exists at its size, each shipped PNG decodes through SDL_image as 8-bit RGBA, and
 * each animation's frames exist at one size. They also check that no shipped file goes unlisted
 * and that the padded texture memory stays within a budget.
 */
#include "picture_catalogue.h"
#include "support/test_paths.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

// The generated pictures and frame animations as the game will load them:
// every name that a screen asks for is there with its size, every file
// decodes as the 8-bit RGBA picture the texture upload expects, every
// animation reads the way the game's reader reads it, and nothing is
// shipped that nothing loads.

namespace
{
    namespace fs = std::filesystem;
    using PictureCatalogue::Tiling;

    // valid stays false when the file is too short or lacks the signature or IHDR; the other
    // fields then stay 0.
    struct PngHeader
    {
        bool valid = false;
        int width = 0;
        int height = 0;
        int bitDepth = 0;
        int colourType = 0;
    };

    // The PNG signature and the IHDR chunk, read at their exact bytes.
    PngHeader ReadPngHeader(const std::string& path)
    {
        // The 33 bytes are the 8-byte signature, the IHDR chunk's 4-byte length and 4-byte type,
        // its 13 data bytes and its 4-byte CRC. A shorter file yields an invalid header.
        const std::string bytes = TestPaths::ReadWholeFile(path).substr(0, 33);
        PngHeader header;
        static const std::string signature("\x89PNG\r\n\x1a\n", 8);
        if (bytes.size() < 33 || bytes.compare(0, 8, signature) != 0 || bytes.compare(12, 4, "IHDR") != 0)
            return header;
        // Reads a big-endian 32-bit number, as PNG stores them; e.g. bytes 00 00 01 00 give 256.
        // Width sits at offset 16 and height at 20, right after the chunk type, and bit depth and
        // colour type are the next two single bytes.
        auto word = [&bytes](size_t at) {
            return static_cast<int>((static_cast<uint32_t>(static_cast<unsigned char>(bytes[at])) << 24) |
                                    (static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16) |
                                    (static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8) |
                                    static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 3])));
        };
        header.valid = true;
        header.width = word(16);
        header.height = word(20);
        header.bitDepth = static_cast<unsigned char>(bytes[24]);
        header.colourType = static_cast<unsigned char>(bytes[25]);
        return header;
    }

    bool IsPowerOfTwo(int value)
    {
        // Clearing the lowest set bit leaves zero only for a power of two: e.g. 64 & 63 = 0, but
        // 96 & 95 = 64. Zero and negative values are rejected first.
        return value > 0 && (value & (value - 1)) == 0;
    }

    int PaddedToPowerOfTwo(int value)
    {
        // Doubles from 1 until reaching the value; e.g. 78 becomes 128, and 85 becomes 128. Values
        // of 1 or less give 1.
        int padded = 1;
        while (padded < value)
            padded *= 2;
        return padded;
    }

    struct AnimationFile
    {
        bool readable = false;
        bool endsWithLineBreak = false;
        // Set to false when a name has no following token, or that token holds anything but digits
        // and minus signs; reading stops at that point.
        bool wellFormed = true;  // every duration is a number
        std::vector<std::pair<std::string, int>> frames;
    };

    // Read the way the game reads an .anim: whitespace-separated tokens,
    // "probability:" and a number, or a frame name and its duration in
    // 1/60 s. The game drops a last token with nothing after it, so a file
    // must end with a line break.
    AnimationFile ReadAnimation(const std::string& path)
    {
        AnimationFile animation;
        if (!fs::is_regular_file(path))
            return animation;
        animation.readable = true;
        const std::string text = TestPaths::ReadWholeFile(path);
        animation.endsWithLineBreak = !text.empty() && text.back() == '\n';
        std::istringstream tokens(text);
        std::string name;
        // Consumes tokens in pairs. A probability pair is checked for a number but not kept, so
        // frames holds only name and duration pairs, in file order.
        while (tokens >> name)
        {
            std::string number;
            if (!(tokens >> number) || number.find_first_not_of("-0123456789") != std::string::npos)
            {
                animation.wellFormed = false;
                break;
            }
            if (name != "probability:")
                animation.frames.emplace_back(name, std::stoi(number));
        }
        return animation;
    }

    std::string FolderOf(const std::string& path)
    {
        // E.g. "data/terrain/road/road.anim" gives "data/terrain/road"; a path without '/' is
        // returned whole.
        return path.substr(0, path.find_last_of('/'));
    }

    std::string FramesFolder(const PictureCatalogue::Animation& animation)
    {
        return animation.framesFolder.empty() ? FolderOf(animation.path) : animation.framesFolder;
    }

    // Every file below data/ with the extension, as "data/..." paths.
    std::vector<std::string> ShippedFiles(const std::string& extension)
    {
        std::vector<std::string> found;
        // generic_string gives forward slashes on every platform, so these paths compare equal to
        // the catalogue's "data/..." strings.
        const fs::path data = TestPaths::Built("data");
        for (const auto& entry : fs::recursive_directory_iterator(data))
        {
            if (entry.is_regular_file() && entry.path().extension() == extension)
                found.push_back("data/" + entry.path().lexically_relative(data).generic_string());
        }
        return found;
    }

    class PictureFiles : public ::testing::Test
    {
    protected:
        static std::string Built(const std::string& path) { return TestPaths::Built(path); }
    };

    TEST_F(PictureFiles, EveryNamedPictureIsThereWithItsSize)
    {
        for (const PictureCatalogue::Picture& picture : PictureCatalogue::Pictures())
        {
            SCOPED_TRACE(picture.path);
            const PngHeader header = ReadPngHeader(Built(picture.path));
            ASSERT_TRUE(header.valid) << "missing or not a PNG";
            // A catalogue width of 0 skips only the width check; the height is always compared.
            if (picture.width != 0)
            {
                EXPECT_EQ(picture.width, header.width);
            }
            EXPECT_EQ(picture.height, header.height);
            if (picture.tiling == Tiling::AlongX || picture.tiling == Tiling::Both)
            {
                EXPECT_TRUE(IsPowerOfTwo(header.width)) << "repeated across, so its width must be a power of two";
            }
            if (picture.tiling == Tiling::AlongY || picture.tiling == Tiling::Both)
            {
                EXPECT_TRUE(IsPowerOfTwo(header.height)) << "repeated down, so its height must be a power of two";
            }
        }
    }

    TEST_F(PictureFiles, EveryShippedPictureIsAnEightBitRgbaPngThatDecodes)
    {
        for (const std::string& path : ShippedFiles(".png"))
        {
            SCOPED_TRACE(path);
            const PngHeader header = ReadPngHeader(Built(path));
            ASSERT_TRUE(header.valid);
            EXPECT_EQ(8, header.bitDepth);
            EXPECT_EQ(6, header.colourType) << "RGBA";
            // IMG_Load must yield a 32-bit surface with an alpha mask and the same size the header
            // states.
            SDL_Surface* surface = IMG_Load(Built(path).c_str());
            ASSERT_NE(nullptr, surface) << IMG_GetError();
            EXPECT_EQ(header.width, surface->w);
            EXPECT_EQ(header.height, surface->h);
            EXPECT_EQ(32, surface->format->BitsPerPixel);
            EXPECT_NE(0u, surface->format->Amask);
            SDL_FreeSurface(surface);
        }
    }

    TEST_F(PictureFiles, EveryAnimationEndsWithALineBreakAndNamesFramesOfOneSize)
    {
        for (const PictureCatalogue::Animation& expected : PictureCatalogue::Animations())
        {
            SCOPED_TRACE(expected.path);
            const AnimationFile animation = ReadAnimation(Built(expected.path));
            ASSERT_TRUE(animation.readable) << "missing";
            EXPECT_TRUE(animation.endsWithLineBreak) << "the game would drop the last frame's duration";
            EXPECT_TRUE(animation.wellFormed);
            EXPECT_GE(static_cast<int>(animation.frames.size()), expected.minimumFrames);
            // With a catalogue size of 0, the first frame's header sets the size that every later
            // frame must match.
            int width = expected.frameWidth;
            int height = expected.frameHeight;
            for (const auto& [name, duration] : animation.frames)
            {
                SCOPED_TRACE(name);
                EXPECT_GT(duration, 0) << "a frame without time never lets the animation end";
                // Names-only frames are looked up beside the .anim file and must not exist there.
                if (expected.namesOnly)
                {
                    EXPECT_FALSE(fs::exists(Built(FolderOf(expected.path) + "/" + name)))
                        << "a name token, never loaded as a picture";
                    continue;
                }
                const PngHeader header = ReadPngHeader(Built(FramesFolder(expected) + "/" + name));
                ASSERT_TRUE(header.valid) << "frame missing";
                if (width == 0)
                {
                    width = header.width;
                    height = header.height;
                }
                EXPECT_EQ(width, header.width);
                EXPECT_EQ(height, header.height);
            }
        }
    }

    TEST_F(PictureFiles, NothingIsShippedThatNothingLoads)
    {
        // A picture counts as loaded when the catalogue lists it or a listed, not names-only
        // animation names it as a frame. Being a set, loaded makes each count 0 or 1.
        std::set<std::string> loaded;
        for (const PictureCatalogue::Picture& picture : PictureCatalogue::Pictures())
            loaded.insert(picture.path);
        std::set<std::string> animations;
        for (const PictureCatalogue::Animation& animation : PictureCatalogue::Animations())
        {
            animations.insert(animation.path);
            if (animation.namesOnly)
                continue;
            for (const auto& frame : ReadAnimation(Built(animation.path)).frames)
                loaded.insert(FramesFolder(animation) + "/" + frame.first);
        }
        for (const std::string& path : ShippedFiles(".png"))
            EXPECT_EQ(1u, loaded.count(path)) << path << " is shipped but no screen or animation loads it";
        for (const std::string& path : ShippedFiles(".anim"))
            EXPECT_EQ(1u, animations.count(path)) << path << " is shipped but no screen plays it";
    }

    // The game keeps every picture as a texture padded to powers of two, four
    // bytes a texel, from start-up to the end.
    TEST_F(PictureFiles, TextureMemoryStaysWithinBudget)
    {
        const uint64_t budget = 128ull * 1024 * 1024;
        uint64_t bytes = 0;
        std::map<std::string, uint64_t> byFolder;
        for (const std::string& path : ShippedFiles(".png"))
        {
            const PngHeader header = ReadPngHeader(Built(path));
            ASSERT_TRUE(header.valid) << path;
            // E.g. a 78x85 tile pads to 128x128 and counts 4 x 128 x 128 = 65536 bytes.
            const uint64_t texture = 4ull * PaddedToPowerOfTwo(header.width) * PaddedToPowerOfTwo(header.height);
            bytes += texture;
            // Searching from index 5 skips "data/", so "data/gui/close.png" is totalled under
            // "data/gui", and a file directly in data/ under its own path.
            const size_t second = path.find('/', 5);
            byFolder[path.substr(0, second == std::string::npos ? path.size() : second)] += texture;
        }
        std::cout << "Texture memory of every picture: " << bytes / (1024.0 * 1024.0) << " MiB of "
                  << budget / (1024 * 1024) << " MiB\n";
        for (const auto& [folder, folderBytes] : byFolder)
            std::cout << "  " << folder << ": " << folderBytes / (1024.0 * 1024.0) << " MiB\n";
        // Adds the total byte count to the test's report output as a named property.
        RecordProperty("texture_bytes", std::to_string(bytes));
        EXPECT_LE(bytes, budget);
    }
}
