#pragma once

// How a file is opened through the engine file system.
struct ZKUFileMode
{
    // Only create-for-writing has the bit of value 4 set; drives test that bit to open a file that
    // need not exist yet.
    enum eAccessMode
    {
        kAccessRead = 1,
        kAccessCreate = 4,
    };

    // Carried to the platform as open-mode bits.
    enum eOpenMode
    {
        kOpenBinary = 1,
        kOpenText = 2,
    };
};
