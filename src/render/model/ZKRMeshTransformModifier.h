#pragma once
#include "core/math/ZKUTransform.h"
#include "render/model/IZKRMeshTransformModifier.h"

// Base of the mesh transform modifiers: the modification transform that derived modifiers keep up
// to date, put in front of the mesh's transform unless the modifier is at rest, and the manager it
// was registered with, from which it takes itself when destroyed.
class ZKRMeshTransformModifier : public IZKRMeshTransformModifier
{
public:
    ZKRMeshTransformModifier() = default;
    ZKRMeshTransformModifier(ZKRMeshTransformModifier const&) = delete;
    ZKRMeshTransformModifier& operator=(ZKRMeshTransformModifier const&) = delete;
    ~ZKRMeshTransformModifier() override;

    // False, out untouched, while at rest; else out = the modification applied after in.
    bool applyModifiedTransform(ZKUTransform const& in, ZKUTransform& out) override;
    // Records the entity's GUID and the manager; the manager adds the modifier itself.
    void registerWithMeshModifierManager(IZKEntity& entity,
                                         IZKRMeshTransformModifierManager& manager) override;

    unsigned int getOwnerGUID() const { return mOwnerGUID; }

protected:
    ZKUTransform& getModificationTransform() { return mModification; }
    bool isAtRest() const { return mAtRest; }
    void setAtRest(bool atRest) { mAtRest = atRest; }

private:
    unsigned int mOwnerGUID = 0;
    IZKRMeshTransformModifierManager* mpManager = nullptr;
    ZKUTransform mModification;
    bool mAtRest = false;
};
