#pragma once
#include "logic/IZKConstUnaryFunction.h"

class IQXRankView;
class ZKIdentifier;
class ZKStringToken;

// The player's economy as the screens and settings see it: each exhibit's rank, stars and hearts,
// and the tokens held.
class IQXEconomyManager
{
public:
    virtual ~IQXEconomyManager() = default;
    // Created when missing; an exhibit never activated gives the economy of the empty identifier.
    virtual IQXRankView const* getEconomyForCurrentExhibit() = 0;
    virtual IQXRankView const* getEconomyForExhibit(ZKIdentifier const& exhibit) = 0;
    // Once per exhibit economy, in the order of their identifiers.
    virtual void forEachEconomy(IZKConstUnaryFunction<IQXRankView>& function) const = 0;
    virtual void unlockAll() = 0;
    virtual unsigned int getTokenUnlocksAvailable() const = 0;
    // With useTokens the family's cost is spent, and false returned when too few tokens are held.
    virtual bool unlockAnimalFamily(ZKStringToken const& family, bool useTokens) = 0;
};
