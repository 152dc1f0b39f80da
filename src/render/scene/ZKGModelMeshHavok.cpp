/*
 * Holds what a mesh section needs however it is placed: source, material, bounds, centre and pass
 * enables. Each change of material here goes through the virtual setMaterial, so a derived class
 * can refresh what it reads from the material. Placing is left to decideMeshTransform of the
 * derived class, which also hands its result to isCulled and setWorldMeshCenter when it collects
 * geometry. Queries accept a missing source or missing bounds and answer with zero, false or an
 * empty name.
 */
#include "render/scene/ZKGModelMeshHavok.h"

#include "render/IZKRMeshBounds.h"
#include "render/IZKRMeshSourceProcessor.h"
#include "render/ZKRProcessMap.h"
#include "render/material/IZKRMaterial.h"
#include "render/material/IZKRMaterialOp.h"
#include "render/material/IZKRMaterialParam.h"
#include "render/material/ZKRMaterialParamValue.h"
#include "render/scene/ZKGHKXResource.h"

#include <cstdint>
#include <cstring>

ZKGModelMeshHavok::ZKGModelMeshHavok(ZKURefCountedConstPtr<ZKGHKXResource> hkx,
                                     ZKURefCountedPtr<IZKRMeshSource> source, IZKRMeshBounds* bounds)
    : mSource(std::move(source)), mpBounds(bounds), mHKX(std::move(hkx))
{
}

ZKGModelMeshHavok::~ZKGModelMeshHavok()
{
    // The mesh is the sole owner of its bounds, so a clone needs bounds of its own.
    delete mpBounds;
}

void ZKGModelMeshHavok::processMeshSource(IZKRMeshSourceProcessor const& processor)
{
    mSource = processor.process(mSource);
}

void ZKGModelMeshHavok::getMaterials(Materials& out)
{
    if (mMaterial)
    {
        out.push_back(mMaterial);
    }
}

void ZKGModelMeshHavok::replaceMaterial(ZKURefCountedPtr<IZKRMaterial> const& from,
                                        ZKURefCountedPtr<IZKRMaterial> const& to)
{
    // Materials are compared by identity, not content. A null from matches a mesh that has no
    // material yet.
    if (mMaterial.get() == from.get())
    {
        setMaterial(to);
    }
}

void ZKGModelMeshHavok::assignMaterial(ZKURefCountedPtr<IZKRMaterial> const& material)
{
    if (!material)
    {
        return;
    }
    for (unsigned int i = 0; i < material->getNumSubMaterials(); ++i)
    {
        unsigned int const slot = material->getSubMaterialSlotIndex(i);
        // A slot of -1 never matches, even if the mesh's own index is -1. For index 1 and slots 0,
        // -1, 1, the third sub-material is taken; with no match the present material stays.
        if (slot != static_cast<unsigned int>(-1) && slot == static_cast<unsigned int>(mSubMaterialIndex))
        {
            setMaterial(ZKURefCountedPtr<IZKRMaterial>(material->getSubMaterial(i)));
            return;
        }
    }
}

void ZKGModelMeshHavok::runMaterialOp(IZKRMaterialOp& op)
{
    setMaterial(op.operate(mMaterial));
}

void ZKGModelMeshHavok::drawBounds(IZKRShapeDraw& shapeDraw, ZKUTransform const& world,
                                   ZKRSkeleton const* skeleton) const
{
    if (mpBounds == nullptr)
    {
        return;
    }
    ZKUTransform transform;
    decideMeshTransform(world, skeleton, transform);
    mpBounds->draw(shapeDraw, transform);
}

bool ZKGModelMeshHavok::collectWorldSpaceBounds(ZKUTransform const& world, IZKRMeshBounds& out) const
{
    return mpBounds != nullptr && mpBounds->collectWorldSpaceBounds(world, out);
}

unsigned int ZKGModelMeshHavok::getNumVertices() const
{
    return mSource ? mSource->getNumVertices() : 0;
}

bool ZKGModelMeshHavok::getVertexComponentAtIndex(unsigned int index, eZKRFastVertexElement const& type,
                                                  IZKRVertexComponentIO& io) const
{
    return mSource && mSource->getVertexComponentAtIndex(index, type, io);
}

ZKStringToken ZKGModelMeshHavok::getName() const
{
    return mSource ? mSource->getName() : ZKStringToken();
}

void ZKGModelMeshHavok::setMaterial(ZKURefCountedPtr<IZKRMaterial> material)
{
    mMaterial = std::move(material);
}

void ZKGModelMeshHavok::cloneBaseParams(ZKGModelMeshHavok& target) const
{
    target.setMaterial(mMaterial);
    target.mLocalMeshCenter = mLocalMeshCenter;
    target.setHiddenTypes(getHiddenTypes());
    target.mPassEnables = mPassEnables;
}

void ZKGModelMeshHavok::fillHardwareIndexBuffer(unsigned short* dst, int) const
{
    if (dst != nullptr && mSource && mSource->getIndexData() != nullptr)
    {
        // The size comes from the source, not from the count argument: 300 indices copy 600 bytes,
        // and dst must have room for them.
        std::memcpy(dst, mSource->getIndexData(), mSource->getNumIndices() * sizeof(unsigned short));
    }
}

bool ZKGModelMeshHavok::isCulled(ZKRFrustum const& frustum, ZKUTransform const& world) const
{
    return mpBounds != nullptr && mpBounds->isCulled(frustum, world);
}

bool ZKGModelMeshHavok::readMaterialFlag(IZKRMaterial const& material, RALEffectSemantic const& semantic,
                                         bool& value)
{
    IZKRMaterialParam const* const param = material.getParam(semantic);
    if (param == nullptr)
    {
        return false;
    }
    // The word starts at zero, so a parameter that writes nothing reads as false. When the
    // material lacks the parameter, value is left untouched.
    std::uint32_t word = 0;
    ZKRMaterialParamValue read{&word, sizeof word};
    param->getValue(read);
    value = word != 0;
    return true;
}

bool ZKGModelMeshHavok::takesPart(ZKRProcessMap const& map, ZKRProcessEnum slot) const
{
    // The list is tested here so that a caller may dereference it as soon as this returns true.
    return map[slot].enabled && map[slot].list != nullptr && mPassEnables.slots[slot];
}

void ZKGModelMeshHavok::setWorldMeshCenter(ZKUTransform const& transform)
{
    mWorldMeshCenter = transform.transformPosition(mLocalMeshCenter);
}
