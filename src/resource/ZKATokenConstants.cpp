/*
 * Answers look-ups of token numbers from a property map that initializeTokenConstants must load
 * first. The getters go through lookUp with their own fallback, so a look-up made before loading
 * gives the fallback instead of touching a null map.
 */
#include "resource/ZKATokenConstants.h"

#include "core/file/ZKUResourceName.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "resource/IZKUResourceManager.h"

void ZKATokenConstants::initializeTokenConstants(IZKUResourceManager const& manager)
{
    mpConstants = manager.loadTypedConst<IZKPropertyMap>(ZKUResourceName(u"Economy/TokenConstants.pmp"), true,
                                                         kResourceTypePMap);
}

int ZKATokenConstants::getTokenValue(ZKPropertyKey const& key) const
{
    return lookUp(key, 0);
}

int ZKATokenConstants::getHeartDelta() const
{
    return lookUp(kHeartDeltaForTokenAwardToken, kDefaultHeartDelta);
}

int ZKATokenConstants::getTokensAwardedOnHeartDelta() const
{
    return lookUp(kTokensAwardedOnHeartDeltaToken, kDefaultTokensAwardedOnHeartDelta);
}

// The fallback covers two cases: no map is held, or the map has no such key.
int ZKATokenConstants::lookUp(ZKPropertyKey const& key, int fallback) const
{
    return mpConstants ? mpConstants->getInt(key, fallback) : fallback;
}
