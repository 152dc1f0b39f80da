/*
 * Checks two users of ray casts against a scripted world: one picks the nearest hit whose entity
 * is still alive, the other drops a position onto the ground. A test sets the hits or the ground
 * fraction, makes the call and then inspects both the result and the ray that was cast. No
 * geometry is involved, so the fractions are simply what the script says.
 */
#include "entity/ZKFindNearestRayCollider.h"
#include "entity/ZKGroundFinder.h"

#include "entity/EntityTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Answers the list form with its hits and the single-hit form with its fraction, and remembers
// the last ray.
class ScriptedRayCast final : public IZKWorldRayCast
{
public:
    // Misses without remembering the ray, so code that used this form would find nothing here.
    bool castRay(eZKCollisionLayer, ZKUVector3 const&, ZKUVector3 const&, ZKRayPickOutput&) const override
    {
        return false;
    }
    bool castRay(eZKCollisionLayer layer, ZKUVector3 const& from, ZKUVector3 const& to,
                 Hits* out) const override
    {
        remember(layer, from, to);
        if (out != nullptr)
        {
            // Appends and never clears, so stale entries in the caller's list stay visible unless
            // the caller empties it first.
            out->insert(out->end(), hits.begin(), hits.end());
        }
        return !hits.empty();
    }
    bool castRay(eZKCollisionLayer layer, ZKUVector3 const& from, ZKUVector3 const& to, float& fraction,
                 ZKUVector3&) const override
    {
        remember(layer, from, to);
        // A negative fraction, the starting value, means there is no ground; fraction is then left
        // untouched.
        if (groundFraction < 0.0f)
        {
            return false;
        }
        fraction = groundFraction;
        return true;
    }

    Hits hits;
    float groundFraction = -1.0f;
    // The casts are const, so the record of the last ray has to be mutable.
    mutable eZKCollisionLayer lastLayer = kCollisionLayerNoInteractions;
    mutable ZKUVector3 lastFrom;
    mutable ZKUVector3 lastTo;

private:
    void remember(eZKCollisionLayer layer, ZKUVector3 const& from, ZKUVector3 const& to) const
    {
        lastLayer = layer;
        lastFrom = from;
        lastTo = to;
    }
};

class RayColliderTest : public EntityTest
{
protected:
    ZKRayPickOutput hit(unsigned int guid, float fraction)
    {
        ZKRayPickOutput output;
        output.entity = ZKEntityHandle(guid, &mManager);
        output.fraction = fraction;
        // The normal carries the fraction in z, which lets a test see that the normal and the
        // distance come from the same hit.
        output.normal = {0.0f, 0.0f, fraction};
        return output;
    }

    ScriptedRayCast mCast;
};

TEST_F(RayColliderTest, TheNearestBodyWhoseEntityStillLivesIsFound)
{
    spawn(8);
    // Entity 99 was never spawned, so its nearer hit at 0.2 has to be passed over for entity 8 at
    // 0.5.
    mCast.hits = {hit(99, 0.2f), hit(8, 0.5f)};
    // The second vector is a displacement and not an end point. Its length of 2 must not count:
    // the ray ends at z = 3 + 10 * 1 = 13, not at 3 + 10 * 2 = 23.
    ZKFindNearestRayCollider finder(ZKULineSegment({1.0f, 2.0f, 3.0f}, {0.0f, 0.0f, 2.0f}), 10.0f, mCast,
                                    &mManager);
    IZKWorldRayCast::Hits out = {hit(5, 0.0f)};
    ASSERT_TRUE(finder.searchForNearestEntities(kCollisionLayerAll, out));
    EXPECT_EQ(out.size(), 2u) << "the list is emptied before the cast";
    EXPECT_EQ(finder.getFoundEntity().getGUID(), 8u);
    EXPECT_EQ(finder.getHitValue(), 0.5f);
    EXPECT_EQ(finder.getHitNormal().z, 0.5f);
    // Along the unit direction for the given length, not the segment's own.
    EXPECT_EQ(mCast.lastTo.z, 13.0f);
    EXPECT_EQ(mCast.lastLayer, kCollisionLayerAll);
}

TEST_F(RayColliderTest, NoHitOrNoLiveEntityFindsNothing)
{
    ZKFindNearestRayCollider finder(ZKULineSegment({}, {0.0f, -1.0f, 0.0f}), 5.0f, mCast, &mManager);
    IZKWorldRayCast::Hits out;
    EXPECT_FALSE(finder.searchForNearestEntities(kCollisionLayerAll, out));
    // Now the cast itself succeeds, but its one hit has no live entity, so the search must still
    // report failure.
    mCast.hits = {hit(99, 0.2f)};
    EXPECT_FALSE(finder.searchForNearestEntities(kCollisionLayerAll, out));
    EXPECT_FALSE(finder.getFoundEntity().isValid());
}

TEST_F(RayColliderTest, TheGroundFinderDropsTransformsOntoTheWorldOnly)
{
    ZKGroundFinder const ground(mCast);
    ZKUTransform transform;
    transform.setTranslation({2.0f, 3.0f, 4.0f});
    ground.moveTransformToGround(transform);
    EXPECT_EQ(transform.getTranslation().y, 3.0f) << "no ground below: left as it is";
    EXPECT_EQ(mCast.lastLayer, kCollisionLayerRayCollidesWithOnlyWorld);
    // The cast reaches 4 down from the position: 3 - 4 = -1.
    EXPECT_EQ(mCast.lastTo.y, -1.0f);

    mCast.groundFraction = 0.5f;
    ground.moveTransformToGround(transform);
    EXPECT_EQ(transform.getTranslation().x, 2.0f);
    // Half way along that ray: 3 + 0.5 * (-1 - 3) = 1. Only y changes.
    EXPECT_EQ(transform.getTranslation().y, 1.0f);
    EXPECT_EQ(transform.getTranslation().z, 4.0f);

    EXPECT_TRUE(ground.isOnGround({0.0f, 5.0f, 0.0f}, 2.0f));
    // Here the caller's distance sets the reach: 5 - 2 = 3.
    EXPECT_EQ(mCast.lastTo.y, 3.0f);
}
} // namespace
