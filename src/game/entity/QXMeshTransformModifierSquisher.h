#pragma once
#include "render/model/ZKRMeshTransformModifier.h"

class IZKUTimekeeper;

// Squashes a mesh along the direction of its entity's modification, keeping its volume: the squash
// grows at "Speed" a second up to "MaxAmplitude", then springs back at the same speed, and starts
// again while the modification lasts.
class QXMeshTransformModifierSquisher : public ZKRMeshTransformModifier
{
public:
    explicit QXMeshTransformModifierSquisher(IZKUTimekeeper const& time);

    void updateTransformModification(float amount, ZKUVector3 const& direction) override;
    void setModificationParameters(IZKPropertyMap const& parameters) override;
    // Also keeps the entity's world transform, to squash along the direction in the mesh's frame.
    void registerWithMeshModifierManager(IZKEntity& entity, IZKRMeshTransformModifierManager& manager) override;
    IZKRMeshTransformModifier* clone() const override;

    // At rest and unsquashed.
    void reset();

private:
    IZKUTimekeeper const& mTime;
    ZKUTransform const* mpWorldTransform = nullptr;
    float mSquish = 0.0f;
    float mMaxAmplitude = 0.6f;
    float mSpeed = 5.0f;
    float mSquishSign = 1.0f;
};
