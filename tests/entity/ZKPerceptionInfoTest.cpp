/*
 * Checks the record a perceiver keeps about one object, and the container that files such records
 * by slot. The tests build records through the factory from a settable clock, an object handle
 * with GUID 12 and the perceiver's property map, then change the clock or the map and read the
 * record back. The test owns the records throughout; the container is handed raw pointers to them.
 */
#include "entity/ZKPerceptionInfo.h"
#include "entity/ZKPerceptionInfoContainer.h"
#include "entity/ZKPerceptionInfoContainerFactory.h"
#include "entity/ZKPerceptionInfoFactory.h"

#include "core/math/IZKUTimekeeper.h"
#include "property/PropertyMapTestSupport.h"
#include "property/keys/ZKPropKeys.h"

#include <memory>

namespace
{
class SetClock final : public IZKUTimekeeper
{
public:
    float getTimeSinceStartup() const override { return now; }
    float getFrameDeltaInSeconds() const override { return 0.0f; }
    void update() override {}
    float now = 0.0f;
};

class ZKPerceptionInfoTest : public PropertyMapTest
{
protected:
    std::unique_ptr<ZKPerceptionInfo> record()
    {
        return std::unique_ptr<ZKPerceptionInfo>(mRecords.create(mObject, *mAnimal));
    }

    // Declared before the factory, which is constructed from it: members are initialised in
    // declaration order.
    SetClock mClock;
    ZKPerceptionInfoFactory mRecords{mClock};
    ZKEntityHandle mObject{12, nullptr};
    ZKURefCountedPtr<IZKPropertyMap> mAnimal = newMap();
};

TEST_F(ZKPerceptionInfoTest, ANewRecordKnowsNothingYet)
{
    std::unique_ptr<ZKPerceptionInfo> const info = record();
    EXPECT_EQ(info->object.getGUID(), 12u);
    EXPECT_EQ(info->type, ePerceptionInfo_None);
    for (float distance : {info->distanceSq, info->playerProxyDistanceSq, info->headDistanceSq,
                           info->headDistanceIgnoreYSq, info->headDistanceProjectedSq,
                           info->verticalHeadDistance, info->verticalDistance, info->timeSinceMouseOver})
    {
        EXPECT_EQ(distance, std::numeric_limits<float>::max());
    }
    EXPECT_EQ(info->getTimeSinceEngaged(), -1.0f);
    EXPECT_EQ(info->getTimeSinceDisengaged(), -1.0f);
    EXPECT_EQ(info->interests.size(), 9u);
    EXPECT_EQ(info->getTrust(), 0.0f) << "the perceiver has no Trust";
}

TEST_F(ZKPerceptionInfoTest, EngagingStampsOnlyChangesAndAStampOfZeroCountsAsNever)
{
    std::unique_ptr<ZKPerceptionInfo> const info = record();
    info->setEngagedByMe(true);
    // The stamp taken here is 0, which reads as never engaged, so the answer is -1 and not 0 - 0 =
    // 0.
    EXPECT_EQ(info->getTimeSinceEngaged(), -1.0f) << "engaged at time 0";

    mClock.now = 2.0f;
    info->setEngagedByMe(false);
    mClock.now = 3.0f;
    info->setEngagedByMe(true);
    mClock.now = 5.0f;
    // Already engaged, so the stamp stays at 3 and the time since is 5 - 3 = 2; stamping again
    // would give 0.
    info->setEngagedByMe(true);
    EXPECT_EQ(info->engagedTime, 3.0f);
    EXPECT_EQ(info->getTimeSinceEngaged(), 2.0f);
    mClock.now = 6.0f;
    info->setEngagedByMe(false);
    EXPECT_EQ(info->getTimeSinceDisengaged(), 0.0f);
    EXPECT_EQ(info->engagedTime, 3.0f) << "disengaging leaves the engaged time";
}

TEST_F(ZKPerceptionInfoTest, TrustIsReadLive)
{
    mAnimal->setProperty(kTrustToken, 0.25f, kAllocBucketGeneral);
    std::unique_ptr<ZKPerceptionInfo> const info = record();
    EXPECT_EQ(info->getTrust(), 0.25f);
    // Changed after the record was made, so a value copied at creation would still read 0.25.
    mAnimal->setProperty(kTrustToken, 0.75f, kAllocBucketGeneral);
    EXPECT_EQ(info->getTrust(), 0.75f);
}

TEST_F(ZKPerceptionInfoTest, TheContainerHoldsRecordsBySlot)
{
    ZKURefCountedPtr<ZKPerceptionInfoContainer> const slots(ZKPerceptionInfoContainerFactory().create());
    std::unique_ptr<ZKPerceptionInfo> const food = record();
    std::unique_ptr<ZKPerceptionInfo> const player = record();
    for (ePerceptionInfoTypes slot :
         {ePerceptionInfo_Food, ePerceptionInfo_AttentionTarget, ePerceptionInfo_Toy})
    {
        slots->setPerceptionInfo(slot, food.get());
    }
    slots->setPerceptionInfo(ePerceptionInfo_Player, player.get());
    EXPECT_EQ(slots->getPerceptionInfo(ePerceptionInfo_Food), food.get());

    // The food record sits in three slots, and one call must empty them all while leaving the
    // player's slot alone.
    slots->clearPerceptionInfo(food.get());
    for (int slot = 0; slot < 32; ++slot)
    {
        EXPECT_EQ(slots->getPerceptionInfo(static_cast<ePerceptionInfoTypes>(slot)),
                  slot == ePerceptionInfo_Player ? player.get() : nullptr)
            << slot;
    }
    // Clearing a record that is no longer held changes nothing.
    slots->clearPerceptionInfo(food.get());
    EXPECT_EQ(slots->getPerceptionInfo(ePerceptionInfo_Player), player.get());

    // Slots run from 0 to 31. Setting 32, the first past the end, or -1 is ignored, and reading
    // them gives null.
    for (int outside : {32, 40, -1})
    {
        slots->setPerceptionInfo(static_cast<ePerceptionInfoTypes>(outside), player.get());
        EXPECT_EQ(slots->getPerceptionInfo(static_cast<ePerceptionInfoTypes>(outside)), nullptr);
    }
}
} // namespace
