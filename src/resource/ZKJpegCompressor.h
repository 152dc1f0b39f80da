#pragma once
#include "resource/IZKImageCompressor.h"

// JPEG into a buffer of fixed size: tries the starting quality, then 5 less each time down to 0,
// until the stream fits.
class ZKJpegCompressor : public IZKImageCompressor
{
public:
    explicit ZKJpegCompressor(int quality) : mQuality(quality) {}

    // The length of the JPEG stream at the first quality that fits; 0 when none does.
    unsigned int compressImage(IZKImageProxy& image, IZKBufferedOutput& output) override;

private:
    static unsigned int compressAtLevel(IZKBufferedOutput& output, IZKImageProxy& image, int quality);

    int mQuality;
};
