#pragma once

class IZKRMeshTransformModifier;

// The service that updates the mesh transform modifiers of the entities every frame.
class IZKRMeshTransformModifierManager
{
public:
    virtual ~IZKRMeshTransformModifierManager() = default;
    virtual void unregisterTransformModifier(unsigned int guid, IZKRMeshTransformModifier* modifier) = 0;
};
