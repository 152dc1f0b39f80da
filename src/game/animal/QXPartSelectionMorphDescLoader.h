#pragma once
#include "render/model/IZKRMorphDescLoader.h"

class IZKErrorHandler;
class IZKUResourceManager;

// Fills a morph description with the morph targets an instance's body-part selections choose,
// through its species' animal-editor data.
class QXPartSelectionMorphDescLoader : public IZKRMorphDescLoader
{
public:
    // Both outlive the loader.
    QXPartSelectionMorphDescLoader(IZKUResourceManager const& resources, IZKErrorHandler& errors)
        : mResources(resources), mErrors(errors)
    {
    }
    // False, writing nothing, without "AnimalPartSelectionList" or "EditorLayoutData".
    bool load(IZKPropertyMap const& instanceData, IZKRMorphDesc& desc) const override;

private:
    IZKUResourceManager const& mResources;
    IZKErrorHandler& mErrors;
};
