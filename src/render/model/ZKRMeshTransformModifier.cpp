/*
 * Combines a mesh's transform with the modification kept by the derived class and ties the
 * modifier to its manager. Registration records the GUID and the manager, and the destructor needs
 * both to unregister, so the manager must outlive the modifiers registered with it.
 */
#include "render/model/ZKRMeshTransformModifier.h"

#include "entity/IZKEntity.h"
#include "property/keys/ZKUPropKeys.h"
#include "render/model/IZKRMeshTransformModifierManager.h"

ZKRMeshTransformModifier::~ZKRMeshTransformModifier()
{
    if (mpManager != nullptr)
    {
        mpManager->unregisterTransformModifier(mOwnerGUID, this);
    }
}

bool ZKRMeshTransformModifier::applyModifiedTransform(ZKUTransform const& in, ZKUTransform& out)
{
    if (mAtRest)
    {
        return false;
    }
    mModification.mult(in, out);
    return true;
}

void ZKRMeshTransformModifier::registerWithMeshModifierManager(IZKEntity& entity,
                                                               IZKRMeshTransformModifierManager& manager)
{
    mOwnerGUID = entity.getUnsignedInt(kGUIDToken);
    mpManager = &manager;
}
