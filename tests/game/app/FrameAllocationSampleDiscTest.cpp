// The real game loop on the program's services over the baked sample disc: once the intro has
// ended and the exhibit's first frames have been drawn, drawing a frame takes nothing from the
// memory manager or the host heap.
#include "core/memory/IZKMemoryManager.h"
#include "core/memory/MemAllocatorWii.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/IZKUpdateable.h"
#include "core/message/ZKUListener.h"
#include "core/message/ZKUpdateablesSet.h"
#include "game/app/SlotZeroChoice.h"
#include "game/app/QXGame.h"
#include "core/message/ZKAMsg.h"
#include "game/app/QXFrameSkipper.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "render/ZKRRenderer.h"
#include "render/particle/ZKRParticleManager.h"
#include "support/HostAllocations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <sstream>

namespace
{
MemAllocatorWii const& consoleAllocator()
{
    return *static_cast<MemAllocatorWii*>(IZKMemoryManager::getInstance()->getMemoryAllocator());
}

// Blocks taken so far from the host heap and the memory manager's unit heaps.
struct BlocksTaken
{
    unsigned long host = 0;
    unsigned long unit = 0;

    static BlocksTaken now()
    {
        BlocksTaken taken{hostAllocations(), 0};
        for (int heap = 0; heap < ZKUnitHeapWii::kNumUnitHeaps; ++heap)
        {
            taken.unit += consoleAllocator().getUnitHeaps().getUnitHeap(heap).allocationCount;
        }
        return taken;
    }
};

// What one frame's drawing took: blocks, and the expanded heaps whose free space went below what
// they had when the drawing began (an allocation, even one given back at once, lowers it).
struct DrawingTaken
{
    unsigned long host = 0;
    unsigned long unit = 0;
    unsigned int heapsLowered = 0;
    // A particle system besides the pond's bubbles (the animal's hearts) was alive while the frame
    // drew.
    bool particles = false;

    unsigned long total() const { return host + unit + heapsLowered; }
};

// Notes what each frame's drawing takes, from the rendering system's step (whose renderer updates
// this first) to the next turn of the console's pump, and ends the game loop a set number of frames
// after the window it watches has begun. Nothing it notes allocates. Its clock moves a capped
// frame's time at each turn of the pump and less than that within a frame, so that a frame slowed
// by a busy machine skips no frame of an animated texture.
class DrawingWatcher : public SampleDiscServices::PumpingSAL, public ZKUListener
{
public:
    static constexpr unsigned int kMaxFrames = 600;

    // The window begins warmUpFrames frames after the first frame after the exhibit's setting has
    // loaded, and lasts frames frames.
    DrawingWatcher(IZKUMessageHandler& bus, ZKRParticleManager const& particles, unsigned int warmUpFrames,
                   unsigned int frames)
        : ZKUListener(1, bus), mParticles(particles), mDrawingStart(*this), mWarmUpFrames(warmUpFrames),
          mFrames(frames)
    {
        bus.subscribeToMessage(ZKAMsg::SettingFullyLoaded, this);
    }

    unsigned int getCurrentTime() const override
    {
        unsigned int const sinceTurn = SALWii::getCurrentTime() - mTurnTime;
        return mClock + std::min(sinceTurn, QXGame::kFrameRateCap - 1);
    }

    // Updated by the renderer as the rendering system's step begins.
    IZKUpdateable& getDrawingStart() { return mDrawingStart; }

    void drawingBegins()
    {
        mAtDrawing = BlocksTaken::now();
        IZKMemoryManager::getInstance()->resetPeakMemory();
        for (int heap = 0; heap < MemAllocatorWii::kNumHeaps; ++heap)
        {
            mFreeAtDrawing[heap] = consoleAllocator().getHeap(heap).getFreeMemory();
        }
        mDrawn = true;
    }

    // The frame mFrame has ended.
    bool update() override
    {
        noteDrawing();
        mClock += QXGame::kFrameRateCap;
        mTurnTime = SALWii::getCurrentTime();
        if (mFirstExhibitFrame == 0 && mExhibitLoaded)
        {
            mFirstExhibitFrame = mFrame + 1;
        }
        if (mWindowStart == 0 && mFirstExhibitFrame > 0 && mFrame + 1 >= mFirstExhibitFrame + mWarmUpFrames)
        {
            mWindowStart = mFrame + 1;
        }
        if (mFrame + 1 >= kMaxFrames || (mWindowStart > 0 && mFrame + 1 >= mWindowStart + mFrames))
        {
            return false;
        }
        ++mFrame;
        return PumpingSAL::update();
    }

    void processMessage(ZKUMessage const&) override { mExhibitLoaded = true; }

    // 0 until the window has begun.
    unsigned int getWindowStart() const { return mWindowStart; }
    unsigned int getFirstExhibitFrame() const { return mFirstExhibitFrame; }
    unsigned int getLastFrame() const { return mFrame; }
    DrawingTaken const& taken(unsigned int frame) const { return mTaken[frame]; }

private:
    struct DrawingStart : IZKUpdateable
    {
        explicit DrawingStart(DrawingWatcher& watcher) : watcher(watcher) {}
        void update() override { watcher.drawingBegins(); }
        DrawingWatcher& watcher;
    };

    void noteDrawing()
    {
        if (!mDrawn)
        {
            return;
        }
        mDrawn = false;
        BlocksTaken const now = BlocksTaken::now();
        DrawingTaken& taken = mTaken[mFrame];
        taken.host = now.host - mAtDrawing.host;
        taken.unit = now.unit - mAtDrawing.unit;
        for (int heap = 0; heap < MemAllocatorWii::kNumHeaps; ++heap)
        {
            taken.heapsLowered += consoleAllocator().getHeap(heap).lowestFree < mFreeAtDrawing[heap] ? 1 : 0;
        }
        // The pond's bubbles, the tree's leaves and the tapir's wading splash (idle on dry ground)
        // are there throughout; any other system is a new one.
        taken.particles = mParticles.getSystems().size() > 3;
    }

    ZKRParticleManager const& mParticles;
    DrawingStart mDrawingStart;
    unsigned int const mWarmUpFrames;
    unsigned int const mFrames;
    unsigned int mFrame = 0;
    unsigned int mClock = SALWii::getCurrentTime();
    unsigned int mTurnTime = SALWii::getCurrentTime();
    bool mExhibitLoaded = false;
    unsigned int mFirstExhibitFrame = 0;
    unsigned int mWindowStart = 0;
    bool mDrawn = false;
    BlocksTaken mAtDrawing;
    std::array<int, MemAllocatorWii::kNumHeaps> mFreeAtDrawing{};
    std::array<DrawingTaken, kMaxFrames> mTaken{};
};

// The frame renderer skips the frames right after the exhibit's setting is activated; the exhibit's
// first frame drawn makes the device meshes and the first frame's lists, the second the shadow
// pass's; the window starts after them. In it the pond's bubbles lose their first particles and the
// animal's first hearts are born and drawn.
TEST(FrameAllocationSampleDiscTest, DrawingTheExhibitAllocatesNothing)
{
    constexpr unsigned int kWarmUpFrames = QXFrameSkipper::kFramesSkippedAfterActivation + 2;
    constexpr unsigned int kFrames = 100;

    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    // The main menu's choice of slot 0 has the screens ask for the exhibit.
    SlotZeroChooser const chooser(services.getMessageHandler());
    ASSERT_NE(services.getRenderer(), nullptr);
    DrawingWatcher watcher(services.getMessageHandler(), services.getRenderer()->getParticleManager(), kWarmUpFrames,
                           kFrames);
    ZKUpdateablesSet& rendererUpdates = services.getRenderer()->getUpdateables();
    rendererUpdates.addUpdateable(watcher.getDrawingStart());
    SAL::setInstance(&watcher);
    ASSERT_EQ(services.createAndRunGame(), 0);
    SAL::setInstance(&start.sal);
    rendererUpdates.removeUpdateable(watcher.getDrawingStart());

    unsigned int const first = watcher.getWindowStart();
    ASSERT_GT(first, 0u) << "the exhibit was drawn within " << DrawingWatcher::kMaxFrames << " frames";
    ASSERT_EQ(watcher.getLastFrame(), first + kFrames - 1);
    std::ostringstream taken;
    unsigned long total = 0;
    unsigned int newSystems = 0;
    for (unsigned int frame = first; frame <= watcher.getLastFrame(); ++frame)
    {
        DrawingTaken const& t = watcher.taken(frame);
        newSystems += t.particles && !watcher.taken(frame - 1).particles ? 1 : 0;
        total += t.total();
        if (t.total() > 0)
        {
            taken << " frame " << frame << ": " << t.host << " host, " << t.unit << " unit-heap, "
                  << t.heapsLowered << " heaps lowered;";
        }
    }
    EXPECT_GE(newSystems, 1u) << "the window sees the first frames of a new hearts system";
    EXPECT_EQ(total, 0u) << "the exhibit's first frame was " << watcher.getFirstExhibitFrame() << "; taken in"
                         << taken.str();
}
} // namespace
