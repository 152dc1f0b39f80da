#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKPropertyMap;
class IZKRModel;
class IZKRMorphDescLoader;
class IZKRMorphSpace;
class IZKUResourceManager;
class ZKRMorphDesc;

// Morphs an instance's model by its body-part selections: a morph description from the selections
// over the instance's morph space, applied to (or baked into) the model's meshes.
class QXMorphInstancePreparer
{
public:
    // Both outlive the preparer.
    QXMorphInstancePreparer(IZKUResourceManager const& resources, IZKRMorphDescLoader& morphDescLoader);
    virtual ~QXMorphInstancePreparer() = default;

    // The description the model's meshes now morph by; null without a model, part selections, a
    // description or a morph space, when the vertices were baked ("DoBakeMorphedVertices"), or when
    // no mesh kept the morph (the description would not outlive this call).
    ZKRMorphDesc* prepare(IZKPropertyMap const& instanceData, IZKRModel* model) const;
    // The morph space named by "MorphData"; null without one or when it does not load.
    ZKURefCountedConstPtr<IZKRMorphSpace> loadMorphSpace(IZKPropertyMap const& instanceData) const;

private:
    IZKUResourceManager const& mResources;
    IZKRMorphDescLoader& mMorphDescLoader;
};
