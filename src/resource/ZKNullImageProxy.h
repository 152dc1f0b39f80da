#pragma once
#include "resource/IZKImageProxy.h"

// One pixel that keeps nothing: the decoder runs over it to measure a compressed stream.
class ZKNullImageProxy : public IZKImageProxy
{
public:
    void getPixel(unsigned int, unsigned int, Color&) const override {}
    void setPixel(unsigned int, unsigned int, ConstColor const&) override {}
    unsigned int getWidth() const override { return 1; }
    unsigned int getHeight() const override { return 1; }
};
