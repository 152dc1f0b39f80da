#pragma once
// An animal with perception records, a behaviour graph and a variable table, and objects it
// perceives, for the perception test and action tests.
#include "logic/rules/ActionTestSupport.h"

#include "entity/ZKPerceptionInfo.h"
#include "entity/ZKPerceptionInfoContainer.h"
#include "logic/rules/ZKComparisonDescription.h"
#include "logic/rules/ZKVariableTableRef.h"

#include <memory>
#include <vector>

class PerceptionTest : public ActionTest
{
protected:
    PerceptionTest()
    {
        mAnimal.setProperty(kPerceptionInfoContainerToken, mRecords, kAllocBucketGeneral);
        mAnimal.setProperty(kBehaviorComponentToken, ZKURefCountedPtr<IZKBehaviorComponent>(mGraph.get()),
                            kAllocBucketGeneral);
    }

    // A description of a test or action on the animal's slot, with its variable table.
    ZKURefCountedPtr<IZKPropertyMap> about(ePerceptionInfoTypes slot) const
    {
        ZKURefCountedPtr<IZKPropertyMap> description = newMap();
        ZKComparisonDescription::writeEntity(*description, ZKEntityHandle(&mAnimal, &mManager));
        description->setProperty(kPerceptionInfoTypeToken, slot, kAllocBucketGeneral);
        ZKVariableTableRef::write(*description, mTable.get());
        return description;
    }
    // A record of the entity (a new one without it) put into the slot.
    ZKPerceptionInfo& perceive(ePerceptionInfoTypes slot, IZKEntity* entity = nullptr)
    {
        IZKEntity& object = entity != nullptr ? *entity : spawn(mNextGuid++);
        mPerceived.push_back(
            std::make_unique<ZKPerceptionInfo>(ZKEntityHandle(&object, &mManager), &mTrust, mTime));
        mRecords->setPerceptionInfo(slot, mPerceived.back().get());
        return *mPerceived.back();
    }
    // A record of an entity that no longer exists.
    ZKPerceptionInfo& perceiveGone(ePerceptionInfoTypes slot)
    {
        mPerceived.push_back(
            std::make_unique<ZKPerceptionInfo>(ZKEntityHandle(99, &mManager), &mTrust, mTime));
        mRecords->setPerceptionInfo(slot, mPerceived.back().get());
        return *mPerceived.back();
    }

    ZKURefCountedPtr<ZKPerceptionInfoContainer> mRecords{new ZKPerceptionInfoContainer};
    ZKURefCountedPtr<FakeBehaviorComponent> mGraph{new FakeBehaviorComponent};
    IZKEntity& mAnimal = spawn(1, "Panda");
    ZKURefCountedPtr<IZKPropertyMap> mTable = newMap();
    float mTrust = 0.5f;
    unsigned int mNextGuid = 10;
    std::vector<std::unique_ptr<ZKPerceptionInfo>> mPerceived;
};
