#pragma once
#include "entity/IZKDescriptionChooser.h"
#include "game/entity/QXBuildVariationInitializer.h"
#include "property/keys/ZKPropertyKey.h"

class IZKPropertyVector;
class IZKUPropertyMapCache;

// A slot's default: the first description of its building point's set under the set key
// ("DefaultBuildItemDescriptionSet" or "PreviewBuildItemDescriptionSet"), or, with the fallback and
// an empty set, its first candidate. "Variation" becomes base + the item's position among the
// candidates.
class QXDefaultItemChooser : public IZKDescriptionChooser
{
public:
    QXDefaultItemChooser(IZKUPropertyMapCache& cache, ZKPropertyKey const& setKey, unsigned int base,
                         QXEntitySlotMatcher& matcher, bool totalSetFallback, IZKErrorHandler& errors);

    // Nothing when the set names a description the cache cannot give.
    ZKUResourceName chooseDescription(IZKEntity& slot) override;

private:
    ZKUResourceName chooseFromSet(IZKEntity& slot, IZKPropertyVector const& set) const;

    IZKUPropertyMapCache& mCache;
    ZKPropertyKey mSetKey;
    QXEntitySlotMatcher& mMatcher;
    QXBuildVariationInitializer mVariations;
    unsigned int mBase;
    bool mTotalSetFallback;
};
