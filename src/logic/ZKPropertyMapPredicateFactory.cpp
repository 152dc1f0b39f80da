/*
 * Picks a predicate factory by the type name in a description and lets it build the predicate. The
 * constructor registers the built-in kinds, and registerPredicateFactory adds a kind or replaces
 * one. mKinds owns the factories it holds, so a factory handed over must be allocated with new and
 * not be deleted by the caller.
 */
#include "logic/ZKPropertyMapPredicateFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "logic/ZKBoolTestPropertyMapPredicateFactory.h"
#include "logic/ZKCountdownPropertyMapPredicateFactory.h"
#include "logic/ZKFloatRangePropertyMapPredicateFactory.h"
#include "logic/ZKHasPropertyPredicateFactory.h"
#include "logic/ZKMatchTwoPropertiesPredicateFactory.h"
#include "logic/ZKPropertyMatchPropertyMapPredicateFactory.h"
#include "logic/ZKRandomPropertyMapPredicateFactory.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

namespace
{
constexpr eAllocBucket kBucket = IZKPropertyMapPredicate::kAllocBucketPredicates;
}

ZKPropertyMapPredicateFactory::ZKPropertyMapPredicateFactory(IZKUGUIDGenerator& guids,
                                                             IZKURandom const& random)
{
    registerPredicateFactory(ZKStringToken("FloatRange"),
                             new (kBucket) ZKFloatRangePropertyMapPredicateFactory());
    registerPredicateFactory(ZKStringToken("BoolTest"),
                             new (kBucket) ZKBoolTestPropertyMapPredicateFactory());
    registerPredicateFactory(ZKStringToken("PropertyMatch"),
                             new (kBucket) ZKPropertyMatchPropertyMapPredicateFactory());
    registerPredicateFactory(ZKStringToken("MatchTwoProperties"),
                             new (kBucket) ZKMatchTwoPropertiesPredicateFactory());
    // This factory keeps a reference to guids and draws an id from it for each countdown, so the
    // generator must outlive it.
    registerPredicateFactory(ZKStringToken("Countdown"),
                             new (kBucket) ZKCountdownPropertyMapPredicateFactory(guids));
    registerPredicateFactory(ZKStringToken("HasProperty"), new (kBucket) ZKHasPropertyPredicateFactory());
    registerPredicateFactory(ZKStringToken("Random"),
                             new (kBucket) ZKRandomPropertyMapPredicateFactory(random));
}

ZKPropertyMapPredicateFactory::~ZKPropertyMapPredicateFactory()
{
    // The map holds plain pointers, which it would not free by itself.
    for (auto const& [name, factory] : mKinds)
    {
        delete factory;
    }
}

ZKURefCountedPtr<IZKPropertyMapPredicate>
ZKPropertyMapPredicateFactory::createPropertyMapPredicate(IZKPropertyMap& description) const
{
    ZKStringToken const& kind =
        static_cast<IZKPropertyMap const&>(description).getStringToken(kPredicateTypeToken);
    auto const found = mKinds.find(kind);
    // An unregistered kind gives null, just as a registered one does when its description lacks a
    // required entry, so the caller cannot tell the two apart.
    return found != mKinds.end() ? found->second->createPropertyMapPredicate(description) : nullptr;
}

void ZKPropertyMapPredicateFactory::registerPredicateFactory(ZKStringToken const& name,
                                                             IZKPropertyMapPredicateFactory* factory)
{
    // An allocation that failed in the constructor arrives here as null. Skipping it leaves that
    // kind unregistered and keeps null out of mKinds, which is why the lookup can call what it
    // finds without a test.
    if (factory == nullptr)
    {
        return;
    }
    // For a name already taken, try_emplace changes nothing and returns the existing entry.
    auto const [at, added] = mKinds.try_emplace(name, factory);
    if (!added)
    {
        // The new factory takes the entry's place and the old one is freed, so the latest
        // registration of a name wins.
        delete std::exchange(at->second, factory);
    }
}
