// The game's mesh transform modifiers: which kind a scene node gets, the wobbler's growing and
// dying swing, the squisher's volume-keeping squash and spring-back, and the rotater's steady turn.
#include "core/math/IZKUTimekeeper.h"
#include "core/math/ZKUTransform.h"
#include "core/math/ZKUVector3.h"
#include "game/entity/QXMeshTransformModifierFactory.h"
#include "game/entity/QXMeshTransformModifierRotater.h"
#include "game/entity/QXMeshTransformModifierSquisher.h"
#include "game/entity/QXMeshTransformModifierWobbler.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapFactory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <typeinfo>

namespace
{
class FrameTime : public IZKUTimekeeper
{
public:
    float getTimeSinceStartup() const override { return 0.0f; }
    float getFrameDeltaInSeconds() const override { return 1.0f / 30.0f; }
    void update() override {}
};

// How far the modifier turns or stretches the mesh's X axis.
ZKUVector3 xAxisOf(IZKRMeshTransformModifier& modifier)
{
    ZKUTransform out;
    return modifier.applyModifiedTransform(ZKUTransform::identity(), out) ? out.transformDirection({1, 0, 0})
                                                                            : ZKUVector3(1, 0, 0);
}
} // namespace

TEST(QXMeshTransformModifierTest, TheFactoryMakesAWobblerASquisherOrARotaterByTheNodesKind)
{
    FrameTime const time;
    QXMeshTransformModifierFactory factory(time);
    auto const make = [&](int kind)
    {
        return std::unique_ptr<IZKRMeshTransformModifier>(
            factory.createTransformModifier(static_cast<ZKMeshTransformModificationEnum>(kind), nullptr));
    };
    EXPECT_EQ(typeid(*make(0)), typeid(QXMeshTransformModifierWobbler));
    EXPECT_EQ(typeid(*make(1)), typeid(QXMeshTransformModifierSquisher));
    EXPECT_EQ(typeid(*make(2)), typeid(QXMeshTransformModifierRotater));
    EXPECT_EQ(make(3), nullptr);
    EXPECT_EQ(make(-1), nullptr);
}

// Held at amount 1 the swing grows by one radian a second to 0.25 and rocks the mesh within it;
// once the amount is gone it dies down and the mesh comes to rest unbent.
TEST(QXMeshTransformModifierTest, TheWobblersSwingGrowsToItsLimitAndEndsAtRestOnceTheAmountIsGone)
{
    FrameTime const time;
    QXMeshTransformModifierWobbler wobbler(time);
    EXPECT_EQ(xAxisOf(wobbler), ZKUVector3(1, 0, 0)) << "at rest";
    wobbler.updateTransformModification(1.0f, ZKUVector3());
    EXPECT_NEAR(wobbler.getAmplitude(), 1.0f / 30.0f, 1e-6f);
    float widest = 0.0f;
    for (int frame = 0; frame < 60; ++frame)
    {
        wobbler.updateTransformModification(1.0f, ZKUVector3());
        widest = std::max(widest, std::fabs(std::atan2(xAxisOf(wobbler).y, xAxisOf(wobbler).x)));
    }
    EXPECT_FLOAT_EQ(wobbler.getAmplitude(), 0.25f);
    EXPECT_LE(widest, 0.25f + 1e-5f);
    EXPECT_GT(widest, 0.2f);
    int frames = 0;
    while (xAxisOf(wobbler) != ZKUVector3(1, 0, 0) && frames < 1000)
    {
        wobbler.updateTransformModification(0.0f, ZKUVector3());
        ++frames;
    }
    EXPECT_LT(frames, 1000);
    EXPECT_EQ(wobbler.getAmplitude(), 0.0f);
    ZKUTransform out;
    EXPECT_FALSE(wobbler.applyModifiedTransform(ZKUTransform::identity(), out));
}

// One poke along X: the squash rises by 5 dt a frame to 0.6, where the squashed axis is scaled by
// 0.4 and the two across it by 1/sqrt(0.4), then springs back to nothing.
TEST(QXMeshTransformModifierTest, TheSquisherSquashesAlongThePokeKeepingItsVolumeAndSpringsBack)
{
    FrameTime const time;
    QXMeshTransformModifierSquisher squisher(time);
    squisher.updateTransformModification(1.0f, ZKUVector3(1, 0, 0));
    float shortest = 1.0f;
    float widest = 0.0f;
    int frames = 1;
    for (; frames < 100; ++frames)
    {
        ZKUTransform out;
        squisher.applyModifiedTransform(ZKUTransform::identity(), out);
        // The mesh's up axis is laid along the poke and squashed; the two across it widen.
        float const along = out.transformDirection({0, 1, 0}).length();
        if (along < shortest)
        {
            shortest = along;
            widest = out.transformDirection({1, 0, 0}).length();
            EXPECT_NEAR(out.transformDirection({0, 1, 0}).dot({1, 0, 0}), along, 1e-5f) << "along X";
        }
        if (along > 1.0f - 1e-5f)
            break;
        squisher.updateTransformModification(0.0f, ZKUVector3(1, 0, 0));
    }
    EXPECT_NEAR(shortest, 0.4f, 1e-4f);
    EXPECT_NEAR(widest, 1.0f / std::sqrt(0.4f), 1e-3f);
    EXPECT_NEAR(widest * widest * shortest, 1.0f, 1e-3f) << "volume kept";
    // 0.6 in 4 frames of 1/6 each, then back down in 4.
    EXPECT_EQ(frames, 8);
}

// Made without a speed, its parameters draw one between "MinSpeed" and "MaxSpeed": with both 1 it
// turns one radian a second about its axis, whatever the amount.
TEST(QXMeshTransformModifierTest, TheRotaterTurnsSteadilyAtTheSpeedItsParametersGive)
{
    FrameTime const time;
    QXMeshTransformModifierRotater rotater(time, nullptr);
    ZKURefCountedPtr<IZKPropertyMap> const parameters(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
    parameters->setProperty(kMinSpeedToken, 1.0f, kAllocBucketGeneral);
    parameters->setProperty(kMaxSpeedToken, 1.0f, kAllocBucketGeneral);
    rotater.setModificationParameters(*parameters);
    for (int frame = 0; frame < 15; ++frame)
        rotater.updateTransformModification(0.0f, ZKUVector3());
    ZKUVector3 const x = xAxisOf(rotater);
    EXPECT_NEAR(std::atan2(-x.z, x.x), 0.5f, 1e-4f) << "half a second about up";
}
