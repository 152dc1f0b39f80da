#pragma once

class IRALDevice;
class IZKRTextureGeneratorsSet;
class QXEntityInstanceTexturesInfo;

// Generates every texture of a generator set into an instance's textures record and keeps them
// there with their destination materials (the animals subsystem's texture instance updater).
class IQXTextureInstanceUpdater
{
public:
    virtual ~IQXTextureInstanceUpdater() = default;
    // With convert set, generated textures are compressed for drawing.
    virtual void update(QXEntityInstanceTexturesInfo& textures, IRALDevice& device, bool convert,
                        IZKRTextureGeneratorsSet& generators) = 0;
};
