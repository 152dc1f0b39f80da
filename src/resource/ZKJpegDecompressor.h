#pragma once
#include "resource/IZKImageDecompressor.h"

// JPEG out of a byte source. The picture is scaled down by the library itself towards the
// image's size (1/1, 1/2, 1/4 or 1/8). A stream that runs past the end of its input counts as
// corrupt.
class ZKJpegDecompressor : public IZKImageDecompressor
{
public:
    unsigned int decompressImage(IZKBufferedInput& input, IZKImageProxy& image) override;
    bool readImageInfo(IZKBufferedInput& input, RALTextureInfo& info) override;

    // The denominator of the scale at which a picture is decoded into an image: the larger of the
    // two size ratios, at most 8, rounded down to a scale the library supports.
    static unsigned int calcScaleDenominator(unsigned int pictureWidth, unsigned int pictureHeight,
                                             unsigned int imageWidth, unsigned int imageHeight);
};
