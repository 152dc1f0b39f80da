/*
 * Turns an instance's part selections into a morph description, joins it with the instance's morph
 * space in a morph instance, and runs that over the model's mesh sources. Every check that can
 * fail comes before the model is touched, so a null result from a failed load leaves the meshes as
 * they were. Ownership of the description passes from prepare() to the morph instance, and from
 * there to the meshes that keep it.
 */
#include "game/app/render/QXMorphInstancePreparer.h"

#include "core/memory/ZKMemoryOperators.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/animal/QXInstanceResourceName.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "render/IZKRModel.h"
#include "render/model/IZKRMorphDescLoader.h"
#include "render/model/IZKRMorphSpace.h"
#include "render/model/ZKRMorphDesc.h"
#include "render/model/ZKRMorphInstance.h"
#include "render/model/ZKRMorphableMeshSourceProcessor.h"
#include "resource/IZKUResourceManager.h"

#include <memory>

QXMorphInstancePreparer::QXMorphInstancePreparer(IZKUResourceManager const& resources,
                                                 IZKRMorphDescLoader& morphDescLoader)
    : mResources(resources), mMorphDescLoader(morphDescLoader)
{
}

ZKURefCountedConstPtr<IZKRMorphSpace>
QXMorphInstancePreparer::loadMorphSpace(IZKPropertyMap const& instanceData) const
{
    ZKUResourceName name;
    if (!readInstanceResourceName(instanceData, kMorphDataToken, name))
    {
        return nullptr;
    }
    return mResources.loadTypedConst<IZKRMorphSpace>(name, true, IZKRMorphSpace::getStaticResourceType());
}

ZKRMorphDesc* QXMorphInstancePreparer::prepare(IZKPropertyMap const& instanceData, IZKRModel* model) const
{
    if (model == nullptr || !instanceData.getPropertyVector(kAnimalPartSelectionListToken, nullptr))
    {
        return nullptr;
    }
    std::unique_ptr<ZKRMorphDesc> description(new (eAllocBucket(41)) ZKRMorphDesc());
    if (!mMorphDescLoader.load(instanceData, *description))
    {
        return nullptr;
    }
    ZKURefCountedConstPtr<IZKRMorphSpace> const space = loadMorphSpace(instanceData);
    if (!space)
    {
        return nullptr;
    }
    bool const bake = instanceData.getBool(kDoBakeMorphedVerticesToken, false);
    // Taken before release() empties the unique_ptr, because the address is still needed for the
    // result once the morph instance owns the description.
    ZKRMorphDesc* const kept = description.get();
    // This local pointer holds one reference. A count of 1 after the mesh pass therefore means no
    // mesh kept the instance and the description dies on return; a count of 3 means two other
    // references keep it.
    ZKURefCountedPtr<ZKRMorphInstance> const instance(new (ZKRMorphInstance::kAllocBucket)
                                                          ZKRMorphInstance(space, description.release()));
    model->processMeshSources(ZKRMorphableMeshSourceProcessor(instance, bake));
    // The morph instance owns the description; it lives on only in the meshes that kept it.
    return bake || instance->getRefCount() <= 1 ? nullptr : kept;
}
