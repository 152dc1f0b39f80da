#pragma once

class IZKImageProxy;

// Moves one row of pixels between an image and the codec's RGB rows (3 bytes a pixel).
class ZKJpegColorConverter
{
public:
    explicit ZKJpegColorConverter(IZKImageProxy& image) : mImage(image) {}

    // Fills row with line of the image; alpha is not read.
    void formatLineToJpegRGB(unsigned int line, unsigned char* row) const;
    // Stores row as line of the image; decoded pixels are opaque.
    void formatLineFromJpegRGB(unsigned int line, unsigned char const* row);

private:
    IZKImageProxy& mImage;
};
