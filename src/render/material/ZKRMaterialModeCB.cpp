/*
 * Copies a source material's live parameter values and textures into another material at the
 * moment that one is applied. init registers a semantic for each non-null source parameter and
 * each active texture and remembers, in the same order, where it comes from. onApply then pairs
 * the context's records with those two lists purely by index, so the lists and the registered
 * semantics must stay in step.
 */
#include "render/material/ZKRMaterialModeCB.h"

#include "render/device/RALEffectTextureInfo.h"
#include "render/material/IZKRMaterial.h"
#include "render/material/IZKRMaterialParam.h"
#include "render/material/ZKRMaterialParamConstValue.h"
#include "render/material/ZKRMaterialParamValue.h"

#include <algorithm>

ZKRMaterialModeCB::ZKRMaterialModeCB(ZKUUniqueID& ids) : CallbackObject(ids)
{
    mGroup.addCallback(this);
}

bool ZKRMaterialModeCB::init(IZKRMaterial& source)
{
    // Clearing first lets init run again without old semantics shifting the new indices.
    clearSemantics();
    mSourceParams.clear();
    mSourceSlots.clear();
    for (unsigned int i = 0; i < source.numParams(); ++i)
    {
        if (IZKRMaterialParam* const param = source.getParamByHandle(i))
        {
            // Semantic and pointer are appended together, so parameter record n belongs to
            // mSourceParams[n]; a null parameter adds neither.
            addParamSemantic(param->getSemantic());
            mSourceParams.push_back(param);
        }
    }
    for (unsigned int i = 0; i < source.numTextures(); ++i)
    {
        RALEffectTextureInfo const* const texture = source.getTextureInfo(i);
        if (texture != nullptr && texture->isActive())
        {
            addTextureSemantic(texture->getSemantic());
            // Skipped infos make the list position differ from the loop counter: with only infos 0
            // and 2 active, record 1 finds info 2's index here.
            mSourceSlots.push_back(texture->getIndex());
        }
    }
    mSource = &source;
    return true;
}

void ZKRMaterialModeCB::onApply(ZKRMaterialCB::Context& context)
{
    if (mSource == nullptr)
    {
        return;
    }
    unsigned int const params =
        static_cast<unsigned int>(std::min(context.parameters.size(), mSourceParams.size()));
    for (unsigned int n = 0; n < params; ++n)
    {
        ZKRMaterialCB::Parameter const& record = context.parameters[n];
        IZKRMaterialParam const* const from = mSourceParams[n];
        IZKRMaterialParam* const to =
            record.active ? context.material.getParamByHandle(record.handle) : nullptr;
        if (to == nullptr || from->getSize() > kBufferSize)
        {
            continue;
        }
        unsigned char buffer[kBufferSize] = {};
        ZKRMaterialParamValue value{buffer, kBufferSize};
        from->getValue(value);
        // getValue may change value.size; a result of 0 means nothing was read, and the target
        // keeps its value.
        unsigned int const size = std::min(value.size, from->getSize());
        if (size != 0)
        {
            to->setValue(ZKRMaterialParamConstValue{buffer, size});
        }
    }
    unsigned int const textures =
        static_cast<unsigned int>(std::min(context.textures.size(), mSourceSlots.size()));
    for (unsigned int n = 0; n < textures; ++n)
    {
        ZKRMaterialCB::Texture const& record = context.textures[n];
        if (record.active)
        {
            mSource->copyTextureIntoMaterial(context.material, record.slot, mSourceSlots[n]);
        }
    }
}
