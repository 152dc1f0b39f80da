// The exhibit as the game loop draws it, with 0, 1, 2 and 7 drawing workers: the last frame shown is
// the same, byte for byte. The console clock moves one frame cap at each pump, so every run shows
// the same moments of the intro and of the water's animation.
#include "console/DVD.h"
#include "console/GXStandInDrawing.h"
#include "console/VI.h"
#include "game/app/SlotZeroChoice.h"
#include "game/app/QXGame.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "support/DrawnFrames.h"
#include "support/SteppedClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
using Picture = std::vector<u8>;

class SteppingSAL : public SampleDiscServices::PumpingSAL
{
public:
    explicit SteppingSAL(unsigned int frames) : mFramesLeft(frames) {}

    unsigned int getCurrentTime() const override { return mClock; }

    bool update() override
    {
        u32 width = 0;
        u32 height = 0;
        u8 const* const shown = VIStandInShownFrame(&width, &height);
        shownFrames.emplace_back(shown, shown + static_cast<std::size_t>(width) * height * 3);
        mClock += QXGame::kFrameRateCap;
        return --mFramesLeft > 0 && PumpingSAL::update();
    }

    std::vector<Picture> shownFrames;

private:
    unsigned int mFramesLeft;
    // Every run starts at the same moment: the game seeds its random sequence from this clock, and
    // the animal's dirt, drawn from that sequence, shows.
    unsigned int mClock = 1000000;
};

std::vector<Picture> showFrames(std::filesystem::path const& disc, u32 workers, unsigned int frames)
{
    SteppedClock const clock(QXGame::kFrameRateCap);
    GXStandInSetDrawingThreads(workers);
    SampleDiscServices start;
    DVDStandInSetRoot(disc.c_str());
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    // The main menu's choice of slot 0 has the screens ask for the exhibit.
    SlotZeroChooser const chooser(services.getMessageHandler());
    SteppingSAL stepping(frames);
    SAL::setInstance(&stepping);
    EXPECT_EQ(services.createAndRunGame(), 0);
    SAL::setInstance(&start.sal);
    GXStandInSetDrawingThreads(0);
    return std::move(stepping.shownFrames);
}

TEST(DrawingWorkersSampleDiscTest, TheExhibitsFramesDoNotDependOnTheNumberOfWorkers)
{
    DrawnFrames const drawn;
    std::filesystem::path const disc = ZK_SAMPLE_DISC;

    constexpr unsigned int kFrames = 200;
    std::vector<Picture> const serial = showFrames(disc, 0, kFrames);
    ASSERT_EQ(serial.size(), kFrames);
    Picture const& last = serial.back();
    ASSERT_NE(std::adjacent_find(last.begin(), last.end(), std::not_equal_to<>()), last.end())
        << "the exhibit is on screen";
    for (u32 const workers : {1u, 2u, 7u})
    {
        std::vector<Picture> const drawn = showFrames(disc, workers, kFrames);
        ASSERT_EQ(drawn.size(), kFrames);
        EXPECT_TRUE(drawn.back() == last) << workers << " workers";
    }
}
} // namespace
