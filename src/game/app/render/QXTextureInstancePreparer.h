#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "game/app/render/IQXEntityInstancePreparer.h"
#include "render/material/ZKRTextureGeneratorsSetFactory.h"

class IQXTextureGenDescUpdater;
class IQXTextureInstanceUpdater;
class IRALDevice;
class IZKPropertyVector;
class QXEntityInstanceGraphicsCache;

// Generates an instance's own textures from its "TextureGenDescs" (brought up to date with its
// body-part selections and colours when it has "AnimalPartSelectionList" and "EditorLayoutData")
// into its textures record in the graphics cache. Instances without a "GUID" get none. The
// description updater and the texture updater are the animals subsystem's.
class QXTextureInstancePreparer : public IQXEntityInstancePreparer
{
public:
    // All outlive the preparer.
    QXTextureInstancePreparer(IZKUResourceManager const& resources, IRALDevice& device,
                              QXEntityInstanceGraphicsCache& cache, IQXTextureGenDescUpdater& descUpdater,
                              IQXTextureInstanceUpdater& textureUpdater);

    void prepare(IZKPropertyMap const& instanceData) override;
    // The instance's own "TextureGenDescs" vector (not a copy), updated in place; null without one.
    ZKURefCountedPtr<IZKPropertyVector> createTextureGenDescs(IZKPropertyMap const& instanceData) const;

private:
    ZKRTextureGeneratorsSetFactory mSetFactory;
    QXEntityInstanceGraphicsCache& mCache;
    IRALDevice& mDevice;
    IQXTextureGenDescUpdater& mDescUpdater;
    IQXTextureInstanceUpdater& mTextureUpdater;
};
