// The cursor's ray-pick finder with the carried entity's ignorer: a hit on the carried entity is
// skipped and the next hit taken.
#include "core/math/ZKULineSegment.h"
#include "entity/EntityTestSupport.h"
#include "entity/SettingFakes.h"
#include "game/tools/QXCursorRayPicker.h"
#include "game/tools/QXRayPickOutputEntityIgnorer.h"
#include "game/tools/QXRayPickOutputFinder.h"
#include "input/IZKPickingRayProvider.h"
#include "physics/IZKWorldRayCast.h"

#include <gtest/gtest.h>

namespace
{
// Every cast meets the hits given, in their order.
class ListedHits final : public IZKWorldRayCast
{
public:
    // This form and the one with a fraction report a miss, so a pick in these tests can come only
    // through the form that fills a list of hits.
    bool castRay(eZKCollisionLayer, ZKUVector3 const&, ZKUVector3 const&, ZKRayPickOutput&) const override
    {
        return false;
    }
    // Replaces the caller's list with a copy and returns true whatever the list holds. The layer
    // and both vectors are ignored.
    bool castRay(eZKCollisionLayer, ZKUVector3 const&, ZKUVector3 const&, Hits* out) const override
    {
        *out = hits;
        return true;
    }
    bool castRay(eZKCollisionLayer, ZKUVector3 const&, ZKUVector3 const&, float&, ZKUVector3&) const override
    {
        return false;
    }
    Hits hits;
};

class DownwardRay final : public IZKPickingRayProvider
{
public:
    bool getRay(ZKULineSegment& out) const override
    {
        // Starts 10 up and points straight down. The direction has no effect on the result, since
        // ListedHits does not look at the ray.
        out = ZKULineSegment({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f});
        return true;
    }
};

class QXRayPickOutputFinderTest : public EntityTest
{
protected:
    // The body runs after the members are built, so mPicker is made while mSettings has no setting
    // yet. The setting has to be in place before the first mPicker.update().
    QXRayPickOutputFinderTest()
    {
        mSetting.rayCast = &mHits;
        mSettings.setting = &mSetting;
    }

    // Appends, so the order of the calls is the order of the hits along the ray. Nothing here
    // sorts by fraction, so a nearer entity must be added first.
    IZKEntity& hitEntity(unsigned int guid, float fraction)
    {
        IZKEntity& entity = spawnIn(guid);
        ZKRayPickOutput hit;
        hit.entity = ZKEntityHandle(&entity, &mSetting.entities);
        hit.fraction = fraction;
        mHits.hits.push_back(hit);
        return entity;
    }
    IZKEntity& spawnIn(unsigned int guid)
    {
        ZKURefCountedPtr<ZKEntity> const entity = build(guid);
        mSetting.entities.adopt(entity);
        mSetting.entities.addEntityToWorld(*entity);
        return *entity;
    }

    // Declared in the order of use: mPicker is built from mRay and mSettings, and mFinder from
    // mPicker.
    ListedHits mHits;
    FakeSetting mSetting;
    FakeSettingManager mSettings;
    DownwardRay mRay;
    QXCursorRayPicker mPicker{mRay, mSettings, 1, newMap()};
    QXRayPickOutputFinder mFinder{mPicker};
};

TEST_F(QXRayPickOutputFinderTest, TheCarriedEntitysHitIsSkippedAndTheNextHitTaken)
{
    IZKEntity& carried = hitEntity(7, 0.2f);
    IZKEntity& behind = hitEntity(8, 0.5f);
    mPicker.update();
    QXRayPickOutputEntityIgnorer ignorer;
    IZKRayPickOutputFinder::Operators operators{&ignorer};

    // Nothing ignored yet: the nearest hit.
    ZKRayPickOutput const* found = mFinder.findRayPickOutput(operators);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->entity.getGUID(), carried.getId());

    // The operators list holds a pointer to the ignorer, so this change counts at the next find
    // without another mPicker.update().
    ignorer.setEntity(&carried);
    found = mFinder.findRayPickOutput(operators);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->entity.getGUID(), behind.getId());

    // Only the carried entity under the cursor: nothing is found.
    mHits.hits.pop_back();
    // The hit list itself has changed, so the picker must cast again before the finder can see it.
    mPicker.update();
    EXPECT_EQ(mFinder.findRayPickOutput(operators), nullptr);
}
} // namespace
