#pragma once
#include "core/math/ZKUColor.h"
#include "render/material/ZKRTextureGenOp.h"

// Fills the whole destination with one colour.
class ZKRTextureGenColorFill : public ZKRTextureGenOp
{
public:
    // Every texel, row by row, takes the colour; false for a destination that is not 32-bit RGBA.
    bool operate(unsigned char* texels, unsigned int pitch, ZKRTexture& destination) override;
    bool setup(IRALDevice&, IRALTexture*&, IRALTexture*&) override { return true; }
    ZKStringToken getType() const override { return sType; }
    void getDestinationTextureSize(int& width, int& height) const override { width = height = 0; }

    ZKUColor const& getColor() const { return mColor; }
    void setColor(ZKUColor const& colour) { mColor = colour; }

    static ZKStringToken const sType;

private:
    ZKUColor mColor;
};
