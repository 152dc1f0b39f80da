#pragma once
#include "core/math/ZKUFlags.h"
#include "core/memory/ZKAllocator.h"
#include "render/ZKRProcessEnum.h"

#include <vector>

class IZKErrorHandler;
class IZKRProcessList;
class ZKRCamera;

// One process list per pass of a frame, each with an enabled flag. Collectors read the slots
// directly and add to every enabled slot that holds a list.
struct ZKRProcessMapEntry
{
    IZKRProcessList* list = nullptr;
    bool enabled = false;
};

class ZKRProcessMap
{
public:
    using Flags = ZKUFlags<kZKRProcessSlotCount>;

    // Five empty slots, each enabled or not.
    ZKRProcessMap(bool enabled, IZKErrorHandler& errors);

    void SetList(ZKRProcessEnum slot, IZKRProcessList* list, bool enabled);
    // An empty slot is reported and left alone.
    void BindCamera(ZKRProcessEnum slot, ZKRCamera const* camera);
    // Resets the list of every filled slot, slot 0 first.
    void ResetContainers();
    // Deletes every slot's container and list; the slots keep their pointers, so the map is
    // destroyed right after.
    void DeleteAllLists();
    // Sets the bit of each enabled slot; the other bits stay as they were.
    void GetAllEnabledState(Flags& flags) const;
    void DisableAll();
    void SetAllEnabledState(Flags const& flags);

    ZKRProcessMapEntry const& operator[](ZKRProcessEnum slot) const { return mSlots[slot]; }

private:
    std::vector<ZKRProcessMapEntry, ZKAllocator<ZKRProcessMapEntry, static_cast<eAllocBucket>(13)>> mSlots;
    IZKErrorHandler& mErrors;
};
