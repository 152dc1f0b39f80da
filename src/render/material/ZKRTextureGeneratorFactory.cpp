/*
 * Builds a generator from a description's list of operations, and updates an existing one in
 * place. Operations are matched by position alone, so the list order is both the order of
 * execution and the key for reloading.
 */
#include "render/material/ZKRTextureGeneratorFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "render/material/ZKRTextureGenOpReading.h"
#include "render/material/ZKRTextureGenerator.h"
#include "render/model/ZKRPropKeys.h"

ZKRTextureGenerator* ZKRTextureGeneratorFactory::create(IZKPropertyMap const& description) const
{
    ZKURefCountedPtr<IZKPropertyVector> const ops =
        description.getPropertyVector(kTextureGenOpsToken, nullptr);
    if (!ops)
    {
        return nullptr;
    }
    auto* const generator =
        new (eAllocBucket(41)) ZKRTextureGenerator(description.getStringToken(kNameToken, ZKStringToken()));
    generator->reserveGenOperators(ops->size());
    for (unsigned long i = 0; i < ops->size(); ++i)
    {
        if (IZKPropertyMap const* const op = descriptionAt(*ops, i))
        {
            // An operation that cannot be built comes back null, which the generator ignores.
            generator->addGenOperator(mOpFactory.create(*op));
        }
    }
    return generator;
}

void ZKRTextureGeneratorFactory::reload(ZKRTextureGenerator& generator,
                                        IZKPropertyMap const& description) const
{
    ZKURefCountedPtr<IZKPropertyVector> const ops =
        description.getPropertyVector(kTextureGenOpsToken, nullptr);
    // Positions line up only if nothing was left out: three elements with one unknown give two
    // operations, and reloading from the same three then changes nothing.
    if (!ops || ops->size() != generator.getNumGenOperators())
    {
        return;
    }
    for (unsigned long i = 0; i < ops->size(); ++i)
    {
        if (IZKPropertyMap const* const op = descriptionAt(*ops, i))
        {
            // A failed reload does not stop the loop; the remaining operations are still updated.
            mOpFactory.reload(*generator.getGenOperator(i), *op);
        }
    }
}
