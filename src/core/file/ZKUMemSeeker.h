#pragma once

// A file read whole into memory: its size in bytes, the reading position and the bytes.
struct ZKUMemSeeker
{
    unsigned int size = 0;
    unsigned int position = 0;
    unsigned char const* data = nullptr;
};
