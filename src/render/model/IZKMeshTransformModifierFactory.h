#pragma once

class IZKRMeshTransformModifier;

// The kind of transform modifier a mesh's node asks for by its "hkRolloverFunction"; the game
// gives the values their meaning.
enum ZKMeshTransformModificationEnum : int
{
};

// Makes the transform modifiers that meshes loaded from scene files ask for; supplied by the game.
class IZKMeshTransformModifierFactory
{
public:
    virtual ~IZKMeshTransformModifierFactory() = default;
    // A new modifier, owned by the caller, or null for a kind the factory does not make. parameter
    // is null when the node has none; it lives only during the call.
    virtual IZKRMeshTransformModifier* createTransformModifier(ZKMeshTransformModificationEnum kind,
                                                               float* parameter) = 0;
};
