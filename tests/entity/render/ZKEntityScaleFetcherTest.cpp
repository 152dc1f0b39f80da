/*
 * Covers three small parts: reading an animal's scale range by age and mapping a scale across
 * ages, the two strategies that fetch a bone's transform from a skeleton, and a model component's
 * bone query by name. The scale functions need only a property map, so no entity is spawned. For
 * the bones, fakes give each pose its own number, so that a result reveals where it came from.
 */
#include "entity/render/ZKEntityScaleFetcher.h"

#include "entity/render/ZKBoneTransformAnimated.h"
#include "entity/render/ZKBoneTransformOrigPose.h"
#include "property/PropertyMapTestSupport.h"
#include "property/keys/ZKPropKeys.h"

#include "animation/ZKBone.h"
#include "core/math/ZKUTransform.h"
#include "entity/EntityFakes.h"
#include "entity/IZKSkeleton.h"

#include <gtest/gtest.h>

namespace
{
class ScaleFetcherTest : public PropertyMapTest
{
protected:
    // Sets all five properties; the tests use a bare newMap for the case where they are absent.
    ZKURefCountedPtr<IZKPropertyMap> animal(float adultMin, float adultMax, float babyMin, float babyMax,
                                            bool baby = false)
    {
        ZKURefCountedPtr<IZKPropertyMap> map = newMap();
        map->setProperty(kAdultAnimalMinScaleToken, adultMin, kAllocBucketGeneral);
        map->setProperty(kAdultAnimalMaxScaleToken, adultMax, kAllocBucketGeneral);
        map->setProperty(kBabyAnimalMinScaleToken, babyMin, kAllocBucketGeneral);
        map->setProperty(kBabyAnimalMaxScaleToken, babyMax, kAllocBucketGeneral);
        map->setProperty(kIsBabyAnimalToken, baby, kAllocBucketGeneral);
        return map;
    }
};

TEST_F(ScaleFetcherTest, TheAgeChoosesThePairAndAbsentScalesAreOne)
{
    float min = 0.0f;
    float max = 0.0f;
    // The baby flag selects 0.3 to 0.5 here, while the full variant below gives the adult pair for
    // the very same values.
    ZKEntityScaleFetcher::getEntityMinMaxScale(*animal(0.8f, 1.2f, 0.3f, 0.5f, true), min, max);
    EXPECT_EQ(min, 0.3f);
    EXPECT_EQ(max, 0.5f);
    ZKEntityScaleFetcher::getEntityFullMinMaxScale(*animal(0.8f, 1.2f, 0.3f, 0.5f, true), min, max);
    EXPECT_EQ(min, 0.8f);
    EXPECT_EQ(max, 1.2f);
    // Both variables still hold the adult scales, so reading 1 proves that the defaults are
    // written out.
    ZKEntityScaleFetcher::getEntityMinMaxScale(*newMap(), min, max);
    EXPECT_EQ(min, 1.0f);
    EXPECT_EQ(max, 1.0f);
}

TEST_F(ScaleFetcherTest, AScaleMapsToTheSamePlaceInTheOppositeAgesRange)
{
    // The scale's own value decides the direction, not the baby flag, which is false in every
    // case. 1.0 lies halfway between 0.8 and 1.2, and halfway between 0.3 and 0.5 is 0.4. 0.45 is
    // outside the adult range and three quarters of the way up the baby one: 0.8 + 0.75 * 0.4 =
    // 1.1. Where a range has no width the fraction counts as 0, which avoids a division by zero.
    struct Case
    {
        float adultMin, adultMax, babyMin, babyMax, scale, expected;
    } const cases[] = {
        {0.8f, 1.2f, 0.3f, 0.5f, 1.0f, 0.4f},  // adult to baby
        {0.8f, 1.2f, 0.3f, 0.5f, 0.45f, 1.1f}, // outside the adult range: baby to adult
        {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f},  // the defaults: an empty adult range
        {1.0f, 1.0f, 0.3f, 0.5f, 1.0f, 0.3f},  // an empty adult range gives the baby minimum
        {0.8f, 1.2f, 0.4f, 0.4f, 0.4f, 0.8f},  // an empty baby range gives the adult minimum
    };
    for (Case const& c : cases)
    {
        EXPECT_NEAR(ZKEntityScaleFetcher::mapScaleToOppositeAge(
                        *animal(c.adultMin, c.adultMax, c.babyMin, c.babyMax), c.scale),
                    c.expected, 1e-5f)
            << c.scale << " in adult [" << c.adultMin << ", " << c.adultMax << "]";
    }
}

// Answers the animated query with x = 1 and the reference pose with x = 2.
class PoseSkeleton : public IZKSkeleton
{
public:
    // The overloads taking a name answer false, so a strategy that called one of them would fail
    // the test.
    bool getAnimatedBoneTransform(ZKStringToken const&, ZKUTransform&) const override { return false; }
    bool getAnimatedBoneTransform(ZKBone const& bone, ZKUTransform& out) const override
    {
        return answer(bone, 1.0f, out);
    }
    bool getBonePositionOrigPose(ZKStringToken const&, ZKUVector3&) const override { return false; }
    bool getBoneTransformOrigPose(ZKStringToken const&, ZKUTransform&) const override { return false; }
    bool getBoneTransformOrigPose(ZKBone const& bone, ZKUTransform& out) const override
    {
        return answer(bone, 2.0f, out);
    }

private:
    static bool answer(ZKBone const& bone, float x, ZKUTransform& out)
    {
        // Fills the output before deciding, so the transform is written even for a bone that is
        // answered with false; only index 3 counts as present.
        out = ZKUTransform();
        out.setTranslation({x, 0.0f, 0.0f});
        return bone.mBoneIndex == 3;
    }
};

TEST(BoneTransformTest, EachStrategyAsksItsPoseOfTheSkeleton)
{
    PoseSkeleton const skeleton;
    ZKBone bone;
    bone.mBoneIndex = 3;
    ZKUTransform out;
    EXPECT_TRUE(ZKBoneTransformAnimated(skeleton).getBoneTransform(bone, out));
    EXPECT_EQ(out.getTranslation().x, 1.0f);
    EXPECT_TRUE(ZKBoneTransformOrigPose(skeleton).getBoneTransform(bone, out));
    EXPECT_EQ(out.getTranslation().x, 2.0f);
    // An index the skeleton does not know: its false has to come through the strategy.
    bone.mBoneIndex = 4;
    EXPECT_FALSE(ZKBoneTransformOrigPose(skeleton).getBoneTransform(bone, out));
}

TEST(ModelComponentTest, TheByNameQueryFindsTheBoneFirst)
{
    FakeModelComponent model;
    // Both names lead to an index, but only index 2 gets a pose. The query can therefore fail at
    // either step: "Tail" finds a bone without a pose, "Ear" finds no bone.
    model.bones["Head"] = 2;
    model.bones["Tail"] = 5;
    model.bindPose[2].setTranslation({0.0f, 4.0f, 0.0f});
    IZKModelComponent const& component = model;
    ZKUTransform out;
    EXPECT_TRUE(component.getBoneTransformOrigPoseModelSpace(ZKStringToken("Head"), out));
    EXPECT_EQ(out.getTranslation().y, 4.0f);
    EXPECT_FALSE(component.getBoneTransformOrigPoseModelSpace(ZKStringToken("Tail"), out)) << "no pose";
    EXPECT_FALSE(component.getBoneTransformOrigPoseModelSpace(ZKStringToken("Ear"), out)) << "no bone";
}
} // namespace
