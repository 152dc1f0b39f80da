#pragma once
#include "render/material/IZKRTextureGenOpFactory.h"

// Colour fills from "ColorFill" (red, green, blue; alpha is 1), with "Name" and "Active".
class ZKRTextureGenColorFillFactory : public IZKRTextureGenOpFactory
{
public:
    IZKRTextureGenOp* create(IZKPropertyMap const& description) const override;
    // False without a finite "ColorFill"; the name and active flag are taken all the same.
    bool reload(IZKRTextureGenOp& op, IZKPropertyMap const& description) const override;
};
