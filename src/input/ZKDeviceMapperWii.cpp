/*
 * Maps a range of virtual devices to 0, then sets the saves last so the loop cannot overwrite
 * their 1.
 */
#include "input/ZKDeviceMapperWii.h"

ZKDeviceMapperWii::ZKDeviceMapperWii()
{
    for (int device = kVirtualDeviceData; device <= kVirtualDeviceDisc6; ++device)
    {
        mDevices[static_cast<eZKVirtualDevices>(device)] = 0;
    }
    mDevices[kVirtualDeviceSaves] = 1;
}
