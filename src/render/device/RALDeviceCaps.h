#pragma once

// What a render device can do. Only the second value (at least 4 for shadow maps) is read; the
// rest is kept as plain data.
struct RALDeviceCaps
{
    unsigned int value0 = 1;
    unsigned int value1 = 1;
    unsigned int value2 = 256;
    unsigned int value3 = 256;
    bool flag0 = true;
    bool flag1 = true;
    bool flag2 = false;
    bool flag3 = false;
};
