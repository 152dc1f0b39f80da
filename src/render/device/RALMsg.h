#pragma once

// The render layer's message type id, set when its registry registers it.
struct RALMsg
{
    static inline unsigned int DeviceLostOrReset = 0;
};
