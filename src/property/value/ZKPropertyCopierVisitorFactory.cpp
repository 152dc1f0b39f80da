/*
 * Makes deep copiers that share the key-to-type map given to the factory by reference, so that map
 * must outlive both factory and copiers. A direct deep copy uses a stack copier and ends within
 * the call, while the two configurable copiers are heap objects that the caller sets up, sends
 * through a source and hands back.
 */
#include "property/value/ZKPropertyCopierVisitorFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "property/value/IZKVisitablePropertyContainer.h"
#include "property/value/ZKPropertyCopierVisitorDeepNoOverwrite.h"
#include "property/value/ZKPropertyCopierVisitorDeepSelect.h"

namespace
{
constexpr eAllocBucket kAllocBucketCopiers = static_cast<eAllocBucket>(65);
}

void ZKPropertyCopierVisitorFactory::copyDeep(IZKPropertyCollection& destination,
                                              IZKVisitablePropertyContainer const& source) const
{
    ZKPropertyCopierVisitorDeep copier(destination, mKeyTypes);
    source.acceptPropertyVisitor(copier);
}

IZKPropertyCopierVisitor*
ZKPropertyCopierVisitorFactory::createPropertyCopierDeepNoOverwrite(IZKPropertyMap& destination,
                                                                    bool writableLookup) const
{
    return new (kAllocBucketCopiers)
        ZKPropertyCopierVisitorDeepNoOverwrite(destination, mKeyTypes, writableLookup);
}

IZKPropertyCopierVisitor*
ZKPropertyCopierVisitorFactory::createPropertyCopierDeepSelect(IZKPropertyCollection& destination,
                                                               ZKPropertyKeyList const& keys) const
{
    return new (kAllocBucketCopiers) ZKPropertyCopierVisitorDeepSelect(destination, mKeyTypes, keys);
}

// Takes a reference, so the caller must rule out a null result from a create call first.
void ZKPropertyCopierVisitorFactory::destroyPropertyCopier(IZKPropertyCopierVisitor& copier) const
{
    delete &copier;
}
