#pragma once

class IZKEntity;
class IZKPropertyMap;
class IZKRMeshTransformModifierManager;
class ZKUTransform;
class ZKUVector3;

// Changes the transform of one mesh every frame (a wobble, a squish, a turn).
class IZKRMeshTransformModifier
{
public:
    virtual ~IZKRMeshTransformModifier() = default;
    // Whether out received the modified in; out is left alone otherwise.
    virtual bool applyModifiedTransform(ZKUTransform const& in, ZKUTransform& out) = 0;
    virtual void updateTransformModification(float amount, ZKUVector3 const& direction) = 0;
    virtual void setModificationParameters(IZKPropertyMap const& parameters) = 0;
    virtual void registerWithMeshModifierManager(IZKEntity& entity,
                                                 IZKRMeshTransformModifierManager& manager) = 0;
    // A new copy, owned by the caller.
    virtual IZKRMeshTransformModifier* clone() const = 0;
};
