#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "entity/ZKPerceptionInfoContainer.h"
#include "property/value/IZKPropertyMap.h"

class IZKEntity;

// The slot of an animal's perception that a test or action reads, found again at every use: the
// description's live entity gives the records ("PerceptionInfoContainer"), its
// "PerceptionInfoType" the slot (default None). Without an entity or records every slot is empty.
// It keeps the description, which the slot refers into.
class ZKPerceptionInfoSlot
{
public:
    explicit ZKPerceptionInfoSlot(ZKURefCountedConstPtr<IZKPropertyMap> description);

    // The record in the slot; null when empty.
    ZKPerceptionInfo* get() const { return get(mKind); }
    // The record in another slot of the same animal (its own record is in Self).
    ZKPerceptionInfo* get(ePerceptionInfoTypes kind) const;
    IZKPropertyMap const& getDescription() const { return *mDescription; }

    // The record's perceived entity while it lives; null once it is gone.
    static IZKEntity const* resolve(ZKPerceptionInfo const& record);
    // The animal's "EntityScale" read through its own record; 1 without one.
    float getOwnScale() const;

private:
    ZKURefCountedConstPtr<IZKPropertyMap> mDescription;
    ZKURefCountedPtr<ZKPerceptionInfoContainer> mContainer;
    ePerceptionInfoTypes const& mKind;
};
