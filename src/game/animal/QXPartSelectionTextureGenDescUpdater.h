#pragma once
#include "game/animal/IQXTextureGenDescUpdater.h"

class IZKErrorHandler;
class IZKUResourceManager;

// Brings an instance's texture descriptions up to date with its body-part selections and colours
// through its species' animal-editor data.
class QXPartSelectionTextureGenDescUpdater : public IQXTextureGenDescUpdater
{
public:
    // Both outlive the updater.
    QXPartSelectionTextureGenDescUpdater(IZKUResourceManager const& resources, IZKErrorHandler& errors)
        : mResources(resources), mErrors(errors)
    {
    }
    void update(IZKPropertyVector& descriptions, ZKUResourceName const& editorLayout,
                IZKPropertyVector const& partSelections, IZKPropertyMap const& instanceData) override;

private:
    IZKUResourceManager const& mResources;
    IZKErrorHandler& mErrors;
};
