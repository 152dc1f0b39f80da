/*
 * Sends creation through reload, so new and existing fills read a description the same way.
 */
#include "render/material/ZKRTextureGenColorFillFactory.h"

#include "render/material/ZKRTextureGenColorFill.h"
#include "render/material/ZKRTextureGenOpReading.h"

IZKRTextureGenOp* ZKRTextureGenColorFillFactory::create(IZKPropertyMap const& description) const
{
    return createGenOp<ZKRTextureGenColorFill>(*this, description);
}

bool ZKRTextureGenColorFillFactory::reload(IZKRTextureGenOp& op, IZKPropertyMap const& description) const
{
    auto* const fill = dynamic_cast<ZKRTextureGenColorFill*>(&op);
    if (fill == nullptr)
    {
        return false;
    }
    readGenOpBasics(op, description);
    ZKUColor colour;
    // Read into a local first, so a missing or non-finite colour leaves the fill's previous one in
    // place.
    if (!readGenOpColor(description, kColorFillToken, colour))
    {
        return false;
    }
    fill->setColor(colour);
    return true;
}
