#pragma once
#include "game/animal/IQXTextureInstanceUpdater.h"

class IZKErrorHandler;

// Generates every texture of a generator set into an instance's textures record: textures it holds
// already are drawn into again, new ones are added with their destination materials (the "Default"
// generator's becoming the default texture). With convert set, each texture is compressed after it
// is drawn; a texture that cannot be is kept uncompressed, with a report.
class QXTextureInstanceUpdater : public IQXTextureInstanceUpdater
{
public:
    // errors outlives the updater.
    explicit QXTextureInstanceUpdater(IZKErrorHandler& errors) : mErrors(errors) {}

    void update(QXEntityInstanceTexturesInfo& textures, IRALDevice& device, bool convert,
                IZKRTextureGeneratorsSet& generators) override;

private:
    IZKErrorHandler& mErrors;
};
