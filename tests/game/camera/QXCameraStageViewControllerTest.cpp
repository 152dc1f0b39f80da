// The stage-view camera's controller: its states and their messages, the opening flight, the
// alternate cameras, the rotation indicator, and the pointer handlers bound to it.
#include "core/memory/ZKMemoryOperators.h"
#include "game/camera/QXCameraStageViewController.h"

#include "core/message/ZKAMsg.h"
#include "core/message/ZKUIntMessage.h"
#include "core/message/ZKUMessage.h"
#include "core/message/ZKUMsg.h"
#include "core/platform/IALButton.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/camera/QXCameraDescriptionBase.h"
#include "game/camera/QXCameraStageView.h"
#include "game/camera/QXCameraStageViewPanner.h"
#include "game/camera/QXCameraStageViewZoomer.h"
#include "game/camera/StageViewTestSupport.h"
#include "entity/EntityFakes.h"
#include "entity/ZKEntity.h"
#include "input/ZKAInputState.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "support/HostAllocations.h"
#include "ui/message/ZKUIMessageVals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace
{
// The tool-well panel's actions heard, by name.
class QXCameraStageViewControllerTestPanel : public ZKUListener
{
public:
    explicit QXCameraStageViewControllerTestPanel(IZKUMessageHandler& bus) : ZKUListener(bus)
    {
        bus.subscribeToMessage(ZKUIMessageVals::ForceGUIAction, this);
    }
    // The cast is unchecked and relies on ForceGUIAction messages carrying a property map.
    // Subscribing this listener to a message of another class would need a check of the type
    // first.
    void processMessage(ZKUMessage const& message) override
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = static_cast<ZKPropertyMapMessage const&>(message).getVal();
        actions.emplace_back(map->getString(kGUIActionToForceToken, ZKString::kEmpty).c_str());
    }
    // std::count compares each std::string with the C string by content, so an action matches only
    // by its whole name.
    long count(char const* action) const { return std::count(actions.begin(), actions.end(), action); }

    // Kept in order of arrival, since the menu test compares the complete sequence and not just
    // the counts.
    std::vector<std::string> actions;
};

class QXCameraStageViewControllerTest : public StageViewTest
{
protected:
    QXCameraStageViewControllerTest() { mSet.setBackdropMain(true); }

    // A description of a stage view at (0, 12, -24) looking at the origin, with a zoom boundary
    // about the pivot at the origin.
    ZKURefCountedPtr<IZKPropertyMap> stageMap(ZKUVector3 const& position = ZKUVector3(0, 12, -24)) const
    {
        ZKURefCountedPtr<IZKPropertyMap> map = describe();
        map->setProperty(kPositionToken, position, kAllocBucketGeneral);
        map->setProperty(kLookAtPositionToken, ZKUVector3(0, 0, 0), kAllocBucketGeneral);
        map->setProperty(kAspectRatioToken, 4.0f / 3.0f, kAllocBucketGeneral);
        // The description takes the angle in degrees while the camera reports radians, so 0.8 is
        // divided by the size of a degree and comes back as 0.8 from getFOVY.
        map->setProperty(kFOVYToken, 0.8f / kStageViewDegree, kAllocBucketGeneral);
        ZKURefCountedPtr<IZKPropertyMap> zoom = newMap();
        for (ZKPropertyKey const* size : {&kLengthToken, &kWidthToken, &kHeightToken})
            zoom->setProperty(*size, 80.0f, kAllocBucketGeneral);
        zoom->setProperty(kUseGroundPlaneToken, true, kAllocBucketGeneral);
        // The default position is sqrt(12² + 24²), about 26.8, from the pivot, so it starts
        // between the minimum of 8 and the maximum of 40.
        zoom->setProperty(kMinimumDistanceForZoomToken, 8.0f, kAllocBucketGeneral);
        zoom->setProperty(kMaximumDistanceForZoomToken, 40.0f, kAllocBucketGeneral);
        map->setProperty(kZoomToggleToken, zoom, kAllocBucketGeneral);
        return map;
    }

    // A stage view of the map added to the set under the name; its controller.
    QXCameraStageViewController& add(char const* name, IZKPropertyMap const& map)
    {
        QXCameraDescriptionBase const description(map, mFinder, mErrors);
        auto* const camera = new QXCameraStageView(description, mBus);
        // The controller needs a finished camera, so the camera is made first and linked back
        // through setController. Neither is deleted here: the camera is given its controller and
        // the set is given the camera. The id is counted up before use, so the first is 1.
        auto* const controller = new QXCameraStageViewController(*camera, map, mFinder, mSet, mTime, mBus,
                                                                 ++mIds, mScreen, mErrors);
        camera->setController(controller);
        mSet.addCamera(ZKString(name), camera);
        return *controller;
    }
    // Makes the named camera the set's active and current one.
    void activate(char const* name)
    {
        // The name has to be set first, because the switch goes to whatever default the set has at
        // that moment.
        mSet.setDefaultCameraID(ZKString(name));
        mSet.switchToDefaultCamera(true);
    }
    // Each turn advances by the delta of mTime, 1/30 s unless a test changes it, so 16 frames are
    // about 0.53 s and 31 about 1.03 s.
    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
            mCameras.update();
    }
    void send(unsigned int type) { mBus.dispatchMessage(ZKUMessage(type)); }
    // The request carries the entity alone, without a player or a cycle direction.
    void startTracking(IZKEntity* entity = nullptr)
    {
        ZKURefCountedPtr<IZKPropertyMap> const request = newMap();
        request->setProperty(kEntityToken, entity, kAllocBucketGeneral);
        mBus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::StartAutoTracking, request));
    }

    // The set is built on mCameras and has to be declared after it, so that it is also destroyed
    // before it.
    QXCameraMgr mCameras{mTime};
    QXBackdropCameraManager mSet{mBus, mCameras};
    QXCameraStageViewControllerTestPanel mPanel{mBus};
    // Only the listed types are recorded. An empty list therefore says nothing about other
    // messages on the bus.
    HeardMessages mHeard{mBus,
                         {QXMessageTypes::CameraZoomedIn, QXMessageTypes::CameraZoomedOut, ZKAMsg::AutoTrackingEnded,
                          ZKAMsg::AutoTrackingStarted, ZKAMsg::ResetCameraController}};
    unsigned int mIds = 0;
};

// A behaviour component that knows the listed bones.
class QXCameraStageViewControllerTestBones : public FakeBehaviorComponent
{
public:
    // On a miss out is left as it was and false is returned.
    bool getBoneTransform(ZKStringToken const& name, ZKUTransform& out) const override
    {
        for (auto const& [bone, position] : bones)
        {
            if (name == ZKStringToken(bone.c_str()))
            {
                out.makeIdentity();
                out.setTranslation(position);
                return true;
            }
        }
        return false;
    }
    using FakeBehaviorComponent::getBoneTransform;
    std::vector<std::pair<std::string, ZKUVector3>> bones;
};

TEST_F(QXCameraStageViewControllerTest, TheZoomButtonTogglesTheZoomAndNamesOnlyTheZoomedStates)
{
    ZKURefCountedPtr<IZKPropertyMap> const map = stageMap();
    // An empty map is enough here: manual zoom is allowed by the presence of the key.
    map->setProperty(kManualZoomToken, newMap(), kAllocBucketGeneral);
    QXCameraStageViewController& stage = add("Stage", *map);
    activate("Stage");
    ZKCameraBase const& camera = *mSet.findCamera(ZKString("Stage"));
    ZKUCoord2D const centre{320, 240};

    // The state changes within the call, while the camera itself moves only as frames run.
    stage.autoZoom(centre);
    EXPECT_EQ(stage.getState(), QXCameraStageViewController::kZoomedIn);
    // 20 frames are about 0.67 s, by which time the automatic move has ended and is no longer
    // valid.
    frames(20);
    EXPECT_FALSE(stage.getAutoZoom().isValid());
    EXPECT_LT(camera.getFOVY(), 0.8f) << "zoomed in on what lies ahead";
    stage.zoom(1.0f);
    EXPECT_EQ(stage.getState(), QXCameraStageViewController::kManualZoom);
    frames(1);
    // From the manual state the button leads out and not in again, so three inputs give just two
    // messages.
    stage.autoZoom(centre);
    EXPECT_EQ(stage.getState(), QXCameraStageViewController::kZoomedOut);
    frames(20);
    EXPECT_NEAR(camera.getFOVY(), 0.8f, 1e-5f);
    EXPECT_EQ(mHeard.types,
              (std::vector<unsigned int>{QXMessageTypes::CameraZoomedIn, QXMessageTypes::CameraZoomedOut}))
        << "1 to 2 sends nothing, 2 to 0 the zoom-out";
}

TEST_F(QXCameraStageViewControllerTest, TrackingStartsOnlyWhereAllowedAndTheZoomButtonEndsIt)
{
    QXCameraStageViewControllerTestBones* const bones = new QXCameraStageViewControllerTestBones;
    bones->bones = {{"Head", ZKUVector3(0, 2, 0)}};
    ZKURefCountedPtr<IZKPropertyMap> const animalMap = newMap();
    // The ref-counted pointer takes hold of the component, and the raw pointer above serves only
    // to fill in its bones.
    animalMap->setProperty(kBehaviorComponentToken, ZKURefCountedPtr<IZKBehaviorComponent>(bones),
                           kAllocBucketGeneral);
    ZKURefCountedPtr<ZKEntity> const animal(new (kAllocBucketGeneral) ZKEntity(animalMap));

    QXCameraStageViewController& refusing = add("Stage", *stageMap());
    activate("Stage");
    startTracking(animal.get());
    EXPECT_EQ(refusing.getState(), QXCameraStageViewController::kZoomedOut) << "no \"AutoTracking\"";

    ZKURefCountedPtr<IZKPropertyMap> const map = stageMap();
    map->setProperty(kAutoTrackingToken, true, kAllocBucketGeneral);
    QXCameraStageViewController& stage = add("Tracker", *map);
    activate("Tracker");
    startTracking(animal.get());
    ASSERT_EQ(stage.getState(), QXCameraStageViewController::kTrackingStarted);
    // The list has not been cleared since the start, so this single entry also shows that the
    // refused request sent nothing.
    EXPECT_EQ(mHeard.types, std::vector<unsigned int>{ZKAMsg::AutoTrackingStarted});
    stage.autoZoom(ZKUCoord2D{320, 240});
    EXPECT_EQ(stage.getState(), QXCameraStageViewController::kTrackingStarted) << "ignored in the first 0.5 s";
    // 16 frames last 0.53 s. 15 would end right on the 0.5 s limit, where float rounding could
    // decide the outcome.
    frames(16);
    ASSERT_EQ(stage.getState(), QXCameraStageViewController::kTracking);
    mHeard.types.clear();
    stage.autoZoom(ZKUCoord2D{320, 240});
    EXPECT_EQ(stage.getState(), QXCameraStageViewController::kZoomedOut);
    // The end of tracking is announced before the zoom-out, and the comparison holds the
    // controller to that order.
    EXPECT_EQ(mHeard.types,
              (std::vector<unsigned int>{ZKAMsg::AutoTrackingEnded, QXMessageTypes::CameraZoomedOut}));
}

TEST_F(QXCameraStageViewControllerTest, MessagesCountOnlyForTheActiveCamera)
{
    ZKURefCountedPtr<IZKPropertyMap> const map = stageMap();
    map->setProperty(kAutoTrackingToken, true, kAllocBucketGeneral);
    // This camera has the tracking key, so its staying zoomed out after the first request can only
    // come from its not being active.
    QXCameraStageViewController& stage = add("Stage", *map);
    add("Other", *stageMap());
    activate("Other");
    // An entity with an empty map, without tracking points or bones, is enough for the tracking
    // state to begin.
    ZKURefCountedPtr<ZKEntity> const animal(new (kAllocBucketGeneral) ZKEntity(newMap()));
    startTracking(animal.get());
    EXPECT_EQ(stage.getState(), QXCameraStageViewController::kZoomedOut);
    EXPECT_TRUE(mHeard.types.empty());
    activate("Stage");
    startTracking(animal.get());
    EXPECT_EQ(stage.getState(), QXCameraStageViewController::kTrackingStarted);
}

TEST_F(QXCameraStageViewControllerTest, TheRotationIndicatorIsSentOnceAfterActivationAndThenOnlyOnChange)
{
    QXCameraStageViewController& stage = add("Stage", *stageMap());
    activate("Stage");
    frames(5);
    // Five frames send one action: the first state after activation is sent, and the unchanged
    // ones after it are not.
    EXPECT_EQ(mPanel.count("updateRotationIndicator"), 1);
    // The pointer at the right edge lights the right side of the indicator, fading in over 0.25 s.
    stage.defineCursorPosition(ZKUCoord2D{639, 240}, true);
    // The pointer is set once and stays in force over all ten frames. Seven frames make 0.233 s,
    // short of 0.25, so the eighth fills the indicator and the last two send nothing.
    frames(10);
    EXPECT_EQ(mPanel.count("updateRotationIndicator"), 1 + 8) << "8 frames of 1/30 s until it is full";
    EXPECT_EQ(stage.getRotationIndicator().current, ZKUVector2(0.0f, 1.0f));
}

TEST_F(QXCameraStageViewControllerTest, FramesTakeNoMemoryOnceActivated)
{
    QXCameraStageViewController& stage = add("Stage", *stageMap());
    activate("Stage");
    // The first frame is run before the count is taken, so whatever is allocated just once after
    // activation stays out of the comparison.
    frames(1);
    // The test's own record of the panel's actions would take memory.
    mBus.unsubscribeToMessage(ZKUIMessageVals::ForceGUIAction, &mPanel);
    unsigned long const before = hostAllocations();
    // Turning toward the right edge with the indicator lighting up and sent every frame.
    for (int frame = 0; frame < 40; ++frame)
    {
        stage.defineCursorPosition(ZKUCoord2D{639, 240}, true);
        frames(1);
    }
    // Without this check the test would also pass if the camera stood still and the frames had
    // nothing to do.
    EXPECT_LT(stage.getRotation().getYaw(), 0.0f) << "it turned";
    EXPECT_EQ(hostAllocations(), before);
}

TEST_F(QXCameraStageViewControllerTest, TheOpeningFlightPlaysOnceAndLetsTheToolsBeUsedOnce)
{
    // The start of the flight is a plain camera without a controller; only its placement is
    // needed.
    auto* const high = new ZKCameraBase();
    placeStageViewCamera(*high, ZKUVector3(0, 24, -36), ZKUVector3(0, 0, 0));
    mSet.addCamera(ZKString("High"), high);
    ZKURefCountedPtr<IZKPropertyMap> const map = stageMap();
    map->setProperty(kPreRollCameraToken, ZKStringToken("High"), kAllocBucketGeneral);
    map->setProperty(kPreRollTimeToken, 2.0f, kAllocBucketGeneral);
    QXCameraStageViewController& stage = add("Stage", *map);
    // With no time passing, activation cannot move the flight on, and the start position can be
    // compared exactly.
    mTime.delta = 0.0f;
    activate("Stage");
    ZKCameraBase const& camera = *mSet.findCamera(ZKString("Stage"));
    EXPECT_EQ(camera.getPosition(), ZKUVector3(0, 24, -36)) << "the flight starts at the high camera";
    EXPECT_FALSE(stage.isSuitableForMagicMoment());
    // Four frames of 0.25 s make 1 s of the 2 s flight, so x = 0.5 and e = 0.5 * 1.5 = 0.75. The
    // camera is then at y = 24 - 9 = 15 and z = -36 + 9 = -27.
    mTime.delta = 0.25f;
    frames(4);
    // e = x(2 - x) at x = 0.5: three quarters of the way.
    EXPECT_NEAR(camera.getPosition().y, 24.0f - 0.75f * 12.0f, 1e-4f);
    EXPECT_NEAR(camera.getPosition().z, -36.0f + 0.75f * 12.0f, 1e-4f);
    EXPECT_EQ(mPanel.count("AllowInventoryUsageAfterPreRoll"), 0);
    // The other four frames complete the 2 s. The camera has to be exactly at home, and the
    // permission for the tools is sent at this point and not before.
    frames(4);
    EXPECT_EQ(camera.getPosition(), ZKUVector3(0, 12, -24));
    EXPECT_EQ(mPanel.count("AllowInventoryUsageAfterPreRoll"), 1);
    EXPECT_TRUE(stage.isSuitableForMagicMoment());
    // Frames after the landing must not send the permission again.
    frames(4);
    EXPECT_EQ(mPanel.count("AllowInventoryUsageAfterPreRoll"), 1);
    // Activated again it stays at home and lets the tools be used at once.
    activate("High");
    // The flight is not repeated, but the permission is sent at each activation, which brings the
    // count to 2.
    activate("Stage");
    EXPECT_EQ(camera.getPosition(), ZKUVector3(0, 12, -24));
    EXPECT_EQ(mPanel.count("AllowInventoryUsageAfterPreRoll"), 2);
    EXPECT_TRUE(mHeard.types.empty()) << "no zoom without input";

    // A start camera the backdrop lacks: no flight, and the tools at once.
    ZKURefCountedPtr<IZKPropertyMap> const lacking = stageMap();
    // A camera name that cannot be found makes the flight invalid instead of failing: the view
    // starts at its own position and the count goes up to 3.
    lacking->setProperty(kPreRollCameraToken, ZKStringToken("Nowhere"), kAllocBucketGeneral);
    QXCameraStageViewController& plain = add("Plain", *lacking);
    activate("Plain");
    EXPECT_FALSE(plain.getPreRoll().isValid());
    EXPECT_EQ(mSet.findCamera(ZKString("Plain"))->getPosition(), ZKUVector3(0, 12, -24));
    EXPECT_EQ(mPanel.count("AllowInventoryUsageAfterPreRoll"), 3);
}

// The alternate-camera entries of a description: all six keys, or the entry is dropped.
ZKURefCountedPtr<IZKPropertyMap> QXCameraStageViewControllerTestEntry(IZKPropertyMap& entry, char const* camera)
{
    // The entry is filled in place and the result points to the same map, not to a copy. Callers
    // already hold a reference to it, so they may ignore the result, and the same icon position
    // goes into each entry.
    entry.setProperty(kUnicodeCameraNameToken, ZKUnicodeString(u"Side"), kAllocBucketGeneral);
    entry.setProperty(kCameraIdToken, ZKStringToken(camera), kAllocBucketGeneral);
    entry.setProperty(kPreCameraIdToken, ZKStringToken(camera), kAllocBucketGeneral);
    entry.setProperty(kCameraIconToken, ZKStringToken("Icon"), kAllocBucketGeneral);
    entry.setProperty(kIconPositionXToken, 20.0f, kAllocBucketGeneral);
    entry.setProperty(kIconPositionYToken, 80.0f, kAllocBucketGeneral);
    return ZKURefCountedPtr<IZKPropertyMap>(&entry);
}

TEST_F(QXCameraStageViewControllerTest, AlternateCamerasNeedAllTheirKeysAndASingleOneIsFlownToDirectly)
{
    // The target has to be in the set under this name, since the entries refer to it by id and the
    // switch below ends there.
    add("Side", *stageMap(ZKUVector3(-18, 9, -16)));
    ZKURefCountedPtr<IZKPropertyVector> const listed = newVector();
    ZKPropertyKey const* const keys[] = {&kUnicodeCameraNameToken, &kCameraIdToken,      &kPreCameraIdToken,
                                         &kCameraIconToken,        &kIconPositionXToken, &kIconPositionYToken};
    for (ZKPropertyKey const* missing : keys)
    {
        // Each pass needs a map of its own. With a shared one, the keys removed in earlier passes
        // would change entries already in the list.
        ZKURefCountedPtr<IZKPropertyMap> const entry = newMap();
        QXCameraStageViewControllerTestEntry(*entry, "Side");
        entry->removeProperty(*missing);
        append(*listed, entry);
    }
    ZKURefCountedPtr<IZKPropertyMap> const whole = newMap();
    append(*listed, QXCameraStageViewControllerTestEntry(*whole, "Side"));
    ZKURefCountedPtr<IZKPropertyMap> const engine = newMap();
    engine->setProperty(kAlternateCamerasToken, listed, kAllocBucketGeneral);
    ZKURefCountedPtr<IZKPropertyMap> const map = stageMap();
    map->setProperty(kAlternateCameraEngineToken, engine, kAllocBucketGeneral);
    QXCameraStageViewController& stage = add("Stage", *map);
    activate("Stage");
    // Seven entries are listed, six of them lacking one key each, and only the whole one is kept.
    // Its place at the end shows that the dropped ones do not stop the reading.
    ASSERT_EQ(stage.getAltCams().getEntryCount(), 1u);
    EXPECT_TRUE(stage.hasAlternateCameras());

    // One alternate camera: the button flies straight to it, without the menu.
    stage.triggerAlternateCamerasUI();
    EXPECT_EQ(stage.getAltCams().getState(), QXCameraStageViewAltCamTransition::kSwitching);
    EXPECT_FALSE(stage.getAltCams().revertTransition()) << "only an open menu closes";
    EXPECT_EQ(mPanel.count("cameraTransitionOut"), 1);
    EXPECT_EQ(mPanel.count("cameraTransitionIn"), 0);
    // After 31 frames, about 1.03 s, the switch is complete and the set's active camera is the
    // alternate one.
    frames(31);
    EXPECT_EQ(mSet.getActiveCamera(), mSet.findCamera(ZKString("Side")));
    EXPECT_EQ(mHeard.types.back(), ZKAMsg::ResetCameraController);

    // Without "AlternateCameraEngine" there are none.
    EXPECT_FALSE(add("Bare", *stageMap()).hasAlternateCameras());
}

TEST_F(QXCameraStageViewControllerTest, TheMenuOpensWithAFlightHomeThatCannotBeRevertedWhileItRuns)
{
    add("West", *stageMap(ZKUVector3(-18, 9, -16)));
    add("East", *stageMap(ZKUVector3(18, 9, -16)));
    ZKURefCountedPtr<IZKPropertyVector> const listed = newVector();
    for (char const* side : {"West", "East"})
    {
        ZKURefCountedPtr<IZKPropertyMap> const entry = newMap();
        // Both entries get the icon position (20, 80) from the helper, so the order in the list is
        // what tells them apart later.
        append(*listed, QXCameraStageViewControllerTestEntry(*entry, side));
    }
    ZKURefCountedPtr<IZKPropertyMap> const engine = newMap();
    engine->setProperty(kAlternateCamerasToken, listed, kAllocBucketGeneral);
    ZKURefCountedPtr<IZKPropertyMap> const map = stageMap();
    map->setProperty(kAlternateCameraEngineToken, engine, kAllocBucketGeneral);
    QXCameraStageViewController& stage = add("Stage", *map);
    activate("Stage");
    stage.triggerAlternateCamerasUI();
    ASSERT_EQ(stage.getAltCams().getState(), QXCameraStageViewAltCamTransition::kOpening);
    EXPECT_EQ(stage.getState(), QXCameraStageViewController::kAlternateCameras);
    // No frame has been run, so these are the actions of the activation and the button alone. The
    // old entries are flushed before the two cameras are added, and the transition starts once the
    // menu has its data.
    EXPECT_EQ(mPanel.actions,
              (std::vector<std::string>{"AllowInventoryUsageAfterPreRoll", "updateRotationIndicator", "flushCameraData",
                                        "addCamera", "addCamera", "cameraTransitionIn"}));
    EXPECT_FALSE(stage.getAltCams().revertTransition());
    // Messages wait while the flight runs.
    ZKURefCountedPtr<IZKPropertyMap> const pointer = newMap();
    pointer->setProperty(kAltCamPosXToken, 0.2f, kAllocBucketGeneral);
    mBus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::CursorPositionUpdate, pointer));
    EXPECT_EQ(mPanel.count("cameraHighlight"), 0);
    // The same 31 frames let the flight home finish, and only then does the menu count as open and
    // take pointer updates.
    frames(31);
    ASSERT_EQ(stage.getAltCams().getState(), QXCameraStageViewAltCamTransition::kMenuOpen);
    // A pointer update missing a coordinate is ignored; a whole one over the west icon highlights it.
    mBus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::CursorPositionUpdate, pointer));
    EXPECT_EQ(mPanel.count("cameraHighlight"), 0);
    // The map already holds the x of 0.2, so adding y completes the position for the next message.
    pointer->setProperty(kAltCamPosYToken, 0.8f, kAllocBucketGeneral);
    mBus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::CursorPositionUpdate, pointer));
    EXPECT_EQ(mPanel.count("cameraHighlight"), 1);
    // Both icons are at the same distance from the pointer, and index 0 shows that the earlier
    // entry wins a tie.
    EXPECT_EQ(stage.getAltCams().getClosest(), 0);
    // With the menu open the same button closes it. The controller is back in its zoomed-out state
    // at once, while the transition still has its closing phase to run.
    stage.triggerAlternateCamerasUI();
    EXPECT_EQ(stage.getState(), QXCameraStageViewController::kZoomedOut);
    EXPECT_EQ(stage.getAltCams().getState(), QXCameraStageViewAltCamTransition::kClosing);
}

TEST_F(QXCameraStageViewControllerTest, APlacementThatTurnsNonFiniteIsRefusedWithOneReport)
{
    QXCameraStageViewController& stage = add("Stage", *stageMap());
    activate("Stage");
    ZKCameraBase& camera = *mSet.findCamera(ZKString("Stage"));
    float const nan = std::numeric_limits<float>::quiet_NaN();
    // The second attempt repeats the same refusal, to show that it is not reported again.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        // A move to a target that is no place at all.
        stage.getRotation().setYaw(0.0f);
        stage.getAutoZoom().reset(ZKUVector3(nan, 0, 0), ZKUVector3(0, 0, 1), 0.8f, 0.0f, 0.0f, 0.0f);
        frames(1);
        // NaN compares unequal even to itself, so this would fail if one had reached the position.
        // The camera has to keep its last finite placement.
        EXPECT_EQ(camera.getPosition(), ZKUVector3(0, 12, -24));
    }
    EXPECT_EQ(mErrors.reports.size(), 1u);
}

class QXCameraStageViewHandlerTest : public QXCameraStageViewControllerTest
{
protected:
    void press(IALButton button, bool down) { mInput.setButtonState(button, down, 0); }
    // The handler runs first and sees the buttons as press left them; only then does the input
    // move on to its next turn. The growing count gives each turn a later time than the one
    // before.
    void step(IZKAInputHandler& handler)
    {
        handler.update();
        mInput.update(mTime.getTimeSinceStartup() + 0.1f * static_cast<float>(++mTurns));
    }

    // The handlers are local to the tests and refer to this input, so they are gone before the
    // fixture destroys it.
    ZKAInputState mInput;
    int mTurns = 0;
};

TEST_F(QXCameraStageViewHandlerTest, TheZoomButtonCountsOnlyAReleaseAfterAPressSeenWhileBound)
{
    ZKURefCountedPtr<IZKPropertyMap> const map = stageMap();
    QXCameraStageViewController& stage = add("Stage", *map);
    add("Other", *stageMap());
    activate("Stage");
    QXCameraStageViewZoomer zoomer(mInput, mCameras, mScreen, mBus);
    zoomer.activate();
    ASSERT_TRUE(zoomer.isBound());

    // Press, a camera switch, release: no zoom.
    press(IALButton::Wii_B, true);
    step(zoomer);
    // The reset message makes the handler forget the press it has seen, so the release that
    // follows has nothing to complete.
    send(ZKAMsg::ResetCameraController);
    press(IALButton::Wii_B, false);
    step(zoomer);
    EXPECT_EQ(stage.getState(), QXCameraStageViewController::kZoomedOut);

    // The pointer off the screen: the zoom goes to the screen's centre.
    mInput.setPointerValid(false);
    // A new press and release are needed, since the earlier pair was broken up by the reset.
    press(IALButton::Wii_B, true);
    step(zoomer);
    press(IALButton::Wii_B, false);
    step(zoomer);
    ASSERT_EQ(stage.getState(), QXCameraStageViewController::kZoomedIn);
    frames(20);
    ZKCameraBase const& camera = *mSet.findCamera(ZKString("Stage"));
    // The expected direction runs from (0, 12, -24) to the origin, with a length of sqrt(144 +
    // 576) = sqrt(720). A dot product within 0.001 of 1 allows an angle of about 2.6 degrees.
    EXPECT_NEAR(camera.getViewDir().dot(ZKUVector3(0, -12, 24) * (1.0f / std::sqrt(720.0f))), 1.0f, 1e-3f)
        << "still looking at the centre";
    EXPECT_LT(camera.getFOVY(), 0.8f);

    // On another kind of camera both handlers stay idle.
    mCameras.setCurrentCamera(nullptr, nullptr);
    QXCameraStageViewPanner panner(mInput, mCameras, mBus);
    panner.activate();
    // The zoomer was bound before, so it has to look at the current camera again to let go; the
    // panner meets the missing camera already when it is activated.
    zoomer.reinitialize();
    EXPECT_FALSE(panner.isBound());
    EXPECT_FALSE(zoomer.isBound());
    press(IALButton::Wii_B, true);
    // An unbound handler still gets its updates and has to get through a press without a
    // controller to pass it to.
    step(zoomer);
    panner.deactivate();
}
} // namespace
