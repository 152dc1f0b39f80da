// The transition camera's flight to another camera of its backdrop and its end message.
#include "game/camera/QXCameraTransitionController.h"

#include "core/message/ZKAMsg.h"
#include "core/message/ZKUMessage.h"
#include "entity/render/ZKCameraBase.h"
#include "game/app/GameAppTestSupport.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/camera/CameraTestSupport.h"
#include "game/camera/QXBackdropCameraManager.h"
#include "game/camera/QXCameraMgr.h"
#include "property/keys/ZKUPropKeys.h"
#include "support/RecordingErrorHandler.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The end messages heard, with the story state they name.
class StoryStates : public ZKUListener
{
public:
    explicit StoryStates(IZKUMessageHandler& bus) : ZKUListener(bus)
    {
        bus.subscribeToMessage(ZKAMsg::GoToStoryState, this);
    }
    void processMessage(ZKUMessage const& message) override
    {
        // The cast is unchecked and rests on the constructor subscribing to this one message type,
        // which carries a property map. Another subscription here would need a check of the type
        // first.
        ZKURefCountedPtr<IZKPropertyMap> const map = static_cast<ZKPropertyMapMessage const&>(message).getVal();
        states.push_back(map->getString(kNameToken, ZKString::kEmpty).c_str());
    }
    std::vector<std::string> states;
};

class QXCameraTransitionTest : public GameAppBusTest
{
protected:
    // The two cameras differ by 8 along x and by 0.4 rad in field of view, and look the same way.
    // Progress s can then be read straight off the flying camera as x = 8 s and a view of 0.5 +
    // 0.4 s.
    QXCameraTransitionTest()
    {
        mFlying.setView(ZKUVector3(0, 0, 0), ZKUVector3(0, 0, 1), ZKUVector3(0, 1, 0), false);
        mFlying.setProj(0.1f, 100.0f, 1.0f, 0.5f, 0.0f, 0.0f, false);
        auto* const target = new ZKCameraBase();
        target->setView(ZKUVector3(8, 0, 0), ZKUVector3(8, 0, 1), ZKUVector3(0, 1, 0), false);
        target->setProj(0.1f, 100.0f, 1.0f, 0.9f, 0.0f, 0.0f, false);
        mSet.addCamera(ZKString("Goal"), target);
        // Thirtieths of a second make the two-second flight 60 updates long.
        mTime.delta = 1.0f / 30.0f;
    }

    // Builds a controller that flies mFlying to the named camera of mSet in two seconds. The name
    // need not exist in the set, which one case below uses.
    std::unique_ptr<QXCameraTransitionController> make(char const* target)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(kTransitionCameraToken, ZKStringToken(target), kAllocBucketGeneral);
        map->setProperty(kTransitionTimeToken, 2.0f, kAllocBucketGeneral);
        // This map is the content of the end message; StoryStates records its name, so
        // "AfterFlight" in the record proves that the message came from this description.
        ZKURefCountedPtr<IZKPropertyMap> const ended = newMap();
        ended->setProperty(kNameToken, ZKString("AfterFlight"), kAllocBucketGeneral);
        map->setProperty(kTransitionEndedMessageToken, ended, kAllocBucketGeneral);
        return std::make_unique<QXCameraTransitionController>(mFlying, *map, mSet, mTime, mBus, mErrors, 7);
    }

    // Goes over the bus, so a StartForwarder must be alive for the controller to hear it.
    void start() { mBus.dispatchMessage(ZKUMessage(ZKAMsg::StartCameraTransition)); }

    // The order of these members matters: the camera manager takes mTime and the camera set takes
    // the manager, and members are built in the order of their declaration.
    SetDeltaTimekeeper mTime;
    QXCameraMgr mCameras{mTime};
    QXBackdropCameraManager mSet{mBus, mCameras};
    ZKCameraBase mFlying;
    RecordingErrorHandler mErrors;
    StoryStates mStates{mBus};
};

// Forwards the start message to the controller, as the transition camera does.
class StartForwarder : public ZKUListener
{
public:
    // Keeps a reference to the controller, which must therefore outlive it. The tests declare the
    // forwarder after the controller, so it is destroyed first.
    StartForwarder(IZKUMessageHandler& bus, IZKCameraController& controller) : ZKUListener(bus), mController(controller)
    {
        bus.subscribeToMessage(ZKAMsg::StartCameraTransition, this);
    }
    void processMessage(ZKUMessage const& message) override { mController.processMessage(message); }

private:
    IZKCameraController& mController;
};
} // namespace

TEST_F(QXCameraTransitionTest, TwoSecondsAtThirtyFramesAreAQuarterWayAtOneSecondAndEndOnceAtTwo)
{
    std::unique_ptr<QXCameraTransitionController> const transition = make("Goal");
    StartForwarder const forwarder(mBus, *transition);
    // Activation arms the controller and the start message sets it off; a start without activation
    // leads to no flight, as the next test checks.
    transition->activateController();
    start();
    for (int frame = 1; frame <= 30; ++frame)
        transition->update();
    // Progress in the first half grows with the square of the time share: (30 / 60)^2 = 0.25,
    // hence x = 2.
    EXPECT_NEAR(mFlying.getPosition().x, 2.0f, 1e-3f) << "s = 0.25 of 8";
    // The view follows the same progress: 0.5 + 0.25 * 0.4 = 0.6.
    EXPECT_NEAR(mFlying.getFOVY(), 0.6f, 1e-4f);
    // Frames 31 to 59 stop one short of the end, so that the message can be pinned to the 60th
    // update.
    for (int frame = 31; frame < 60; ++frame)
        transition->update();
    EXPECT_TRUE(mStates.states.empty());
    transition->update();
    EXPECT_EQ(mStates.states, std::vector<std::string>{"AfterFlight"});
    EXPECT_EQ(transition->getState(), QXCameraTransitionController::kFinished);
    // A finished flight must stay silent; ten more updates would show an end message sent on each
    // of them.
    for (int frame = 0; frame < 10; ++frame)
        transition->update();
    EXPECT_EQ(mStates.states.size(), 1u);

    // Activated and started again, it flies anew from where it stands and ends once more.
    ZKUVector3 const stood = mFlying.getPosition();
    transition->activateController();
    start();
    transition->update();
    // One frame of 60 covers (1 / 60)^2 = 1 / 3600 of what is left, measured from where the camera
    // stood and not from the origin of the first flight.
    EXPECT_NEAR(mFlying.getPosition().x, stood.x + (8.0f - stood.x) / 3600.0f, 1e-4f);
    // Starts at 1 because one update has been made above; the 59 here complete the second flight.
    for (int frame = 1; frame < 60; ++frame)
        transition->update();
    EXPECT_EQ(mStates.states.size(), 2u);
    EXPECT_TRUE(mErrors.reports.empty());
}

TEST_F(QXCameraTransitionTest, UnstartedOrWithoutItsTargetItNeverMovesOrSends)
{
    struct
    {
        char const* target;
        bool activate;
        // Error reports expected over the whole case, so a missing target must be reported once
        // and not on each update.
        std::size_t reports;
    } const cases[] = {{"Goal", false, 0}, {"Goal", true, 0}, {"Nowhere", true, 1}};
    for (auto const& c : cases)
    {
        SCOPED_TRACE(std::string(c.target) + (c.activate ? " activated" : ""));
        // The error record is shared by the cases and would otherwise add up; the story states are
        // not cleared, as they must stay empty throughout.
        mErrors.reports.clear();
        std::unique_ptr<QXCameraTransitionController> const transition = make(c.target);
        StartForwarder const forwarder(mBus, *transition);
        if (c.activate)
        {
            transition->activateController();
        }
        else
        {
            start();
        }
        // 90 frames are three seconds, longer than the flight, so one that had wrongly begun would
        // have ended and sent its message by now.
        for (int frame = 0; frame < 90; ++frame)
            transition->update();
        // With its target found and no start heard, the controller still waits. This case gets no
        // start message, since that would rightly set it flying.
        if (c.activate && c.reports == 0)
            EXPECT_EQ(transition->getState(), QXCameraTransitionController::kArmed);
        else
        {
            // The two remaining cases are given a start after all that time: neither the
            // controller that was not activated nor the one without a target may react.
            start();
            transition->update();
        }
        EXPECT_EQ(mFlying.getPosition(), ZKUVector3(0, 0, 0));
        EXPECT_TRUE(mStates.states.empty());
        EXPECT_EQ(mErrors.reports.size(), c.reports);
    }
}
