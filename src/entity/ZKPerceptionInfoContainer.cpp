/*
 * Keeps a fixed table of record pointers, with one range check guarding both reads and writes.
 */
#include "entity/ZKPerceptionInfoContainer.h"

ZKPerceptionInfo* ZKPerceptionInfoContainer::getPerceptionInfo(ePerceptionInfoTypes slot) const
{
    return isSlot(slot) ? mSlots[slot] : nullptr;
}

void ZKPerceptionInfoContainer::setPerceptionInfo(ePerceptionInfoTypes slot, ZKPerceptionInfo* record)
{
    if (isSlot(slot))
    {
        mSlots[slot] = record;
    }
}

void ZKPerceptionInfoContainer::clearPerceptionInfo(ZKPerceptionInfo const* record)
{
    // The scan runs to the end, since the same record may sit in several slots.
    for (ZKPerceptionInfo*& held : mSlots)
    {
        if (held == record)
        {
            held = nullptr;
        }
    }
}
