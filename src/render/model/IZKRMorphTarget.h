#pragma once

class ZKRMorphMeshSection;

// One named shape of a mesh: per mesh section, the position differences of the vertices it moves.
class IZKRMorphTarget
{
public:
    virtual ~IZKRMorphTarget() = default;
    // The section at that index of the mesh, or null when the target has none there.
    virtual ZKRMorphMeshSection const* getMeshSection(int index) const = 0;
};
