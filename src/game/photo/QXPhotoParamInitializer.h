#pragma once

class IZKUResourceManager;
struct QXPhotoParams;
struct ZKPhotoCreationParams;

// Fills the photo parameters from "Config/Photos/PhotoConfig.xml": a key that is absent, or the
// whole file, keeps its default.
class QXPhotoParamInitializer
{
public:
    QXPhotoParamInitializer(IZKUResourceManager& resources, QXPhotoParams& params,
                            ZKPhotoCreationParams& creation);
};
