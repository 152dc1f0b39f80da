#pragma once
#include "game/animal/IQXAttachmentsInstancePreparer.h"
#include "game/animal/QXAttachmentNameCollector.h"
#include "render/scene/ZKGNullRenderMeshExtractor.h"
#include "render/scene/ZKGRenderMeshesLoader.h"

class IZKErrorHandler;
class IZKGBoundingVolumesLoader;
class IZKMeshTransformModifierFactory;
class IZKUResourceManager;

// Builds an animal instance's own copy of its model with the meshes of its attachments (the
// family's default ones and those its chosen part options show) added out of the model's scene
// file.
class QXAttachmentsInstancePreparer : public IQXAttachmentsInstancePreparer
{
public:
    // All outlive the preparer.
    QXAttachmentsInstancePreparer(IZKUResourceManager const& resources,
                                  IZKGBoundingVolumesLoader const& bounds,
                                  IZKMeshTransformModifierFactory& modifiers, IZKErrorHandler& errors);

    // Null without "MeshInstanceAttachmentsDesc", or when the attachment description, the model
    // name, its scene or its mesh-list model is missing.
    ZKURefCountedPtr<IZKRModel> prepare(IZKPropertyMap const& instanceData) override;

private:
    IZKUResourceManager const& mResources;
    QXAttachmentNameCollector mNames;
    ZKGNullRenderMeshExtractor mExtractor;
    ZKGRenderMeshesLoader mMeshLoader;
};
