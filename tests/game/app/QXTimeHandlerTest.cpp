#include "game/app/QXTimeHandler.h"
#include "core/math/IZKTimeProvider.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUMsg.h"
#include "game/app/GameAppTestSupport.h"
#include "game/app/QXFrameSkipper.h"
#include "game/app/render/IQXAppRenderer.h"

#include <gtest/gtest.h>

namespace
{
struct HandlerClock : IZKTimeProvider
{
    unsigned int getCurrentTime() const override { return now; }
    unsigned int now = 1000;
};

class QXTimeHandlerTest : public GameAppBusTest
{
protected:
    void send(unsigned int type) { mBus.dispatchMessage(ZKUMessage(type)); }
    // One 20 ms frame.
    void frame(QXTimeHandler& time)
    {
        mClock.now += 20;
        time.update();
    }

    HandlerClock mClock;
};

TEST_F(QXTimeHandlerTest, PausesNestAndSurplusUnpausesAreIgnored)
{
    struct Case
    {
        std::vector<unsigned int> messages;
        bool paused;
    };
    unsigned int const pause = ZKUMsg::Pause;
    unsigned int const unpause = ZKUMsg::UnPause;
    unsigned int const toggle = ZKUMsg::TogglePause;
    Case const cases[] = {
        {{pause, pause, unpause}, true},
        {{pause, pause, unpause, unpause}, false},
        {{pause, pause, unpause, unpause, unpause}, false},
        {{unpause, unpause, pause}, true},
        {{toggle}, true},
        {{toggle, toggle}, false},
        // Under two nested pauses the toggle sends one UnPause, which leaves the clock stopped.
        {{pause, pause, toggle}, true},
    };
    for (Case const& c : cases)
    {
        QXTimeHandler time(mBus, mClock, mClock.now);
        for (unsigned int type : c.messages)
            send(type);
        EXPECT_EQ(time.isPaused(), c.paused) << c.messages.size();
    }
}

TEST_F(QXTimeHandlerTest, GameTimeFreezesWhilePausedAndDoesNotJumpAfter)
{
    QXTimeHandler time(mBus, mClock, mClock.now);
    frame(time);
    float const before = time.getTimeSinceStartup();
    EXPECT_FLOAT_EQ(time.getFrameDeltaInSeconds(), 0.02f);

    send(ZKUMsg::Pause);
    EXPECT_EQ(time.getFrameDeltaInSeconds(), ZKUTimekeeper::skPausedDelta);
    for (int i = 0; i < 50; ++i)
        frame(time);
    EXPECT_FLOAT_EQ(time.getTimeSinceStartup(), before);
    EXPECT_EQ(time.getFrameDeltaInSeconds(), 0.0f);

    send(ZKUMsg::UnPause);
    frame(time);
    EXPECT_FLOAT_EQ(time.getFrameDeltaInSeconds(), 0.02f);
    EXPECT_FLOAT_EQ(time.getTimeSinceStartup(), before + 0.02f);
}

TEST_F(QXTimeHandlerTest, TheClockWrapDoesNotStopTime)
{
    mClock.now = 0xFFFFFFF0u;
    QXTimeHandler time(mBus, mClock, mClock.now);
    mClock.now += 32; // wraps
    time.update();
    EXPECT_FLOAT_EQ(time.getFrameDeltaInSeconds(), 0.032f);
}

struct SkipRecorder : IQXAppRenderer
{
    void drawApp(bool, ZKRLightContext*, IQXUIManager*, IZKRShadowManager*, IZKExternalMenu*,
                 ZKIdentifier const&, IZKWater*, bool, bool) override
    {
    }
    int getCurrentFrameID() const override { return 0; }
    void skipFrames(unsigned int count) override { requests.push_back(count); }
    std::vector<unsigned int> requests;
};

TEST_F(QXTimeHandlerTest, EverySettingActivationSkipsTwoFrames)
{
    SkipRecorder renderer;
    {
        QXFrameSkipper skipper(mBus, renderer);
        send(ZKAMsg::SettingActivated);
        send(ZKAMsg::SettingDeactivated);
        send(ZKAMsg::SettingActivated);
    }
    send(ZKAMsg::SettingActivated); // the skipper is gone
    EXPECT_EQ(renderer.requests, (std::vector<unsigned int>{2, 2}));
}
} // namespace
