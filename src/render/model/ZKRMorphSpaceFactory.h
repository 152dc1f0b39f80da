#pragma once
#include "render/model/IZKRMorphSpaceFactory.h"

class ZKRMorphSpace;
class ZKRMorphTarget;
class ZKStringToken;

// Reads a morph-space file's map: "MorphGroups", each a group ("Name", "MorphTargets") of targets
// ("Name", "MorphMeshSections") of sections ("SectionSize", "NumVerts", "VertIndices", "VertDifs").
// A group or target without its name or list is skipped. Every section element takes its position,
// so sections stay aligned with the mesh's; one whose lists do not hold its vertex count (or that
// could not be stored) is kept without vertices.
class ZKRMorphSpaceFactory : public IZKRMorphSpaceFactory
{
public:
    ZKURefCountedPtr<IZKRMorphSpace> create(ZKUResourceName const& name,
                                            IZKPropertyMap const& map) const override;

    void loadMorphSpace(ZKRMorphSpace& space, IZKPropertyMap const& map) const;
    void loadMorphGroup(ZKRMorphSpace& space, IZKPropertyMap const& group) const;
    void loadMorphTarget(ZKRMorphSpace& space, ZKStringToken const& group,
                         IZKPropertyMap const& target) const;
    void loadMorphMesh(ZKRMorphTarget& target, IZKPropertyMap const& map) const;
    void loadMorphMeshSection(ZKRMorphTarget& target, IZKPropertyMap const& section) const;
};
