#pragma once
#include "core/string/ZKStringToken.h"

class IRALDevice;
class ZKRTexture;

// Paints one texture by running a list of operations into it.
class IZKRTextureGenerator
{
public:
    virtual ~IZKRTextureGenerator() = default;
    virtual ZKStringToken getName() const = 0;
    virtual bool generate(ZKRTexture& destination, unsigned long index, IRALDevice& device) = 0;
    // The largest width and height any operation asks for; 0 when none does.
    virtual void getDestinationTextureSize(int& width, int& height) const = 0;
};
