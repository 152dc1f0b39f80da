#pragma once
#include "sound/kit/ZKWWiseLowLevelIO.h"

// The console's low-level I/O object: it gives no device description.
class ZKWWiseLowLevelIOWii : public ZKWWiseLowLevelIO
{
public:
    using ZKWWiseLowLevelIO::ZKWWiseLowLevelIO;
    virtual AKRESULT GetDeviceDesc(AkDeviceDesc&) { return AK_Fail; }
};
