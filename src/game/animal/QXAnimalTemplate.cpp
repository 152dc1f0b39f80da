/*
 * Answers questions about one species by reading its card at each call, so nothing is cached
 * beside the card itself. The text getters all go through cardToken, and each getter that reads
 * the card has its own answer for a null card.
 */
#include "game/animal/QXAnimalTemplate.h"

#include "game/app/registry/QXPropKeys.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"

#include <utility>

QXAnimalTemplate::QXAnimalTemplate(ZKURefCountedConstPtr<IZKPropertyMap> card,
                                   ZKURefCountedPtr<IZKPropertyMap> instanceData)
    : mCard(std::move(card)), mInstanceData(std::move(instanceData))
{
}

// A reference is returned, so the fallback is the shared static token and not a temporary.
ZKStringToken const& QXAnimalTemplate::cardToken(ZKPropertyKey const& key) const
{
    return mCard ? mCard->getStringToken(key, ZKStringToken::sEmptyString) : ZKStringToken::sEmptyString;
}

ZKStringToken const& QXAnimalTemplate::getAnimalFact1LocID() const
{
    return cardToken(kAnimalFact1LocIDToken);
}

ZKStringToken const& QXAnimalTemplate::getAnimalFact2LocID() const
{
    return cardToken(kAnimalFact2LocIDToken);
}

ZKStringToken const& QXAnimalTemplate::getPopulationLocID() const
{
    return cardToken(kPopulationLocIDToken);
}

ZKStringToken const& QXAnimalTemplate::getDistributionImageName() const
{
    return cardToken(kDistributionImageNameToken);
}

ZKStringToken const& QXAnimalTemplate::getScaleImageName() const
{
    return cardToken(kScaleImageNameToken);
}

// Falls back to the static invalid identifier for the same reason as cardToken: the caller
// receives a reference.
ZKIdentifier const& QXAnimalTemplate::getUnlockableID() const
{
    return mCard ? mCard->getPropertyConst<ZKIdentifier>(kUnlockableIDToken, ZKIdentifier::sInvalidIdentifier)
                 : ZKIdentifier::sInvalidIdentifier;
}

bool QXAnimalTemplate::isHidden() const
{
    return mCard && mCard->getBool(kBoolValueToken, false);
}

// The default is the opposite of isHidden(): with a null card this gives true and isHidden() gives
// false, so only an explicit false takes a species out.
bool QXAnimalTemplate::useRandom() const
{
    return !mCard || mCard->getBool(kUseRandomToken, true);
}
