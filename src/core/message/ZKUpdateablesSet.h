#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/message/IZKUpdateable.h"

#include <vector>

// Updates its entries in the order they were added; entries may come and go. An entry added twice
// is updated twice. Entries are not owned: remove one before destroying it.
//
// An entry's update may add or remove entries: an added one is first updated in the next walk, a
// removed one that the walk has not reached yet is not updated; every other entry is updated once.
class ZKUpdateablesSet final : public IZKUpdateable
{
public:
    void addUpdateable(IZKUpdateable& updateable);
    // Removes the first occurrence; the others keep their order. An absent object changes nothing.
    void removeUpdateable(IZKUpdateable& updateable);
    void update() override;

private:
    void removeVacatedSlots();

    // A removal during a walk leaves a null slot, so the walk's positions stay put; the slots are
    // closed once the outermost walk ends.
    std::vector<IZKUpdateable*, ZKAllocator<IZKUpdateable*, kAllocBucketGeneral>> mEntries;
    int mWalkDepth = 0;
    bool mHasVacatedSlots = false;
};
