/*
 * Holds a frame's passes as a fixed row of slots and passes camera binding, resetting and deletion
 * on to their lists. The enabled flags can be saved with GetAllEnabledState, cleared with
 * DisableAll and put back with SetAllEnabledState; they don't affect the other calls here.
 */
#include "render/ZKRProcessMap.h"

#include "core/math/IZKErrorHandler.h"
#include "render/IZKRProcessList.h"

ZKRProcessMap::ZKRProcessMap(bool enabled, IZKErrorHandler& errors)
    : mSlots(kZKRProcessSlotCount, ZKRProcessMapEntry{nullptr, enabled}), mErrors(errors)
{
}

void ZKRProcessMap::SetList(ZKRProcessEnum slot, IZKRProcessList* list, bool enabled)
{
    // A list already in the slot is replaced without being deleted, so it stays the caller's. The
    // slot index is not checked.
    mSlots[slot] = ZKRProcessMapEntry{list, enabled};
}

void ZKRProcessMap::BindCamera(ZKRProcessEnum slot, ZKRCamera const* camera)
{
    if (mSlots[slot].list == nullptr)
    {
        mErrors.report("Process map: a camera was bound to a slot without a list; ignored.");
        return;
    }
    mSlots[slot].list->BindCamera(camera);
}

void ZKRProcessMap::ResetContainers()
{
    for (ZKRProcessMapEntry const& entry : mSlots)
    {
        if (entry.list != nullptr)
        {
            entry.list->Reset();
        }
    }
}

void ZKRProcessMap::DeleteAllLists()
{
    for (ZKRProcessMapEntry const& entry : mSlots)
    {
        if (entry.list != nullptr)
        {
            // The container goes first, while the list that points to it still exists. A list must
            // fill only one slot by now, as each filled slot deletes its own.
            entry.list->DeleteContainer();
            delete entry.list;
        }
    }
}

void ZKRProcessMap::GetAllEnabledState(Flags& flags) const
{
    for (unsigned int slot = 0; slot < kZKRProcessSlotCount; ++slot)
    {
        if (mSlots[slot].enabled)
        {
            // Bits are only ever set, so start from cleared flags: a leftover bit would enable a
            // disabled slot when the state is put back.
            flags.set(slot);
        }
    }
}

void ZKRProcessMap::DisableAll()
{
    for (ZKRProcessMapEntry& entry : mSlots)
    {
        entry.enabled = false;
    }
}

void ZKRProcessMap::SetAllEnabledState(Flags const& flags)
{
    for (unsigned int slot = 0; slot < kZKRProcessSlotCount; ++slot)
    {
        mSlots[slot].enabled = flags.isSet(slot);
    }
}
