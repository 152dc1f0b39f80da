/*
 * Turns a description into one of two generator classes, with a default standing in for each value
 * the description leaves out.
 */
#include "logic/rules/ZKImpulseGeneratorFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "logic/rules/ZKDirectedPerpendicularImpulseGenerator.h"
#include "logic/rules/ZKRandomPerpendicularImpulseGenerator.h"
#include "property/keys/ZKImpulseGeneratorTypes.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

IZKImpulseGenerator*
ZKImpulseGeneratorFactory::create(ZKURefCountedConstPtr<IZKPropertyMap> description) const
{
    using namespace ZKImpulseGeneratorTypes;
    eImpulseGenerator type = kRandom;
    float force = 3.5f;
    float upwardShare = 0.33f;
    // A null description is accepted and gives a random generator with force 3.5 and upward share
    // 0.33.
    if (description)
    {
        type = description->getPropertyConst<eImpulseGenerator>(kImpulseTypeToken, kRandom);
        force = description->getFloat(kForceMultiplierToken, force);
        upwardShare = description->getFloat(kUpwardPercentageToken, upwardShare);
    }
    switch (type)
    {
    case kTowards:
        return new (kAllocBucketGeneral) ZKDirectedPerpendicularImpulseGenerator(force, upwardShare);
    case kAway:
        // Away is the directed generator with the sign of the force flipped: a multiplier of 2 is
        // passed as -2, and one of -2 as 2, which equals Towards with 2.
        return new (kAllocBucketGeneral) ZKDirectedPerpendicularImpulseGenerator(-force, upwardShare);
    // Types without a case of their own land here with kRandom, so a generator is returned
    // whatever the type.
    default:
        return new (kAllocBucketGeneral) ZKRandomPerpendicularImpulseGenerator(force, upwardShare);
    }
}
