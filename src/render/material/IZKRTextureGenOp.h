#pragma once
#include "core/string/ZKStringToken.h"

class IRALDevice;
class IRALTexture;
class ZKRTexture;

// One step of a texture generator: it paints into the locked 32-bit RGBA destination.
class IZKRTextureGenOp
{
public:
    virtual ~IZKRTextureGenOp() = default;
    virtual bool operate(unsigned char* texels, unsigned int pitch, ZKRTexture& destination) = 0;
    // Prepares before operate; may fill the generator's two scratch device textures, which the
    // generator owns.
    virtual bool setup(IRALDevice& device, IRALTexture*& scratch1, IRALTexture*& scratch2) = 0;
    virtual ZKStringToken getName() const = 0;
    virtual void setName(ZKStringToken const& name) = 0;
    // "ColorFill" or "LayerBlender".
    virtual ZKStringToken getType() const = 0;
    // The size this operation wants; 0 x 0 for none.
    virtual void getDestinationTextureSize(int& width, int& height) const = 0;
    virtual bool isActive() const = 0;
    virtual void setActive(bool active) = 0;
};
