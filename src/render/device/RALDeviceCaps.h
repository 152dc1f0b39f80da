#pragma once

// What a render device can do. The second value (at least 4 for shadow maps) and the largest
// texture sides are read; the rest is kept as plain data.
struct RALDeviceCaps
{
    unsigned int value0 = 1;
    unsigned int value1 = 1;
    unsigned int maxTextureWidth = 256;
    unsigned int maxTextureHeight = 256;
    bool flag0 = true;
    bool flag1 = true;
    bool flag2 = false;
    bool flag3 = false;
};
