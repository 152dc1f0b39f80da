#pragma once

// A rectangle of RGB(A) pixels that the codec reads and writes one pixel at a time. A null alpha
// pointer leaves the alpha channel alone.
class IZKImageProxy
{
public:
    struct Color
    {
        unsigned char* red;
        unsigned char* green;
        unsigned char* blue;
        unsigned char* alpha;
    };
    struct ConstColor
    {
        unsigned char const* red;
        unsigned char const* green;
        unsigned char const* blue;
        unsigned char const* alpha;
    };

    virtual ~IZKImageProxy() = default;
    // Writes the pixel's channels through the color's pointers.
    virtual void getPixel(unsigned int x, unsigned int y, Color& color) const = 0;
    // Reads the pixel's channels through the color's pointers.
    virtual void setPixel(unsigned int x, unsigned int y, ConstColor const& color) = 0;
    virtual unsigned int getWidth() const = 0;
    virtual unsigned int getHeight() const = 0;
};
