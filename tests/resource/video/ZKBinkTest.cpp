#include "resource/video/ZKBink.h"

#include "core/message/BusTestSupport.h"
#include "core/message/MessageTestSupport.h"
#include "core/message/ZKUMessageManager.h"
#include "core/message/ZKUMessageTypeRegistry.h"
#include "core/message/ZKUMsg.h"
#include "render/FakeRALDevice.h"
#include "render/device/RALViewport.h"
#include "resource/video/MovieDisc.h"
#include "support/MemoryManagerUse.h"

#include "console/DVD.h"
#include "console/GXState.h"
#include "console/GXTexels.h"
#include "console/OS.h"
#include "videokit/Bink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The console's system layer whose disc-error handling is seen: each evaluation is counted, and the
// disc reads again after it when the test says it recovers.
struct DiscErrorSAL : SALWii
{
    // The recovery is applied before the drive is read, so with recovers set the answer is true at
    // once. With it cleared the answer follows the status the test gave the drive, for example
    // false for kDVDStateNoDisc.
    bool evalFileAccessError(bool waiting) override
    {
        evaluations.push_back(waiting);
        if (recovers)
        {
            // Both states are reset because the tests raise errors in either place: one sets the
            // command block to retry, another the drive to no disc.
            DVDStandInSetCommandBlockStatus(kDVDStateIdle);
            DVDStandInSetDriveStatus(kDVDStateIdle);
        }
        return DVDGetDriveStatus() == kDVDStateIdle;
    }
    std::vector<bool> evaluations;
    bool recovers = true;
};

struct Placement
{
    float x;
    float y;
    float width;
    float height;
};

class ZKBinkTest : public MessageTest
{
protected:
    ZKBinkTest()
    {
        // The message types are registered before the subscription two lines down reads
        // ZKUMsg::StopMovie, so the listener and the player use the same type.
        ZKUMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        SAL::setInstance(&mDiscSal);
        mStops.subscribe(ZKUMsg::StopMovie);
        mBink.init();
        GXStandInSetRecording(true);
    }
    ~ZKBinkTest() override
    {
        // The movie must be stopped here because destroying a player leaves it open, and the next
        // test would then find it. All members still exist in this body, so the stop and the
        // closing bus update can still reach the log.
        mBink.stopMovie();
        GXStandInSetRecording(false);
        BinkStandInSetTextureCreation(true);
        DVDStandInSetCommandBlockStatus(kDVDStateIdle);
        DVDStandInSetDriveStatus(kDVDStateIdle);
        mBus.update();
    }

    // Only mStops writes to this log, so its size is the number of StopMovie messages received.
    int stops() const { return static_cast<int>(mLog.size()); }

    // Where the last draw put the movie's rectangle, in viewport pixels.
    static Placement lastPlacement()
    {
        std::vector<GXRecordEntry> const& record = GXStandInGetRecord();
        // The record is walked from its end, so the latest primitive with four vertices is taken
        // as the movie's rectangle. Vertices 0 and 2 are opposite corners, and their difference is
        // the size: corners (0, 60) and (640, 420) give 640 by 360.
        for (auto entry = record.rbegin(); entry != record.rend(); ++entry)
        {
            if (entry->kind == GXRecordEntry::kPrimitive && entry->vertices.size() == 4)
            {
                float const* first = entry->vertices[0].pos;
                float const* third = entry->vertices[2].pos;
                return {first[0], first[1], third[0] - first[0], third[1] - first[1]};
            }
        }
        // Nothing was drawn. The negative corner and empty size match none of the placements the
        // tests expect.
        return {-1.0f, -1.0f, 0.0f, 0.0f};
    }
    // The frame (by its colour) in the texture the last draw showed; 0 when nothing was drawn.
    static int lastShownFrame()
    {
        std::vector<GXRecordEntry> const& record = GXStandInGetRecord();
        for (auto entry = record.rbegin(); entry != record.rend(); ++entry)
        {
            if (entry->kind == GXRecordEntry::kTextureLoad)
            {
                GXTexObj const& texture = entry->texture;
                std::vector<u32> colors(std::size_t(texture.width) * texture.height);
                // The whole texture is decoded, but its first texel is enough to tell the frame,
                // as the frame is known by its colour.
                gxDecodeTexels(texture.format, static_cast<u8 const*>(texture.image), texture.width,
                               texture.height, colors.data());
                return MovieDisc::frameOfColor(colors.front());
            }
        }
        return 0;
    }

    MovieDisc mDisc;
    DiscErrorSAL mDiscSal;
    ZKUMessageManager mBus;
    BusLog mLog;
    LoggingListener mStops{"stop", 0, mBus, mLog};
    FakeRALDevice mDevice;
    // Declared last because it is built from mBus and mDevice, and so that it is destroyed before
    // them.
    ZKBink mBink{mBus, mDevice};
};

TEST_F(ZKBinkTest, TheMovieIsCentredAndScaledToFitTheViewport)
{
    // The fit is the smaller of 640/width and 480/height, and x and y are half of the space left
    // over. For 160x240 that is min(4, 2) = 2, a picture 320 wide, and x = (640 - 320) / 2 = 160.
    struct Case
    {
        unsigned int width;
        unsigned int height;
        float fit;
        float x;
        float y;
    } const cases[] = {{640, 480, 1.0f, 0.0f, 0.0f},
                       {320, 240, 2.0f, 0.0f, 0.0f},
                       {640, 360, 1.0f, 0.0f, 60.0f},
                       {160, 240, 2.0f, 160.0f, 0.0f}};
    for (Case const& c : cases)
    {
        std::string const path = mDisc.write("movie.bik", c.width, c.height, 2);
        mBink.startMovie(path.c_str());
        ASSERT_TRUE(mBink.draw(mDevice, false)) << c.width << "x" << c.height;
        Placement const at = lastPlacement();
        EXPECT_FLOAT_EQ(at.x, c.x) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(at.y, c.y) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(at.width, c.fit * c.width) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(at.height, c.fit * c.height) << c.width << "x" << c.height;
        // Without this stop the next turn's start would be ignored, as a movie that is playing is
        // not replaced.
        mBink.stopMovie();
    }
    // Transforms for each frame, drawn between device resets.
    std::vector<std::string> const& calls = mDevice.calls;
    std::vector<std::string> const frame = {"resetDeviceStates", "world", "proj", "view",
                                            "resetDeviceStates"};
    // Compares just the first five recorded calls, which belong to the first draw. The
    // three-iterator form does not check the length of calls, so it relies on the draws above
    // having recorded at least five.
    EXPECT_TRUE(std::equal(frame.begin(), frame.end(), calls.begin()));
}

TEST_F(ZKBinkTest, AMovieIsShownFrameByFrameAndItsEndToldOnce)
{
    EXPECT_TRUE(mBink.isAtEndOfMovie()) << "before any movie";
    EXPECT_FALSE(mBink.isActive());
    EXPECT_FALSE(mBink.draw(mDevice, false));

    // Slow enough that a loaded machine cannot fall a frame behind between a draw's decode and its
    // skip check.
    std::string const first = mDisc.write("first.bik", 16, 8, 3, 5);
    std::string const second = mDisc.write("second.bik", 8, 8, 5);
    mBink.startMovie(first.c_str());
    // A start while a movie is playing is ignored, which the unchanged path below shows.
    mBink.startMovie(second.c_str());
    EXPECT_EQ(mBink.getCurrentPath(), first.c_str()) << "the first movie plays on";
    EXPECT_TRUE(mBink.isActive());

    ASSERT_TRUE(mBink.draw(mDevice, false));
    EXPECT_EQ(lastShownFrame(), 1);
    // Passing true holds the movie: the draw succeeds but does not move on to the next frame.
    ASSERT_TRUE(mBink.draw(mDevice, true));
    EXPECT_EQ(lastShownFrame(), 1) << "a held draw shows the frame again";
    // A 16x8 movie fits 640/16 = 40 times across and 480/8 = 60 times down, so the smaller factor,
    // 40, is used.
    EXPECT_EQ(lastPlacement().width, 16.0f * 40.0f);
    int frames = 1;
    // The count starts at 1 for the first draw and leaves out the held one. A skipped frame lowers
    // it, so it has only an upper limit, while the last frame shown must still be 3.
    while (mBink.draw(mDevice, false))
    {
        ++frames;
    }
    EXPECT_LE(frames, 3) << "three frames, fewer when the draws fell behind";
    EXPECT_EQ(lastShownFrame(), 3);
    // The bus is not updated before this check, so the message has to arrive by the time the last
    // draw returns.
    EXPECT_EQ(stops(), 1);
    EXPECT_FALSE(mBink.draw(mDevice, false));
    EXPECT_EQ(stops(), 1) << "told once";
    EXPECT_FALSE(mBink.isActive());

    mBink.stopMovie();
    EXPECT_TRUE(mBink.isAtEndOfMovie()) << "after stopping";
    EXPECT_EQ(mBink.getCurrentPath(), first.c_str());
    mBink.startMovie(second.c_str());
    EXPECT_EQ(mBink.getCurrentPath(), second.c_str());
    EXPECT_TRUE(mBink.draw(mDevice, false));
    EXPECT_EQ(lastShownFrame(), 1);
}

TEST_F(ZKBinkTest, TheSoundFadesInFourUpdatesAndTheLastRequestWins)
{
    mBink.muteMovie();
    mBink.update();
    EXPECT_EQ(mBink.getVolume(), ZKBink::kVolumeFull) << "no movie: nothing changes";

    std::string const path = mDisc.write("movie.bik", 8, 8, 4);
    mBink.startMovie(path.c_str());
    // Runs the given number of updates and returns the volume after each one, so a whole ramp can
    // be compared at once.
    auto const fade = [&](int updates)
    {
        std::vector<int> volumes;
        for (int i = 0; i < updates; ++i)
        {
            mBink.update();
            volumes.push_back(mBink.getVolume());
        }
        return volumes;
    };
    mBink.muteMovie();
    // Four updates cover the full range, so a step is 32768 / 4 = 8192. At the end of the ramp the
    // volume stays at 0.
    EXPECT_EQ(fade(6), (std::vector<int>{24576, 16384, 8192, 0, 0, 0}));
    mBink.unmuteMovie();
    EXPECT_EQ(fade(5), (std::vector<int>{8192, 16384, 24576, 32768, 32768}));
    // Mid-fade, the other request takes over.
    mBink.muteMovie();
    fade(1);
    mBink.unmuteMovie();
    // A new request starts its own ramp from the beginning and does not go on from the current
    // level. One muting update leaves 24576, yet the next value is 8192.
    EXPECT_EQ(fade(5), (std::vector<int>{8192, 16384, 24576, 32768, 32768}));
    mBink.unmuteMovie();
    fade(2);
    mBink.muteMovie();
    EXPECT_EQ(fade(5), (std::vector<int>{24576, 16384, 8192, 0, 0}));
}

TEST_F(ZKBinkTest, AReadErrorRunsTheDiscErrorHandlingAndStartsTheMovieAgain)
{
    std::string const path = mDisc.write("movie.bik", 8, 8, 6);
    mBink.startMovie(path.c_str());
    ASSERT_TRUE(mBink.draw(mDevice, false));
    // The second draw moves past frame 1, without which seeing frame 1 later would not prove a
    // restart.
    ASSERT_TRUE(mBink.draw(mDevice, false));
    EXPECT_GE(lastShownFrame(), 2);

    DVDStandInSetCommandBlockStatus(kDVDStateRetry);
    // The draw that meets the error still returns true. It runs one evaluation, which puts the
    // disc right, and the draw after it shows the first frame.
    EXPECT_TRUE(mBink.draw(mDevice, false));
    EXPECT_EQ(mDiscSal.evaluations, std::vector<bool>{false});
    EXPECT_TRUE(mBink.isActive());
    ASSERT_TRUE(mBink.draw(mDevice, false));
    EXPECT_EQ(lastShownFrame(), 1) << "from the start again";
    EXPECT_EQ(stops(), 0);
}

TEST_F(ZKBinkTest, AMovieThatCannotOpenIsRetriedOnlyWhileTheDiscReportsAnError)
{
    // The disc reads well: missing and invalid movies, and no path, end at once.
    std::string const invalid = mDisc.writeBytes("invalid.bik", std::string(40, 'x'));
    for (char const* path : {"data/missing.bik", invalid.c_str(), static_cast<char const*>(nullptr)})
    {
        mBink.startMovie(path);
        EXPECT_FALSE(mBink.isActive()) << (path != nullptr ? path : "null");
        mBus.update();
    }
    EXPECT_EQ(stops(), 3);

    // The disc cannot be read: the player waits for it, trying each update.
    mDiscSal.recovers = false;
    DVDStandInSetDriveStatus(kDVDStateNoDisc);
    std::string const path = mDisc.write("movie.bik", 8, 8, 2);
    mBink.startMovie(path.c_str());
    // Active and at the end together mean waiting: the player still has a movie to show, but none
    // is open.
    EXPECT_TRUE(mBink.isActive());
    EXPECT_TRUE(mBink.isAtEndOfMovie());
    mBink.update();
    EXPECT_TRUE(mBink.isActive());
    DVDStandInSetDriveStatus(kDVDStateIdle);
    mBink.update();
    EXPECT_FALSE(mBink.isAtEndOfMovie()) << "opened once the disc reads";
    mBus.update();
    // Still the three from the loop above: waiting for the disc and then opening the movie tells
    // no stop.
    EXPECT_EQ(stops(), 3);
}

TEST_F(ZKBinkTest, FrameTexturesThatCannotBeMadeCloseTheMovie)
{
    std::string const path = mDisc.write("movie.bik", 8, 8, 2);
    BinkStandInSetTextureCreation(false);
    // The start itself closes the movie again when its textures are refused, and this counts as an
    // end that is told once.
    mBink.startMovie(path.c_str());
    EXPECT_TRUE(mBink.isAtEndOfMovie());
    EXPECT_FALSE(mBink.draw(mDevice, false));
    mBus.update();
    EXPECT_EQ(stops(), 1);
    BinkStandInSetTextureCreation(true);
    mBink.startMovie(path.c_str());
    EXPECT_FALSE(mBink.isAtEndOfMovie()) << "the next movie opens";
}

TEST_F(ZKBinkTest, TheKitsMemoryComesFromTheMemoryManagerAndDrawsTakeNone)
{
    std::string const path = mDisc.write("movie.bik", 64, 32, 8);
    // The player keeps the path it was last given.
    mBink.startMovie(path.c_str());
    mBink.stopMovie();
    auto const before = memoryManagerUse();
    mBink.startMovie(path.c_str());
    ASSERT_TRUE(mBink.draw(mDevice, false));
    auto const playing = memoryManagerUse();
    // The first number is expected to fall while a movie is open, so it measures what is left and
    // not what is used.
    EXPECT_LT(playing.first, before.first) << "the movie's memory is the memory manager's";
    while (mBink.draw(mDevice, false))
    {
        EXPECT_EQ(memoryManagerUse(), playing);
    }
    mBink.stopMovie();
    EXPECT_EQ(memoryManagerUse(), before);
}

TEST_F(ZKBinkTest, TheDestructorLeavesTheMovieOpen)
{
    std::string const path = mDisc.write("movie.bik", 8, 8, 2);
    {
        // A second player opens the movie and is destroyed at the end of the scope. mBink never
        // started one, yet it sees this movie open because the players share it; the fixture
        // closes it through mBink.
        ZKBink other(mBus, mDevice);
        other.startMovie(path.c_str());
    }
    EXPECT_FALSE(mBink.isAtEndOfMovie()) << "one movie for every player";
}
} // namespace
