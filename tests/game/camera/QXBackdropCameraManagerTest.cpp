// A backdrop's camera set with the camera manager, and the camera switcher over the current
// setting's set.
#include "game/camera/QXBackdropCameraManager.h"

#include "core/message/ZKAMsg.h"
#include "core/message/ZKUBoolMessage.h"
#include "entity/SettingFakes.h"
#include "entity/render/ZKCameraBase.h"
#include "game/app/GameAppTestSupport.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/camera/CameraTestSupport.h"
#include "game/camera/QXCameraFirstPerson.h"
#include "game/camera/QXCameraMgr.h"
#include "game/camera/QXCameraSwitcher.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyLists.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "render/ZKRMsg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A camera that counts its view resets.
class ResetCountingCamera : public ZKCameraBase
{
public:
    // The aspect is the one projection value that differs between these cameras, so it alone can
    // decide which default matches best.
    explicit ResetCountingCamera(float aspect) { setProj(0.1f, 100.0f, aspect, 0.8f, 0.0f, 0.0f, false); }
    void resetToCurrentView() override { ++resets; }
    int resets = 0;
};

// The hide lists of every "ToggleHiddenMeshes".
class HiddenMeshRequests : public ZKUListener
{
public:
    // Subscribes at once, so an instance records the requests dispatched from its construction on.
    // A test has to create it before it activates a camera.
    explicit HiddenMeshRequests(IZKUMessageHandler& bus) : ZKUListener(bus)
    {
        bus.subscribeToMessage(ZKRMsg::ToggleHiddenMeshes, this);
    }
    void processMessage(ZKUMessage const& message) override
    {
        // The cast is unchecked. It holds because this listener subscribes to ToggleHiddenMeshes
        // alone; a second message type would need a check of the type first.
        IZKPropertyMap const& map = *static_cast<ZKPropertyMapMessage const&>(message).getVal();
        EXPECT_EQ(map.getInt(kIntValueToken), 0);
        ZKPropertyIntList const& types = map.getPropertyConst<ZKPropertyIntList>(kIntListValueToken);
        // Copies the types in their order, so the record doesn't depend on the message's map after
        // dispatch.
        lists.emplace_back(types.begin(), types.end());
    }
    std::vector<std::vector<int>> lists;
};

class QXBackdropCameraManagerTest : public GameAppBusTest
{
protected:
    QXBackdropCameraManagerTest() { mSet.setBackdropMain(true); }

    // The camera is handed to the set and no test deletes it. The returned pointer serves to
    // compare identities and read the reset count.
    ResetCountingCamera* add(char const* name, float aspect)
    {
        auto* const camera = new ResetCountingCamera(aspect);
        mSet.addCamera(ZKString(name), camera);
        return camera;
    }

    // The order of these three matters: the camera manager is built on the timekeeper and the set
    // on the camera manager, and they are destroyed in reverse.
    SetDeltaTimekeeper mTime;
    QXCameraMgr mCameras{mTime};
    QXBackdropCameraManager mSet{mBus, mCameras};
};
} // namespace

TEST_F(QXBackdropCameraManagerTest, TheDefaultCameraIsTheOneWhoseAspectIsNearest)
{
    add("Wide", 1.777f);
    add("Narrow", 1.333f);
    // An ID without a camera may stand in the list; the search has to pass over it.
    mSet.addDefaultCameraID(ZKString("Missing"));
    mSet.addDefaultCameraID(ZKString("Wide"));
    mSet.addDefaultCameraID(ZKString("Narrow"));
    // 1.5 is 0.167 away from Narrow's 1.333 and 0.277 away from Wide's 1.777, so Narrow wins
    // although it was added last.
    mSet.findBestMatchingDefaultCamera(1.5f);
    EXPECT_STREQ(mSet.getDefaultCameraID().c_str(), "Narrow");
    // Now Wide is 0.023 away and Narrow 0.467. The earlier choice doesn't stick: each call picks
    // again from the whole list.
    mSet.findBestMatchingDefaultCamera(1.8f);
    EXPECT_STREQ(mSet.getDefaultCameraID().c_str(), "Wide");
}

TEST_F(QXBackdropCameraManagerTest, ActivatingAnnouncesTheHideListResetsTheViewAndMakesTheCameraCurrent)
{
    HiddenMeshRequests hidden(mBus);
    ResetCountingCamera* const stage = add("Stage", 1.333f);
    // Added as 5 and then 2, so that the expected {5, 2} shows the list is sent in the order of
    // adding, not sorted.
    stage->addHideType(5);
    stage->addHideType(2);
    // The three 2s are full edge lengths, which is why half extents of 1 are expected below.
    stage->setShadowFocusBox(ZKRAABox(ZKUVector3(), 2, 2, 2));
    ResetCountingCamera* const other = add("Other", 1.333f);
    mSet.setDefaultCameraID(ZKString("Stage"));

    mSet.switchToDefaultCamera(false);
    EXPECT_EQ(hidden.lists, (std::vector<std::vector<int>>{{5, 2}}));
    EXPECT_EQ(stage->resets, 1);
    EXPECT_EQ(mCameras.getCurrentCamera(), stage);
    EXPECT_EQ(mCameras.getCurrentCameraShadowBox().getHalfExtents(), ZKUVector3(1, 1, 1));
    ASSERT_EQ(mCameras.getNumCameras(), 1u);

    // Active already: nothing unless forced.
    mSet.switchToDefaultCamera(false);
    // Still 1 from the first activation: the unforced call returned without resetting the view.
    EXPECT_EQ(stage->resets, 1);
    mSet.switchToDefaultCamera(true);
    EXPECT_EQ(stage->resets, 2);
    EXPECT_EQ(mCameras.getNumCameras(), 1u) << "deactivated before it was activated again";

    // Another camera takes over; the list holds only the active one.
    mSet.setActiveCamera(ZKString("Other"), false);
    EXPECT_EQ(mCameras.getCurrentCamera(), other);
    ASSERT_EQ(mCameras.getNumCameras(), 1u);
    EXPECT_EQ(mCameras.getCamera(0), other);
    // An unknown name changes nothing, so the camera that was active stays active.
    mSet.setActiveCamera(ZKString("Nobody"), false);
    EXPECT_EQ(mSet.getActiveCamera(), other);
}

TEST_F(QXBackdropCameraManagerTest, ACameraOfATakenNameReplacesTheOldOneEvenWhileActive)
{
    add("Stage", 1.333f);
    mSet.setActiveCamera(ZKString("Stage"), false);
    // The name is taken by the active camera. The set has to hand activity over to the new one, or
    // it and the camera manager would keep pointing at the replaced camera.
    ResetCountingCamera* const second = add("Stage", 1.5f);
    EXPECT_EQ(mSet.findCamera(ZKString("Stage")), second);
    EXPECT_EQ(mSet.getActiveCamera(), second);
    EXPECT_EQ(mCameras.getCurrentCamera(), second);
    // A count of 2 would mean that the replaced camera was still listed.
    ASSERT_EQ(mCameras.getNumCameras(), 1u);
    EXPECT_EQ(mCameras.getCamera(0), second);
}

TEST_F(QXBackdropCameraManagerTest, ASpecialCameraIsFoundByTypeInNameOrder)
{
    add("A", 1.333f);
    auto* const free = new QXCameraFirstPerson(mBus);
    mSet.addCamera(ZKString("Free"), free);
    // Starts as true so that the false expected below proves getCameraID wrote the flag.
    bool found = true;
    EXPECT_STREQ(mSet.getCameraID(found, 4).c_str(), "undefinedCamera");
    EXPECT_FALSE(found);
    EXPECT_FALSE(mSet.switchToSpecialCamera(4));
    // The first-person camera answers to type 1. "A" comes earlier by name but is passed over
    // because its type differs.
    EXPECT_TRUE(mSet.switchToSpecialCamera(1));
    EXPECT_EQ(mSet.getActiveCamera(), free);
    mSet.initMainCameraReflection();
    EXPECT_TRUE(mSet.isActiveCameraMain());
}

TEST_F(QXBackdropCameraManagerTest, TheSwitcherMovesTheSettingsSetBetweenDefaultAndDebugCameras)
{
    add("Stage", 1.333f);
    add("Other", 1.333f);
    auto* const free = new QXCameraFirstPerson(mBus);
    mSet.addCamera(ZKString("Free"), free);
    mSet.setDefaultCameraID(ZKString("Stage"));
    mSet.setDebugCameraID(ZKString("Free"));
    FakeSetting setting;
    setting.cameras = &mSet;
    FakeSettingManager settings;
    QXCameraSwitcher switcher(mBus, mCameras, settings);
    EXPECT_TRUE(switcher.shouldSwitchToCamera(1)) << "no current camera";

    // Without a setting nothing is switched.
    mBus.dispatchMessage(ZKUBoolMessage(QXMessageTypes::SetDebugGameState, true));
    EXPECT_TRUE(switcher.inDebugMode());
    // The debug flag is kept even though there was no set to switch, so the two can differ until a
    // setting exists.
    EXPECT_EQ(mSet.getActiveCamera(), nullptr);

    settings.setting = &setting;
    // The same value as before is sent again and now takes effect, so the switcher must not ignore
    // a message just because its mode is unchanged.
    mBus.dispatchMessage(ZKUBoolMessage(QXMessageTypes::SetDebugGameState, true));
    EXPECT_EQ(mCameras.getCurrentCamera(), free);
    // The current camera is already of type 1, so there is nothing to switch to.
    EXPECT_FALSE(switcher.shouldSwitchToCamera(1));

    mBus.dispatchMessage(ZKUBoolMessage(QXMessageTypes::SetDebugGameState, false));
    EXPECT_EQ(mSet.getActiveCamera(), mSet.findCamera(ZKString("Stage")));

    // An unknown name keeps the default and still switches to it; a known one becomes the default.
    mSet.setActiveCamera(ZKString("Other"), false);
    ZKPropertyMapMessage unknown(ZKAMsg::SwitchCamera, nullptr);
    unknown.getVal()->setProperty(kCameraNameToken, ZKString("Nobody"), kAllocBucketGeneral);
    mBus.dispatchMessage(unknown);
    EXPECT_STREQ(mSet.getDefaultCameraID().c_str(), "Stage");
    EXPECT_EQ(mSet.getActiveCamera(), mSet.findCamera(ZKString("Stage")));
    ZKPropertyMapMessage known(ZKAMsg::SwitchCamera, nullptr);
    known.getVal()->setProperty(kCameraNameToken, ZKString("Other"), kAllocBucketGeneral);
    mBus.dispatchMessage(known);
    EXPECT_EQ(mSet.getActiveCamera(), mSet.findCamera(ZKString("Other")));
}
