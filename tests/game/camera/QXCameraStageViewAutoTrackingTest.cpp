// The stage view following an animal: requests, tracking points and their bones, the tolerance
// boxes, the length of its moves and the delayed return to the default zoom.
#include "core/memory/ZKMemoryOperators.h"
#include "game/camera/QXCameraStageViewAutoTracking.h"

#include "entity/EntityFakes.h"
#include "entity/ZKEntity.h"
#include "game/camera/QXCameraStageViewRotation.h"
#include "game/camera/QXCameraStageViewTrackingPoint.h"
#include "game/camera/QXCameraStageViewZoomToggle.h"
#include "game/camera/StageViewTestSupport.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
// A behaviour component that knows the listed bones only.
class QXCameraStageViewAutoTrackingTestBones : public FakeBehaviorComponent
{
public:
    // A miss returns false and leaves out untouched, so the caller keeps whatever it had. The
    // search is linear and the first entry with a matching name wins.
    bool getBoneTransform(ZKStringToken const& name, ZKUTransform& out) const override
    {
        for (auto const& [bone, position] : bones)
        {
            if (name == ZKStringToken(bone.c_str()))
            {
                // The transform comes from the caller and may hold anything, so it is reset before
                // the position goes in.
                out.makeIdentity();
                out.setTranslation(position);
                return true;
            }
        }
        return false;
    }
    using FakeBehaviorComponent::getBoneTransform;
    // Tests replace or clear this list between updates to make bones appear and vanish while the
    // entity stays the same.
    std::vector<std::pair<std::string, ZKUVector3>> bones;
};

class QXCameraStageViewAutoTrackingTest : public StageViewTest
{
protected:
    using Anchor = std::pair<char const*, float>;

    // A tracking point of the anchors (bone and weight; a negative weight leaves the key out).
    ZKURefCountedPtr<IZKPropertyMap> point(std::vector<Anchor> const& anchors, char const* alternate = nullptr) const
    {
        ZKURefCountedPtr<IZKPropertyVector> const listed = newVector();
        for (auto const& [bone, weight] : anchors)
        {
            ZKURefCountedPtr<IZKPropertyMap> const anchor = newMap();
            anchor->setProperty(kBoneNameToken, ZKStringToken(bone), kAllocBucketGeneral);
            // A weight of 0 is still written; only a negative one produces an anchor with no
            // weight key, which is a different case for the normalisation.
            if (weight >= 0.0f)
                anchor->setProperty(kBoneWeightToken, weight, kAllocBucketGeneral);
            // The alternate belongs to the whole call, so each anchor of the point gets the same
            // second name.
            if (alternate != nullptr)
                anchor->setProperty(kAlternateBoneNameToken, ZKStringToken(alternate), kAllocBucketGeneral);
            append(*listed, anchor);
        }
        ZKURefCountedPtr<IZKPropertyMap> map = newMap();
        map->setProperty(kBoneAnchorsToken, listed, kAllocBucketGeneral);
        return map;
    }

    // An animal at position with the tracking points and the bones its behaviour knows.
    ZKURefCountedPtr<ZKEntity> animal(std::vector<ZKURefCountedPtr<IZKPropertyMap>> const& points,
                                      ZKUVector3 const& position = ZKUVector3())
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        ZKURefCountedPtr<IZKPropertyVector> const listed = newVector();
        for (ZKURefCountedPtr<IZKPropertyMap> const& each : points)
            append(*listed, each);
        ZKURefCountedPtr<IZKPropertyMap> const tracking = newMap();
        tracking->setProperty(kTrackingPointsToken, listed, kAllocBucketGeneral);
        map->setProperty(kCameraTrackingToken, tracking, kAllocBucketGeneral);
        // mBones holds no reference of its own; the ref-counted pointer put into the map does.
        // Each call overwrites mBones, so after two animals it reaches only the bones of the later
        // one.
        mBones = new QXCameraStageViewAutoTrackingTestBones;
        map->setProperty(kBehaviorComponentToken, ZKURefCountedPtr<IZKBehaviorComponent>(mBones),
                         kAllocBucketGeneral);
        ZKURefCountedPtr<ZKEntity> entity(new (kAllocBucketGeneral) ZKEntity(map));
        entity->setWorldTranslation(position);
        return entity;
    }

    // Returns what init returns, while announce is filled through the reference. A null cycle
    // leaves the direction key out, which is not the same request as a direction of 0; that is why
    // it is passed as a pointer.
    bool request(ZKEntity* entity, bool& announce, int const* cycle = nullptr, int player = 0)
    {
        ZKURefCountedPtr<IZKPropertyMap> const map = newMap();
        // The cast makes the property hold an IZKEntity pointer, the interface type, rather than
        // one to the concrete class.
        map->setProperty(kEntityToken, static_cast<IZKEntity*>(entity), kAllocBucketGeneral);
        map->setProperty(kPlayerIDToken, player, kAllocBucketGeneral);
        if (cycle != nullptr)
            map->setProperty(kCycleDirectionToken, *cycle, kAllocBucketGeneral);
        return mTracking.init(*map, announce);
    }

    // Members are constructed in the order of declaration, and mTracking is given mMap,
    // mZoomToggle, mRotation and mZoomTime, so these have to stay above it. Destruction runs the
    // other way, so mTracking goes first.
    ZKURefCountedPtr<IZKPropertyMap> mMap = describe();
    QXCameraStageViewZoomToggle mZoomToggle{0.8f};
    QXCameraStageViewRotation mRotation{mCamera, *mMap, mFinder, mScreen};
    // The last test's transition time of 1.0 is twice this value, so changing it changes that
    // expectation too.
    float mZoomTime = 0.5f;
    QXCameraStageViewAutoTracking mTracking{mCamera, *mMap, mZoomToggle, mRotation, mZoomTime, mErrors};
    QXCameraStageViewAutoTrackingTestBones* mBones = nullptr;
};

TEST_F(QXCameraStageViewAutoTrackingTest, RequestsStartCycleOrAreRefused)
{
    ZKURefCountedPtr<ZKEntity> const first = animal({point({{"Head", 1.0f}}), point({{"Tail", 1.0f}})});
    ZKURefCountedPtr<ZKEntity> const second = animal({point({{"Head", 1.0f}})});
    bool announce = false;
    EXPECT_FALSE(request(first.get(), announce, nullptr, 1)) << "another player's request";
    EXPECT_FALSE(mTracking.isValid());

    ASSERT_TRUE(request(first.get(), announce));
    EXPECT_TRUE(announce);
    EXPECT_EQ(mTracking.getPointCount(), 2);
    // With a direction of 0 the entity in the request does not count: second is passed, yet first
    // stays tracked and only the current point moves on, to index 1 of its two.
    int const stay = 0;
    ASSERT_TRUE(request(second.get(), announce, &stay));
    EXPECT_FALSE(announce) << "a cycle on the tracked animal";
    EXPECT_EQ(mTracking.getEntity(), first.get());
    EXPECT_EQ(mTracking.getCurrentPoint(), 1);
    // A direction other than 0 does take the entity of the request. The point count drops from 2
    // to 1 because it now describes second.
    int const next = 1;
    ASSERT_TRUE(request(second.get(), announce, &next));
    EXPECT_TRUE(announce);
    EXPECT_EQ(mTracking.getEntity(), second.get());
    EXPECT_EQ(mTracking.getPointCount(), 1);
}

TEST_F(QXCameraStageViewAutoTrackingTest, BoneWeightsAreNormalisedAndExtraEntriesIgnoredWithAReport)
{
    QXCameraStageViewTrackingPoint weighted;
    ASSERT_TRUE(weighted.init(*point({{"Head", 1.0f}, {"Neck", 3.0f}}), mErrors));
    // Each weight is divided by the sum: 1 / (1 + 3) = 0.25 and 3 / (1 + 3) = 0.75.
    EXPECT_FLOAT_EQ(weighted.getBone(0).getWeight(), 0.25f);
    EXPECT_FLOAT_EQ(weighted.getBone(1).getWeight(), 0.75f);

    // No weights at all cannot be normalised: the bones count alike instead of dividing by zero.
    QXCameraStageViewTrackingPoint unweighted;
    ASSERT_TRUE(unweighted.init(*point({{"Head", -1.0f}, {"Neck", -1.0f}}), mErrors));
    EXPECT_FLOAT_EQ(unweighted.getBone(0).getWeight(), 0.5f);
    EXPECT_TRUE(mErrors.reports.empty());

    QXCameraStageViewTrackingPoint crowded;
    // A point keeps two bones. The third anchor is dropped with one report, and init still
    // succeeds.
    ASSERT_TRUE(crowded.init(*point({{"Head", 1.0f}, {"Neck", 1.0f}, {"Tail", 1.0f}}), mErrors));
    EXPECT_EQ(crowded.getBoneCount(), 2u);
    EXPECT_EQ(mErrors.reports.size(), 1u);

    ZKURefCountedPtr<ZKEntity> const many =
        animal({point({{"Head", 1.0f}}), point({{"Neck", 1.0f}}), point({{"Tail", 1.0f}})});
    bool announce = false;
    ASSERT_TRUE(request(many.get(), announce));
    EXPECT_EQ(mTracking.getPointCount(), 2);
    // The reports add up over the test: one from the crowded point above and one for the third
    // tracking point dropped here.
    EXPECT_EQ(mErrors.reports.size(), 2u);
}

TEST_F(QXCameraStageViewAutoTrackingTest, AMissingBoneKeepsItsLastPositionAndTheAlternateIsTried)
{
    ZKURefCountedPtr<ZKEntity> const subject = animal({point({{"Head", 1.0f}}, "Skull")});
    // The bones are set before the request because the look-at point is expected to be right
    // straight after it, without an update.
    mBones->bones = {{"Head", ZKUVector3(1, 2, 3)}};
    bool announce = false;
    ASSERT_TRUE(request(subject.get(), announce));
    EXPECT_EQ(mTracking.getPoint(0).getLookAt(), ZKUVector3(1, 2, 3));
    // Head is gone from the list, so the lookup under the first name fails and Skull, the
    // alternate, supplies the position.
    mBones->bones = {{"Skull", ZKUVector3(4, 5, 6)}};
    mTracking.update(0.1f);
    EXPECT_EQ(mTracking.getPoint(0).getLookAt(), ZKUVector3(4, 5, 6)) << "the alternate name";
    mBones->bones.clear();
    mTracking.update(0.1f);
    EXPECT_EQ(mTracking.getPoint(0).getLookAt(), ZKUVector3(4, 5, 6)) << "kept";
}

TEST_F(QXCameraStageViewAutoTrackingTest, TheInnerBoxEdgeIsInsideAndTheOuterBoxEdgeOutside)
{
    using Tracking = QXCameraStageViewAutoTracking;
    // The tolerance rises from 0 at 0.075 from the centre to 1 at 0.2, whatever the sign of the
    // offset.
    EXPECT_FLOAT_EQ(Tracking::focusTolerance(ZKUVector2(0.075f, 0.0f)), 0.0f);
    EXPECT_FLOAT_EQ(Tracking::focusTolerance(ZKUVector2(0.0f, -0.2f)), 1.0f);
    // Halfway between the edges: (0.1375 - 0.075) / (0.2 - 0.075) = 0.5. The y of 0.05 lies within
    // the inner box and adds nothing.
    EXPECT_NEAR(Tracking::focusTolerance(ZKUVector2(0.1375f, 0.05f)), 0.5f, 1e-5f);
    // The whole vector is scaled, which keeps its direction: 0.3 shrinks to 0.075, a factor of
    // 0.25, and 0.15 therefore becomes 0.0375.
    EXPECT_EQ(Tracking::projectToFocusToleranceBox(ZKUVector2(0.3f, 0.15f)), ZKUVector2(0.075f, 0.0375f));
    EXPECT_EQ(Tracking::projectToFocusToleranceBox(ZKUVector2(0.0f, -0.3f)), ZKUVector2(0.0f, -0.075f));
}

TEST_F(QXCameraStageViewAutoTrackingTest, MovesNeverTurnFasterThanTheMaxSpinRate)
{
    mTracking.setMove(0.0f, 0.5f * 0.6f, 0.6f);
    EXPECT_FLOAT_EQ(mTracking.calculateTransitionTime(), 0.5f) << "half a field of view";
    // Four fields of view in 4/3 s is a rate of three per second. At that rate the half field
    // above would need only 0.17 s, so its 0.5 s is not set by the limit.
    mTracking.setMove(0.0f, 4.0f * 0.6f, 0.6f);
    EXPECT_FLOAT_EQ(mTracking.calculateTransitionTime(), 4.0f / 3.0f) << "four fields of view";
}

TEST_F(QXCameraStageViewAutoTrackingTest, TheDefaultZoomReturnsASecondLateAndSlowly)
{
    ZKURefCountedPtr<ZKEntity> const subject = animal({point({{"Head", 1.0f}})});
    mBones->bones = {{"Head", ZKUVector3(0, 0, 0)}};
    bool announce = false;
    ASSERT_TRUE(request(subject.get(), announce));
    mTracking.setCustomZoom(0.3f, true, false);
    // One second is longer than the zoom time of 0.5, so the custom zoom has been reached before
    // the reset is asked for.
    mTracking.update(1.0f);
    EXPECT_NEAR(mCamera.getFOVY(), 0.3f, 1e-5f);
    mTracking.resetToDefaultZoom(true);
    mTracking.update(0.9f);
    EXPECT_TRUE(mTracking.hasCustomZoom()) << "held for a second";
    EXPECT_NEAR(mCamera.getFOVY(), 0.3f, 1e-5f);
    // 0.9 + 0.2 = 1.1 s have now passed since the reset, which is beyond the hold, so the custom
    // zoom is given up and the way back begins.
    mTracking.update(0.2f);
    EXPECT_FALSE(mTracking.hasCustomZoom());
    EXPECT_FLOAT_EQ(mTracking.getTransitionTime(), 1.0f) << "twice the zoom time";
    // Half a second into a move of 1.0 s the field of view has to lie strictly between the custom
    // 0.3 and the default 0.8.
    mTracking.update(0.5f);
    EXPECT_GT(mCamera.getFOVY(), 0.3f);
    EXPECT_LT(mCamera.getFOVY(), 0.8f);
}
} // namespace
