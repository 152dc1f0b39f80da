/*
 * Checks a comparison that looks for a tag among the parameters of the object in a perception
 * slot, and the factory that builds it. One comparison is kept while the slot, the record and the
 * parameter map change beneath it, which shows that it reads them at each check.
 */
#include "logic/rules/ZKObjectTagComparison.h"
#include "logic/rules/ComparisonTestSupport.h"
#include "logic/rules/ZKObjectTagComparisonFactory.h"

#include "logic/rules/ZKComparisonDescription.h"

#include "core/math/ZKEntityHandle.h"
#include "entity/ZKPerceptionInfo.h"

namespace
{
ZKPropertyKey const kEdible{ZKStringToken("Edible")};

class ZKObjectTagComparisonTest : public ComparisonTest
{
protected:
    ZKURefCountedPtr<ZKPerceptionInfoContainer> mSlots{new ZKPerceptionInfoContainer};
    ZKPerceptionInfo mFood{ZKEntityHandle(), nullptr, mTime};
};

TEST_F(ZKObjectTagComparisonTest, TestsTheTagOfTheObjectInTheSlot)
{
    ZKObjectTagComparison edible(mSlots, ePerceptionInfo_Food, kEdible, true);
    EXPECT_FALSE(edible.compare()) << "empty slot";
    mSlots->setPerceptionInfo(ePerceptionInfo_Food, &mFood);
    EXPECT_FALSE(edible.compare()) << "no parameters";
    ZKURefCountedPtr<IZKPropertyMap> const parameters = newMap();
    parameters->setProperty(kEdible, true, kAllocBucketGeneral);
    // The record shares this map with the test, so the later removeProperty() is seen by the
    // comparison without touching the slot again.
    mFood.objectParameters = parameters;
    EXPECT_TRUE(edible.compare());
    parameters->removeProperty(kEdible);
    EXPECT_FALSE(edible.compare()) << "the object lacks the tag";

    ZKObjectTagComparison outside(mSlots, static_cast<ePerceptionInfoTypes>(40), kEdible, false);
    EXPECT_FALSE(outside.compare()) << "a slot beyond the container reads empty";
}

TEST_F(ZKObjectTagComparisonTest, WithoutALiveEntityNothingIsBuilt)
{
    ZKURefCountedPtr<IZKPropertyMap> const description = newMap();
    // A GUID without a manager never resolves to an entity, and the factory answers that with null
    // instead of a comparison.
    ZKComparisonDescription::writeEntity(*description, ZKEntityHandle(4, nullptr));
    EXPECT_EQ(ZKObjectTagComparisonFactory().create(description), nullptr);
}
} // namespace
