#pragma once
#include "core/file/eZKVirtualDevices.h"
#include "core/memory/ZKAllocator.h"

#include <functional>
#include <map>
#include <utility>

// Turns the virtual devices that callers name into the physical device indices of the platform.
class IZKDeviceMapper
{
public:
    virtual ~IZKDeviceMapper() = default;
    virtual int getNumDevices() const = 0;

    // The physical index of the device, -1 when the mapper does not know it.
    int getPhysicalDevice(eZKVirtualDevices device) const
    {
        auto const found = mDevices.find(device);
        return found != mDevices.end() ? found->second : -1;
    }

protected:
    using Devices = std::map<eZKVirtualDevices, int, std::less<eZKVirtualDevices>,
                             ZKAllocator<std::pair<eZKVirtualDevices const, int>, kAllocBucketFileLayer>>;
    Devices mDevices;
};
