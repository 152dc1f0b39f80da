#pragma once

// The devices callers name; a device mapper turns each into a physical device index.
enum eZKVirtualDevices : int
{
    // Data files read through the engine file system.
    kVirtualDeviceData = 0,
    // Packages loaded whole and streamed video.
    kVirtualDevicePackages = 1,
    // Save files in flash storage.
    kVirtualDeviceSaves = 2,
    kVirtualDeviceDisc3 = 3,
    kVirtualDeviceDisc4 = 4,
    kVirtualDeviceDisc5 = 5,
    kVirtualDeviceDisc6 = 6,
};
