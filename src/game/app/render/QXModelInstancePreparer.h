#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "game/app/render/IQXEntityInstancePreparer.h"
#include "game/app/render/QXMorphInstancePreparer.h"

class IQXAttachmentsInstancePreparer;
class IZKRModel;
class IZKUResourceManager;
class QXEntityInstanceGraphicsCache;

// Builds an instance's own model (with its attachments, else a clone of "ModelName") and morph
// description, and stores both in the graphics cache under the instance's "GUID" (0 without one).
// The part-selection morph loader and the attachments preparer are the animals subsystem's.
class QXModelInstancePreparer : public IQXEntityInstancePreparer
{
public:
    // All outlive the preparer.
    QXModelInstancePreparer(QXEntityInstanceGraphicsCache& cache, IZKUResourceManager const& resources,
                            IZKRMorphDescLoader& partSelectionLoader,
                            IQXAttachmentsInstancePreparer& attachments);

    // Caches nothing when the instance has no model.
    void prepare(IZKPropertyMap const& instanceData) override;

private:
    // A clone of the model named "ModelName"; null without the name or when it does not load.
    ZKURefCountedPtr<IZKRModel> loadModel(IZKPropertyMap const& instanceData) const;
    void cacheInstanceModel(IZKPropertyMap const& instanceData, ZKURefCountedPtr<IZKRModel> const& model,
                            ZKRMorphDesc* morphDesc);

    QXEntityInstanceGraphicsCache& mCache;
    IZKUResourceManager const& mResources;
    QXMorphInstancePreparer mMorphPreparer;
    IQXAttachmentsInstancePreparer& mAttachments;
};
