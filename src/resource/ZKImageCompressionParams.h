#pragma once

// How one image is compressed: the quality tried first (0-100) and the fixed size of the buffer
// that receives it.
struct ZKImageCompressionParams
{
    int quality;
    unsigned long outputSize;
};
