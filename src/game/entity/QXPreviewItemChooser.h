#pragma once
#include "entity/IZKDescriptionChooser.h"

#include <memory>

class IZKUPropertyMapCache;

// Shows a preview in place of the inner chooser's item: the item is kept in the slot's
// "BuildItemResource", and its description's "PreviewDescription", when it names one, is chosen.
class QXPreviewItemChooser : public IZKDescriptionChooser
{
public:
    // Owns the inner chooser.
    QXPreviewItemChooser(IZKUPropertyMapCache& cache, IZKDescriptionChooser* inner) : mCache(cache), mInner(inner) {}

    ZKUResourceName chooseDescription(IZKEntity& slot) override;

private:
    IZKUPropertyMapCache& mCache;
    std::unique_ptr<IZKDescriptionChooser> mInner;
};
