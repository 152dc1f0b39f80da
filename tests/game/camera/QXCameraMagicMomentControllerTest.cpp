// The magic-moment camera taken over from a stage view: its flight to the view carried over to the
// animal, the anchor frame, the letterbox bars, the disengage delay, camera requests and the hand
// back.
#include "game/camera/QXCameraMagicMomentController.h"

#include "core/message/ZKAMsg.h"
#include "core/message/ZKUFloatMessage.h"
#include "core/message/ZKUMsgCameraRequest.h"
#include "entity/TestEntityMgr.h"
#include "entity/ZKEntity.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/camera/QXCameraDescriptionBase.h"
#include "game/camera/QXCameraMagicMoment.h"
#include "game/camera/QXCameraStageView.h"
#include "game/camera/QXCameraStageViewController.h"
#include "game/camera/StageViewTestSupport.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

namespace
{
// Knows the helpers it is given.
class MomentTestFinder : public StageViewTestFinder
{
public:
    // On an unknown name the caller's transform is left untouched and the result is false; the
    // moment controller's constructor turns that into a report.
    bool getHelperLocation(ZKStringToken const& name, ZKUTransform& transform) const override
    {
        auto const found = helpers.find(name.getStr().c_str());
        if (found == helpers.end())
            return false;
        transform = found->second;
        return true;
    }
    std::map<std::string, ZKUTransform> helpers;
};

// Records the last blur value and counts the finish messages. The count matters more than a flag
// would, since the tests check that a moment finishes exactly once, however it ends.
class MomentLog : public ZKUListener
{
public:
    explicit MomentLog(IZKUMessageHandler& bus) : ZKUListener(bus)
    {
        bus.subscribeToMessage(QXMessageTypes::UpdateMagicMomentBlur, this);
        bus.subscribeToMessage(ZKAMsg::MagicMomentCameraFinished, this);
    }
    void processMessage(ZKUMessage const& message) override
    {
        if (message.getTypeId() == ZKAMsg::MagicMomentCameraFinished)
            ++finished;
        else
            blur = static_cast<ZKUFloatMessage const&>(message).getValue();
    }
    float blur = 0.0f;
    int finished = 0;
};

// Makes a transform from a position and a turn in radians about the vertical axis; without a yaw
// the frame is parallel to the world's, so offsets carry over by plain addition.
ZKUTransform at(ZKUVector3 const& position, float yaw = 0.0f)
{
    ZKUTransform transform;
    transform.set(yaw, ZKUVector3(0, 1, 0));
    transform.setTranslation(position);
    return transform;
}

// Sets up an exhibit with a running stage view, a side view and one animal. Tests add a moment
// with addMoment, start it with handOver, let time pass with seconds, and then read the camera
// that is active in the set.
class QXCameraMagicMomentControllerTest : public StageViewTest
{
protected:
    QXCameraMagicMomentControllerTest()
    {
        mFinder.helpers["Pivot"] = at(ZKUVector3(0, 0, 0));
        // The views are authored around this point. When a moment starts, the offset from the
        // anchor is applied to the animal instead, so a view at anchor + (0, 2, 3) ends at animal
        // + (0, 2, 3).
        mFinder.helpers["Anchor"] = at(ZKUVector3(10, 0, 0));
        mFinder.helpers["Plate"] = at(ZKUVector3(10, 1, 2));
        ZKURefCountedPtr<IZKPropertyMap> const stageMap = describe();
        stageMap->setProperty(kGameCameraIDToken, ZKString("Stage"), kAllocBucketGeneral);
        QXCameraDescriptionBase const stageDescription(*stageMap, mFinder, mErrors);
        auto* const stage = new QXCameraStageView(stageDescription, mBus);
        stage->setView(ZKUVector3(0, 12, -24), ZKUVector3(0, 0, 0), ZKUVector3(0, 1, 0), false);
        stage->setProj(0.5f, 400.0f, 4.0f / 3.0f, 0.8f, 0.0f, 0.0f, false);
        stage->setController(new QXCameraStageViewController(*stage, *stageMap, mFinder, mSet, mTime, mBus, 1,
                                                             mScreen, mErrors));
        mSet.addCamera(ZKString("Stage"), stage);
        mSet.setBackdropMain(true);
        mSet.setDefaultCameraID(ZKString("Stage"));
        // Needs the default id set just before, and the camera under that id already added.
        mSet.switchToDefaultCamera(true);
        // Read back from the camera once it is active, not assumed to be the (0, 12, -24) given to
        // setView, because a controller is attached and can place the camera itself.
        mStageEye = stage->getPosition();
        // The side view, authored beside the anchor.
        auto* const side = new ZKCameraBase();
        // Stands at (4, 1, 0) from the anchor, which lands at (1, 1, 5) once it is carried over to
        // the animal at (-3, 0, 5).
        side->setView(ZKUVector3(14, 1, 0), ZKUVector3(10, 1, 0), ZKUVector3(0, 1, 0), false);
        side->setProj(0.5f, 400.0f, 4.0f / 3.0f, 0.5f, 0.0f, 0.0f, false);
        mSet.addCamera(ZKString("SideView"), side);
        mAnimal = addEntity("Animal", 21, ZKUVector3(-3, 0, 5));
    }

    // Puts an entity into the test world under a name and a guid; the callers give each one a
    // different guid. The local reference ends with this function, so the returned pointer relies
    // on mEntities keeping what it adopted.
    ZKEntity* addEntity(char const* name, unsigned int guid, ZKUVector3 const& position)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        map->setProperty(kNameToken, ZKStringToken(name), kAllocBucketGeneral);
        map->setProperty(kGUIDToken, guid, kAllocBucketGeneral);
        ZKURefCountedPtr<ZKEntity> const entity(new ZKEntity(map));
        entity->setWorldTransform(at(position), false);
        mEntities.adopt(entity);
        mEntities.addEntityToWorld(*entity);
        return entity.get();
    }
    // The moment's description: its view 3 ahead of and 2 above "Anchor", looking back at it.
    ZKURefCountedPtr<IZKPropertyMap> momentMap() const
    {
        ZKURefCountedPtr<IZKPropertyMap> map = newMap();
        map->setProperty(kGameCameraIDToken, ZKString("Moment"), kAllocBucketGeneral);
        map->setProperty(kPositionToken, ZKUVector3(10, 2, 3), kAllocBucketGeneral);
        map->setProperty(kLookAtPositionToken, ZKUVector3(10, 1, 0), kAllocBucketGeneral);
        map->setProperty(kAspectRatioToken, 4.0f / 3.0f, kAllocBucketGeneral);
        // The key is in degrees, so 0.5 radians is divided by the degree factor here and reads
        // back from the camera as 0.5.
        map->setProperty(kFOVYToken, 0.5f / kStageViewDegree, kAllocBucketGeneral);
        map->setProperty(kAnimalAnchorToken, ZKStringToken("Anchor"), kAllocBucketGeneral);
        map->setProperty(kPlateAnchorToken, ZKStringToken("Plate"), kAllocBucketGeneral);
        // A percentage: each bar covers 10 percent of the half height, which puts it at 0.9 of
        // that height from the middle.
        map->setProperty(kLetterBoxCutOffToken, 10.0f, kAllocBucketGeneral);
        ZKURefCountedPtr<IZKPropertyVector> const views = newVector();
        ZKURefCountedPtr<IZKPropertyMap> const side = newMap();
        side->setProperty(kCameraIdToken, ZKStringToken("SideView"), kAllocBucketGeneral);
        side->setProperty(kDescriptorToken, ZKStringToken("Side"), kAllocBucketGeneral);
        append(*views, side);
        // Has a descriptor but no camera id, so the controller has nothing to cut to and must drop
        // the entry.
        ZKURefCountedPtr<IZKPropertyMap> const partial = newMap();
        partial->setProperty(kDescriptorToken, ZKStringToken("Partial"), kAllocBucketGeneral);
        append(*views, partial);
        map->setProperty(kAdditionalCamerasToken, views, kAllocBucketGeneral);
        return map;
    }
    // Builds a moment the way a backdrop would: the description feeds the camera, and the raw map
    // feeds the controller, which needs the anchors and views. The camera comes first because the
    // controller refers to it. The returned reference is good as long as mSet keeps the camera.
    QXCameraMagicMomentController& addMoment(IZKPropertyMap const& map)
    {
        QXCameraDescriptionBase const description(map, mFinder, mErrors);
        auto* const camera = new QXCameraMagicMoment(description, mBus);
        auto* const controller = new QXCameraMagicMomentController(*camera, map, mEntities, mFinder, mSet,
                                                                   mTime, mBus, mErrors, 2);
        camera->setController(controller);
        mSet.addCamera(ZKString("Moment"), camera);
        return *controller;
    }
    // Starts a moment through the bus, as the game does, with the animal's handle and the id of
    // the camera wanted. Nothing is returned; success shows in active(), failure in mErrors.
    void handOver(ZKEntityHandle const& animal, char const* camera = "Moment")
    {
        ZKURefCountedPtr<IZKPropertyMap> const request = newMap();
        request->setProperty(kEntityHandleToken, animal, kAllocBucketGeneral);
        request->setProperty(kCameraIdToken, ZKStringToken(camera), kAllocBucketGeneral);
        mBus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::SwitchToMagicMomentCamera, request));
    }
    ZKEntityHandle animal() { return ZKEntityHandle(mAnimal, &mEntities); }
    // Seconds of frames at 30 a second.
    void seconds(float time)
    {
        // Rounded to whole frames, so that a product such as 0.9 * 30 falling just short of 27
        // does not lose a frame. The length of a frame comes from mTime and not from this loop.
        for (int frame = 0; frame < static_cast<int>(std::lround(time * 30.0f)); ++frame)
            mCameras.update();
    }
    std::string active() const { return mSet.getActiveCamera()->getName().getStr().c_str(); }
    ZKCameraBase const& camera() const { return *mSet.getActiveCamera(); }
    // Allows an error of 1e-3 in distance, looser than a single calculation needs, because
    // positions are reached over many frames.
    static void expectNear(ZKUVector3 const& actual, ZKUVector3 const& expected, char const* what)
    {
        EXPECT_LT((actual - expected).length(), 1.0e-3f)
            << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
    }

    // Declared before mSet, whose constructor takes it; members are built in this order.
    QXCameraMgr mCameras{mTime};
    QXBackdropCameraManager mSet{mBus, mCameras};
    MomentTestFinder mFinder;
    TestEntityMgr mEntities{mBus};
    MomentLog mLog{mBus};
    ZKEntity* mAnimal = nullptr;
    ZKUVector3 mStageEye;
};
} // namespace

TEST_F(QXCameraMagicMomentControllerTest, TheMomentFliesToTheAnimalRisesWithItAndHandsBackAfterItsDelay)
{
    ZKURefCountedPtr<IZKPropertyMap> const map = momentMap();
    map->setProperty(kDisengageDelayToken, 1.0f, kAllocBucketGeneral);
    QXCameraMagicMomentController& moment = addMoment(*map);
    // The bars start far below the scene, so that a parked bar cannot be mistaken for a placed
    // one. They are added after the controller was built, so it cannot have looked them up in its
    // constructor.
    ZKEntity* const top = addEntity("x_LetterboxTop", 31, ZKUVector3(0, -50, 0));
    ZKEntity* const bottom = addEntity("x_LetterboxBottom", 32, ZKUVector3(0, -60, 0));

    handOver(animal());
    EXPECT_EQ(active(), "Moment");
    EXPECT_EQ(moment.getState(), QXCameraMagicMomentController::kApproaching);
    EXPECT_FLOAT_EQ(moment.getDuration(), 2.0f) << "no final anchor: the transition time alone";
    // The straight distance from the authored eye (10, 2, 3) to the plate at (10, 1, 2): the
    // difference is (0, 1, 1), whose length is sqrt(2).
    EXPECT_FLOAT_EQ(moment.getPlateDistance(), std::sqrt(2.0f));
    // Halfway the animal climbs by 1 and walks off by 4: the view follows its height only.
    seconds(1.0f);
    mAnimal->setWorldTransform(at(ZKUVector3(1, 1, 5)), false);
    // Brings the flight to 2.1 seconds, a few frames past its duration of 2, so that the check
    // does not sit on the boundary.
    seconds(1.1f);
    EXPECT_EQ(moment.getState(), QXCameraMagicMomentController::kHolding);
    // The authored offset (0, 2, 3) on the animal's start (-3, 0, 5) gives (-3, 2, 8), and the
    // climb of 1 lifts it to (-3, 3, 8). The animal's 4 units along x are left out.
    expectNear(camera().getPosition(), ZKUVector3(-3, 3, 8), "the view over the animal's start, risen by 1");
    EXPECT_FLOAT_EQ(camera().getFOVY(), 0.5f);
    EXPECT_FLOAT_EQ(mLog.blur, 1.0f);

    // Fully shown, each bar covers a tenth of the half height: it stands 0.9 of it off the middle.
    seconds(0.1f);
    float const d = std::sqrt(2.0f);
    // Half the height of the view at the plate's distance: 1.414 * tan(0.25) is about 0.361, so
    // each bar stands about 0.325 from the middle. The angle is half of the field of view of 0.5.
    float const h = d * std::tan(0.25f);
    ZKUVector3 const middle = camera().getPosition() + camera().getViewDir() * d;
    expectNear(top->getWorldTransform().getTranslation(), middle + camera().getUp() * (0.9f * h), "top bar");
    expectNear(bottom->getWorldTransform().getTranslation(), middle - camera().getUp() * (0.9f * h),
               "bottom bar");

    // Told to end, it holds a second with the bars shown, then flies back in two.
    mBus.dispatchMessage(ZKUMessage(ZKAMsg::SwitchToStageViewCamera));
    // Still inside the delay of one second, so neither the view nor the finish count may have
    // changed.
    seconds(0.9f);
    EXPECT_EQ(moment.getState(), QXCameraMagicMomentController::kWaitingToLeave);
    expectNear(camera().getPosition(), ZKUVector3(-3, 3, 8), "holding");
    EXPECT_EQ(mLog.finished, 0);
    // Now 1.9 seconds after the message: the delay is over and the flight back is 0.9 seconds old,
    // which is longer than the blur takes to fade.
    seconds(1.0f);
    EXPECT_EQ(moment.getState(), QXCameraMagicMomentController::kLeaving);
    EXPECT_EQ(mLog.finished, 1) << "the blur fades out in half a second";
    expectNear(top->getWorldTransform().getTranslation(), ZKUVector3(0, -50, 0), "the bars are parked");
    // Reaches 3.1 seconds after the message, just past the delay of 1 and the flight back of 2.
    seconds(1.2f);
    EXPECT_EQ(active(), "Stage");
    expectNear(camera().getPosition(), mStageEye, "the stage view resumes where it was");
    // Arriving at the stage view must not announce the finish again; it was sent when the blur
    // ended.
    EXPECT_EQ(mLog.finished, 1);
    // The same message to a moment that is already over must leave it idle and not start another
    // departure.
    mBus.dispatchMessage(ZKUMessage(ZKAMsg::SwitchToStageViewCamera));
    EXPECT_EQ(moment.getState(), QXCameraMagicMomentController::kIdle);
}

TEST_F(QXCameraMagicMomentControllerTest, AFinalAnchorTurnsTheFrameDuringALongerApproach)
{
    // The final anchor stands 2 further along x, turned a quarter round: the view ends 3 along the
    // final anchor's turned forward axis instead.
    mFinder.helpers["Final"] = at(ZKUVector3(12, 0, 0), 0.5f * std::numbers::pi_v<float>);
    ZKURefCountedPtr<IZKPropertyMap> const map = momentMap();
    map->setProperty(kFinalAnimalAnchorToken, ZKStringToken("Final"), kAllocBucketGeneral);
    QXCameraMagicMomentController& moment = addMoment(*map);

    handOver(animal());
    // With a final anchor the approach takes 0.1 longer than the plain 2 seconds.
    EXPECT_FLOAT_EQ(moment.getDuration(), 2.1f);
    // The two waits bracket the end at 2.1: still flying at 2.0 seconds, arrived at 2.2.
    seconds(2.0f);
    EXPECT_EQ(moment.getState(), QXCameraMagicMomentController::kApproaching);
    seconds(0.2f);
    EXPECT_EQ(moment.getState(), QXCameraMagicMomentController::kHolding);
    // Authored (10, 2, 3): in the final anchor's frame (-2, 2, 3) turned back a quarter: (-3, 2, -2).
    expectNear(camera().getPosition(), ZKUVector3(-6, 2, 3), "the view in the final anchor's frame");
}

TEST_F(QXCameraMagicMomentControllerTest, ACameraRequestCutsToANamedViewAndFixesTheTarget)
{
    QXCameraMagicMomentController& moment = addMoment(*momentMap());
    handOver(animal());
    // Past the 2 seconds of the approach, so the requests below meet a moment that is holding its
    // view.
    seconds(2.1f);
    ZKUVector3 const held = camera().getPosition();

    // Only the entry with both keys is kept; a name it lacks changes nothing.
    mBus.dispatchMessage(ZKUMsgCameraRequest(animal(), ZKStringToken("Partial"), 1.0f));
    mBus.dispatchMessage(ZKUMsgCameraRequest(animal(), ZKStringToken("Overhead"), 1.0f));
    seconds(0.5f);
    EXPECT_EQ(moment.getState(), QXCameraMagicMomentController::kHolding);
    expectNear(camera().getPosition(), held, "unmoved");

    // A known view puts a holding moment back into its approach, this time towards the side view.
    mBus.dispatchMessage(ZKUMsgCameraRequest(animal(), ZKStringToken("Side"), 1.0f));
    EXPECT_EQ(moment.getState(), QXCameraMagicMomentController::kApproaching);
    seconds(0.5f);
    // The animal climbs by 4 in mid-flight. After a request the target is fixed, so the view must
    // not rise with it, unlike in the first approach.
    mAnimal->setWorldTransform(at(ZKUVector3(-3, 4, 5)), false);
    // 1.1 seconds in all, just over the 1.0 given in the request.
    seconds(0.6f);
    EXPECT_EQ(moment.getState(), QXCameraMagicMomentController::kHolding);
    // The side view's offset (4, 1, 0) on the animal's position at the hand-over, (-3, 0, 5),
    // gives (1, 1, 5).
    expectNear(camera().getPosition(), ZKUVector3(1, 1, 5), "the side view at the animal, not risen with it");
    EXPECT_FLOAT_EQ(camera().getFOVY(), 0.5f);
}

TEST_F(QXCameraMagicMomentControllerTest,
       WithoutItsCameraOrAnimalTheMomentDoesNotStartAndCutShortItFinishesOnce)
{
    ZKURefCountedPtr<IZKPropertyMap> const unanchored = momentMap();
    // Covers both ways an anchor can fail: a name the finder does not know here, and a key taken
    // out altogether for the plate. Both are reported in the same words.
    unanchored->setProperty(kAnimalAnchorToken, ZKStringToken("Gone"), kAllocBucketGeneral);
    unanchored->setProperty(kGameCameraIDToken, ZKString("Unanchored"), kAllocBucketGeneral);
    unanchored->removeProperty(kPlateAnchorToken);
    mErrors.reports.clear();
    QXCameraMagicMomentController const& bare = addMoment(*unanchored);
    // Without a plate anchor there is nothing to measure to, and the distance falls back to 1.
    EXPECT_FLOAT_EQ(bare.getPlateDistance(), 1.0f);
    // Both reports come from building the controller, the animal's anchor first, before any
    // hand-over is tried.
    ASSERT_EQ(mErrors.reports.size(), 2u);
    EXPECT_NE(mErrors.reports[0].find("\"AnimalAnchor\" names no locator"), std::string::npos);
    EXPECT_NE(mErrors.reports[1].find("\"PlateAnchor\" names no locator"), std::string::npos);

    addMoment(*momentMap());
    // Cleared again so that the three reports below come from the three hand-overs alone.
    mErrors.reports.clear();
    // "SideView" is in the set but is a plain camera, while "Nowhere" is not there at all; both
    // are refused with the same text.
    handOver(animal(), "SideView");
    handOver(animal(), "Nowhere");
    // Here the camera exists and the animal is what is missing: a null handle must be refused
    // before the stage view is given up.
    handOver(ZKEntityHandle::Null);
    EXPECT_EQ(active(), "Stage") << "the stage view keeps the exhibit";
    ASSERT_EQ(mErrors.reports.size(), 3u);
    EXPECT_NE(mErrors.reports[0].find("no magic-moment camera \"SideView\""), std::string::npos);
    EXPECT_NE(mErrors.reports[1].find("no magic-moment camera \"Nowhere\""), std::string::npos);
    EXPECT_NE(mErrors.reports[2].find("names no animal"), std::string::npos);

    // Another camera taking over mid-flight ends the blur once.
    handOver(animal());
    // Half of the 2 second approach, so the blur is under way when the side view takes over.
    seconds(1.0f);
    EXPECT_GT(mLog.blur, 0.0f);
    mSet.setDefaultCameraID(ZKString("SideView"));
    mSet.switchToDefaultCamera(true);
    // The interrupted moment sends its finish at once, without the delay or the flight back, so
    // that the blur does not stay on under the new camera.
    EXPECT_EQ(mLog.finished, 1);
    mSet.setDefaultCameraID(ZKString("Stage"));
    mSet.switchToDefaultCamera(true);
    // Switching on to the stage view must not make the moment, which has already finished,
    // announce it a second time.
    EXPECT_EQ(mLog.finished, 1);
}
