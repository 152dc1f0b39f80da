#pragma once
#include "core/file/IZKDeviceMapper.h"

// The console's devices: every virtual device on the disc (physical 0) except the saves, which
// are in flash storage (physical 1).
class ZKDeviceMapperWii : public IZKDeviceMapper
{
public:
    ZKDeviceMapperWii();
    int getNumDevices() const override { return 2; }
};
