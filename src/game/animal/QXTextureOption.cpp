/*
 * Reads the option's texture list and adds one entry to the set for each well-formed pair of
 * names. Elements are checked at each level, from the list element to the pair to its two halves,
 * and a bad one is skipped without ending the loop.
 */
#include "game/animal/QXTextureOption.h"

#include "game/animal/QXActiveTextureLayerSet.h"
#include "game/app/registry/QXPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyPair.h"
#include "property/value/IZKPropertyVector.h"

void QXTextureOption::outputUnsorted(QXActiveTextureLayerSet& set) const
{
    ZKURefCountedPtr<IZKPropertyVector> const list =
        mOption ? mOption->getPropertyVector(kEditorTextureListToken, nullptr) : nullptr;
    for (unsigned long i = 0; list && i < list->size(); ++i)
    {
        ZKPropertyValue const* const element = (*list)[i];
        auto const* const pair =
            element != nullptr ? element->tryGet<ZKURefCountedPtr<IZKPropertyPair>>() : nullptr;
        // Two cases: the element holds another type, or it holds a pair pointer that is null.
        if (pair == nullptr || !*pair)
        {
            continue;
        }
        ZKPropertyValue const* const layer = (*pair)->first();
        ZKPropertyValue const* const description = (*pair)->second();
        auto const* const layerName = layer != nullptr ? layer->tryGet<ZKStringToken>() : nullptr;
        auto const* const descriptionName =
            description != nullptr ? description->tryGet<ZKStringToken>() : nullptr;
        // Both halves must be string tokens; a name paired with a number adds nothing.
        if (layerName != nullptr && descriptionName != nullptr)
        {
            // Leaves the set unsorted, so it must be sorted before QXTextureGenDescUpdater uses
            // it.
            set.addUnsorted(*layerName, *descriptionName);
        }
    }
}
