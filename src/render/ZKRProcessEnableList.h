#pragma once
#include "render/ZKRProcessEnum.h"

// A drawable's own say in which slots of a process map it takes part.
struct ZKRProcessEnableList
{
    void setAllEnabled(bool enabled)
    {
        for (bool& slot : slots)
        {
            slot = enabled;
        }
    }

    bool slots[kZKRProcessSlotCount] = {true, true, true, true, true};
};
