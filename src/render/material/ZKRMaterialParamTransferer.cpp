/*
 * Carries a value for each registered semantic from a source material to a destination. Parameters
 * travel as raw bytes through a stack buffer, textures as pointers set through the destination's
 * own handle. A semantic that cannot be carried is skipped and the loop goes on to the next.
 */
#include "render/material/ZKRMaterialParamTransferer.h"

#include "core/string/ZKString.h"
#include "render/material/IZKRMaterial.h"
#include "render/material/IZKRMaterialParam.h"
#include "render/material/ZKRMaterialParamConstValue.h"
#include "render/material/ZKRMaterialParamValue.h"

void ZKRMaterialParamTransferer::transfer(ZKURefCountedPtr<IZKRMaterial> const& source,
                                          ZKURefCountedPtr<IZKRMaterial> const& destination) const
{
    if (!source || !destination)
    {
        return;
    }
    transferParams(*source, *destination);
    transferTextures(*source, *destination);
}

void ZKRMaterialParamTransferer::transferParams(IZKRMaterial const& source, IZKRMaterial& destination) const
{
    for (RALEffectSemantic const& semantic : mParams)
    {
        IZKRMaterialParam const* const from = source.getParam(semantic);
        IZKRMaterialParam* const to = destination.getParam(semantic);
        // The bytes are handed over unconverted, so both sizes must agree: a 64-byte matrix is not
        // written into a 16-byte vector.
        if (from == nullptr || to == nullptr || from->getSize() != to->getSize() ||
            from->getSize() > kBufferSize)
        {
            continue;
        }
        unsigned char buffer[kBufferSize] = {};
        ZKRMaterialParamValue value{buffer, kBufferSize};
        from->getValue(value);
        // A reader that wrote nothing leaves 0 here, and going on would overwrite the destination
        // with the zeroed buffer.
        if (value.size != 0)
        {
            to->setValue(ZKRMaterialParamConstValue{buffer, from->getSize()});
        }
    }
}

void ZKRMaterialParamTransferer::transferTextures(IZKRMaterial const& source, IZKRMaterial& destination) const
{
    for (ZKStringToken const& semantic : mTextures)
    {
        unsigned int const from = source.getTextureHandle(semantic.getStr());
        if (from == IZKRMaterial::kNoHandle)
        {
            continue;
        }
        // A handle belongs to the material that gave it, so the destination is asked for its own.
        unsigned int const to = destination.getTextureHandle(semantic.getStr());
        if (to == IZKRMaterial::kNoHandle)
        {
            continue;
        }
        if (IZKRTexture const* const texture = source.getTexture(from))
        {
            destination.setTextureParam(to, texture);
        }
    }
}
