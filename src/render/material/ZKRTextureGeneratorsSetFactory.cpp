/*
 * Builds a whole set of generators from a list of descriptions, adding to each the names of its
 * destination materials. The set, once built, owns its generators. Reloading walks the list and
 * the set in step and updates the operations in place, without reading the material names again.
 */
#include "render/material/ZKRTextureGeneratorsSetFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "render/material/ZKRTextureGenOpReading.h"
#include "render/material/ZKRTextureGenerator.h"
#include "render/material/ZKRTextureGeneratorsSet.h"
#include "render/model/ZKRPropKeys.h"

namespace
{
void readDestinationMaterials(IZKRTextureGeneratorsSet::MaterialList& list, IZKPropertyMap const& description)
{
    ZKURefCountedPtr<IZKPropertyVector> const names =
        description.getPropertyVector(kDestinationMaterialsToken, nullptr);
    if (!names)
    {
        return;
    }
    for (PropertyTypeValuePair const& element : *names)
    {
        auto const* const name =
            element.value != nullptr ? element.value->tryGet<ZKUnicodeStringToken>() : nullptr;
        // Elements that hold no name are passed over, so the list may be shorter than the
        // description's.
        if (name != nullptr)
        {
            list.push_back(ZKUResourceName(*name));
        }
    }
}
} // namespace

ZKRTextureGeneratorsSet* ZKRTextureGeneratorsSetFactory::create(IZKPropertyVector const& descriptions) const
{
    auto* const set = new (eAllocBucket(41)) ZKRTextureGeneratorsSet(mDevice);
    for (unsigned long i = 0; i < descriptions.size(); ++i)
    {
        IZKPropertyMap const* const description = descriptionAt(descriptions, i);
        // Calls the base class's version for a single description, where this class's own create
        // takes the whole list.
        ZKRTextureGenerator* const generator =
            description != nullptr ? ZKRTextureGeneratorFactory::create(*description) : nullptr;
        if (generator != nullptr)
        {
            // The list is filled before the next generator is added, as adding one may move it.
            // The description cannot be null here, since the generator came from it.
            readDestinationMaterials(set->addTextureGenerator(generator), *description);
        }
    }
    return set;
}

void ZKRTextureGeneratorsSetFactory::reload(IZKRTextureGeneratorsSet& set,
                                            IZKPropertyVector const& descriptions) const
{
    // A description that gave no generator leaves the set shorter than its list, and reloading
    // that list then does nothing, because an index would no longer mean the same generator in
    // both.
    if (descriptions.size() != set.getNumberTextures())
    {
        return;
    }
    for (unsigned long i = 0; i < descriptions.size(); ++i)
    {
        IZKPropertyMap const* const description = descriptionAt(descriptions, i);
        // The set hands out the interface, while reloading needs the concrete generator; another
        // kind is skipped.
        auto* const generator = dynamic_cast<ZKRTextureGenerator*>(set.getTextureGenerator(i));
        if (description != nullptr && generator != nullptr)
        {
            ZKRTextureGeneratorFactory::reload(*generator, *description);
        }
    }
}
