/*
 * Plays small movies, built byte by byte, through the player and checks what comes out: refusals,
 * decoded pixels, sound samples, timing and read errors. The fixture points the disc root at a
 * temporary folder and hooks the player's memory, so a movie is written there, opened by its bare
 * name, and expected to give every block back on close. The player's hooks, the disc root and the
 * disc status are global, so the fixture sets them up and its destructor puts them back.
 */
#include "videokit/Bink.h"

#include "console/DVD.h"
#include "console/GXTexels.h"
#include "console/OS.h"
#include "videokit/BinkMovieFormat.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// Movies written into a disc folder of the test's own; the kit's memory and sound are counted.
class BinkTest : public testing::Test
{
protected:
    // The process number in the folder name keeps test processes running side by side apart. The
    // old root is read in the initialiser list, before the body replaces it.
    BinkTest()
        : mRoot(std::filesystem::temp_directory_path() / ("zoo-videokit-" + std::to_string(getpid()))),
          mPrevious(DVDStandInGetRoot())
    {
        std::filesystem::create_directories(mRoot);
        DVDStandInSetRoot(mRoot.c_str());
        sBlocks = 0;
        sPlayed.clear();
        BinkSetMemory(countedAllocate, countedFree);
    }
    ~BinkTest() override
    {
        BinkSetMemory(nullptr, nullptr);
        BinkSetSoundSystem(nullptr, nullptr, nullptr);
        DVDStandInSetCommandBlockStatus(kDVDStateIdle);
        DVDStandInSetRoot(mPrevious.c_str());
        std::filesystem::remove_all(mRoot);
    }

    // The sound fields are filled in only when there are samples; otherwise they keep their
    // defaults and the movie is silent.
    static BinkMovieHeader header(u16 width, u16 height, u32 frames, u16 samplesPerFrame = 0)
    {
        BinkMovieHeader h;
        h.width = width;
        h.height = height;
        h.frames = frames;
        h.rateNumerator = 1000;
        if (samplesPerFrame != 0)
        {
            h.pcmRate = 32000;
            h.channels = 1;
            h.samplesPerFrame = samplesPerFrame;
        }
        return h;
    }
    // Frame f's pixels are all (f, 2f, 3f); its samples count up from 1000 f.
    static std::string movieBytes(BinkMovieHeader const& h)
    {
        // Each frame is its pixels at three bytes each, followed by its samples at two bytes each.
        // A 4 by 4 frame with 8 samples takes 48 + 16 = 64 bytes.
        std::string bytes(BinkMovieHeader::kBytes, '\0');
        binkWriteMovieHeader(h, reinterpret_cast<u8*>(bytes.data()));
        for (u32 f = 0; f < h.frames; ++f)
        {
            for (u32 i = 0; i < u32(h.width) * h.height; ++i)
            {
                bytes += {static_cast<char>(f), static_cast<char>(2 * f), static_cast<char>(3 * f)};
            }
            for (u32 i = 0; i < h.samplesPerFrame; ++i)
            {
                u16 const sample = static_cast<u16>(1000 * f + i);
                // Samples are stored high byte first: 1001 is 0x03E9 and becomes 03 E9.
                bytes += {static_cast<char>(sample >> 8), static_cast<char>(sample)};
            }
        }
        return bytes;
    }
    std::string put(char const* name, std::string const& bytes) const
    {
        // The temporary stream is closed at the end of this statement, so the bytes are on disk
        // before the caller opens the file. Writing the same name again replaces the old content.
        std::ofstream(mRoot / name, std::ios::binary) << bytes;
        return name;
    }

    static void* countedAllocate(u32 bytes)
    {
        ++sBlocks;
        // aligned_alloc wants a size that is a multiple of the alignment, so the size is rounded
        // up to 32: 33 bytes become 64.
        return std::aligned_alloc(32, (bytes + 31) & ~31u);
    }
    static void countedFree(void* block)
    {
        --sBlocks;
        std::free(block);
    }
    static s32 openRecorder(BINKSNDOUTPUT* output)
    {
        // A lambda without captures converts to a plain function pointer, which is why the samples
        // go into a static vector. They are copied during the call, so the player may reuse its
        // buffer afterwards.
        output->play = [](void*, s16 const* samples, u32 count, u32 channels, u32 rate)
        {
            EXPECT_EQ(channels, 1u);
            EXPECT_EQ(rate, 32000u);
            sPlayed.insert(sPlayed.end(), samples, samples + count);
        };
        return 1;
    }

    // Blocks handed out and not yet freed. It must be 0 again after each close or refused open.
    static inline int sBlocks = 0;
    static inline std::vector<s16> sPlayed;

private:
    std::filesystem::path mRoot;
    std::string mPrevious;
};

TEST_F(BinkTest, MoviesWhoseHeaderOrSizeIsWrongAreRefused)
{
    BinkMovieHeader const good = header(4, 4, 2, 8);
    std::string const bytes = movieBytes(good);
    // Swaps only the header and keeps the sound movie's frame data, so each case differs from a
    // good file in what its header claims.
    auto const with = [&](BinkMovieHeader h)
    {
        std::string changed = bytes;
        binkWriteMovieHeader(h, reinterpret_cast<u8*>(changed.data()));
        return changed;
    };
    BinkMovieHeader wide = good;
    wide.width = 1025;
    BinkMovieHeader many = good;
    many.frames = 0;
    BinkMovieHeader huge = header(1024, 1024, BinkMovieHeader::kMaxFrames);
    BinkMovieHeader stopped = good;
    stopped.rateNumerator = 0;
    BinkMovieHeader voiceless = good;
    voiceless.channels = 0;
    BinkMovieHeader stereo = good;
    stereo.channels = 2;
    std::string badMagic = bytes;
    badMagic[0] = 'X';
    std::string badVersion = bytes;
    badVersion[7] = 2;
    struct Case
    {
        char const* what;
        std::string bytes;
    } const cases[] = {
        {"empty", ""},
        {"truncated header", bytes.substr(0, 20)},
        {"truncated frames", bytes.substr(0, bytes.size() - 1)},
        {"trailing bytes", bytes + "x"},
        {"magic", badMagic},
        {"version", badVersion},
        {"width", with(wide)},
        {"no frames", with(many)},
        // Frames x record size is 3 x 2^40: in 32 bits it would wrap to the header alone.
        {"huge", with(huge).substr(0, BinkMovieHeader::kBytes)},
        {"frame rate", with(stopped)},
        {"sound without channels", with(voiceless)},
        {"channels beyond the samples", with(stereo)},
    };
    for (Case const& c : cases)
    {
        std::string const name = put("movie.bik", c.bytes);
        EXPECT_EQ(BinkOpen(name.c_str(), BINKNOFRAMEBUFFERS), nullptr) << c.what;
        // A refusal may come after the player has taken memory, so the count shows that nothing
        // was left behind.
        EXPECT_EQ(sBlocks, 0) << c.what;
    }
    EXPECT_EQ(BinkOpen("missing.bik", BINKNOFRAMEBUFFERS), nullptr);
    // The unchanged bytes open under the same name, which shows that the refusals came from the
    // changes and not from the setup.
    HBINK bink = BinkOpen(put("movie.bik", bytes).c_str(), BINKNOFRAMEBUFFERS);
    ASSERT_NE(bink, nullptr);
    EXPECT_EQ(bink->Width, 4u);
    EXPECT_EQ(bink->Height, 4u);
    EXPECT_EQ(bink->Frames, 2u);
    EXPECT_EQ(bink->FrameNum, 0u);
    BinkClose(bink);
    EXPECT_EQ(sBlocks, 0) << "everything through the hooks, and back";
}

TEST_F(BinkTest, FramesDecodeIntoTheRegisteredBuffersAndTheirSoundPlaysAtTheVolume)
{
    EXPECT_EQ(BinkSetSoundSystem(BinkOpenAX, nullptr, nullptr), 0) << "the console's audio takes no PCM";
    ASSERT_EQ(BinkSetSoundSystem(openRecorder, nullptr, nullptr), 1);
    HBINK bink = BinkOpen(put("movie.bik", movieBytes(header(4, 4, 3, 2))).c_str(), BINKNOFRAMEBUFFERS);
    ASSERT_NE(bink, nullptr);
    BINKTEXTURESET set{};
    // The player first describes the buffers it needs, then the textures are created from that
    // description, then the filled set is registered. Decoding writes into these buffers, so all
    // three steps come before the first frame.
    BinkGetFrameBuffersInfo(bink, &set.bink_buffers);
    ASSERT_EQ(Create_Bink_textures(&set), 1);
    BinkRegisterFrameBuffers(bink, &set.bink_buffers);
    std::vector<u32> colors(16);
    std::vector<u32> buffersUsed;
    for (u32 f = 0; f < 3; ++f)
    {
        // The volume is set before the frame is decoded so that it applies to that frame's sound.
        // 32768 is full volume and 8192 a quarter.
        BinkSetVolume(bink, 0, f == 2 ? 8192 : 32768);
        BinkDoFrame(bink);
        buffersUsed.push_back(set.bink_buffers.FrameNum);
        gxDecodeTexels(GX_TF_RGBA8,
                       static_cast<u8 const*>(set.bink_buffers.Frames[set.bink_buffers.FrameNum].Buffer), 4,
                       4, colors.data());
        // The last pixel is checked, so a frame that was only partly written would show. Frame 2
        // must give (2, 4, 6) with full alpha.
        EXPECT_EQ(colors[15], gxPackColor(f, 2 * f, 3 * f, 255)) << f;
        BinkNextFrame(bink);
    }
    EXPECT_EQ(buffersUsed, (std::vector<u32>{0, 1, 0}));
    // The last frame's samples 2000 and 2001 come to 500 and 500.25 at a quarter, and both end as
    // 500.
    EXPECT_EQ(sPlayed, (std::vector<s16>{0, 1, 1000, 1001, 500, 500})) << "a quarter volume on the last";
    EXPECT_EQ(bink->FrameNum, 3u);
    BinkNextFrame(bink);
    EXPECT_EQ(bink->FrameNum, 3u) << "past the last frame it stays";
    EXPECT_EQ(BinkShouldSkip(bink), 0);
    Free_Bink_textures(&set);
    BinkClose(bink);
    EXPECT_EQ(sBlocks, 0);

    BinkStandInSetTextureCreation(false);
    bink = BinkOpen("movie.bik", BINKNOFRAMEBUFFERS);
    BinkGetFrameBuffersInfo(bink, &set.bink_buffers);
    // No textures are freed after the failure, yet the block count returns to 0 below, so a failed
    // creation must not keep memory. The switch is global and is turned back on at once.
    EXPECT_EQ(Create_Bink_textures(&set), 0);
    BinkStandInSetTextureCreation(true);
    BinkClose(bink);
    EXPECT_EQ(sBlocks, 0);
}

TEST_F(BinkTest, FramesArePacedOnTheClockAndADiscErrorSetsTheReadError)
{
    // 1000 frames a second; only what the clock guarantees is checked, never how long a step took.
    HBINK bink = BinkOpen(put("movie.bik", movieBytes(header(4, 4, 50))).c_str(), BINKNOFRAMEBUFFERS);
    ASSERT_NE(bink, nullptr);
    OSTime const period = OS_TIMER_CLOCK / 1000;
    EXPECT_EQ(BinkWait(bink), 0) << "the first frame is due at once";
    // The two clock readings enclose the first decode. The second frame cannot be due before the
    // earlier reading plus one period, whatever the decode itself took.
    OSTime const before = OSGetTime();
    BinkDoFrame(bink);
    OSTime const decoded = OSGetTime();
    BinkNextFrame(bink);
    while (BinkWait(bink) != 0)
    {
    }
    EXPECT_GE(OSGetTime() - before, period) << "the second frame waits for its time";
    // Past the frame after next, playback is more than a frame behind.
    while (OSGetTime() <= decoded + 2 * period)
    {
    }
    EXPECT_EQ(BinkShouldSkip(bink), 1);
    EXPECT_EQ(bink->ReadError, 0);

    // A disc status of retry must surface as the read error on the next decode, where it was still
    // 0 just before.
    DVDStandInSetCommandBlockStatus(kDVDStateRetry);
    BinkDoFrame(bink);
    EXPECT_EQ(bink->ReadError, 1);
    DVDStandInSetCommandBlockStatus(kDVDStateIdle);
    BinkClose(bink);
}
} // namespace
