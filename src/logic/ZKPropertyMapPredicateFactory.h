#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKStringToken.h"
#include "logic/IZKPropertyMapPredicateFactory.h"

#include <functional>
#include <map>
#include <utility>

class IZKUGUIDGenerator;
class IZKURandom;

// Builds the predicate a description's "PredicateType" names, exactly and case-sensitively, through
// the factory registered for that kind: "FloatRange", "BoolTest", "PropertyMatch",
// "MatchTwoProperties", "Countdown", "HasProperty" and "Random". The game derives from it to add
// kinds of its own. It owns the kind factories.
class ZKPropertyMapPredicateFactory : public IZKPropertyMapPredicateFactory
{
public:
    ZKPropertyMapPredicateFactory(IZKUGUIDGenerator& guids, IZKURandom const& random);
    ZKPropertyMapPredicateFactory(ZKPropertyMapPredicateFactory const&) = delete;
    ZKPropertyMapPredicateFactory& operator=(ZKPropertyMapPredicateFactory const&) = delete;
    ~ZKPropertyMapPredicateFactory() override;

    // Null for an unknown or missing kind, and when the kind's factory builds nothing.
    ZKURefCountedPtr<IZKPropertyMapPredicate>
    createPropertyMapPredicate(IZKPropertyMap& description) const override;

protected:
    // Takes ownership of factory, which replaces (and deletes) one registered under the same name.
    // A null factory, which no memory could be had for, is ignored.
    void registerPredicateFactory(ZKStringToken const& name, IZKPropertyMapPredicateFactory* factory);

private:
    static constexpr eAllocBucket kAllocBucketKinds = kAllocBucketGeneral;
    using Kinds = std::map<
        ZKStringToken, IZKPropertyMapPredicateFactory*, std::less<ZKStringToken>,
        ZKAllocator<std::pair<ZKStringToken const, IZKPropertyMapPredicateFactory*>, kAllocBucketKinds>>;

    Kinds mKinds;
};
