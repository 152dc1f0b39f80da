/*
 * Reads the sound's name once, at construction, so later changes to the map do not alter what
 * doResponse() plays.
 */
#include "game/tools/QXRolloverSoundResponse.h"

#include "game/app/registry/QXPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "sound/IZKSoundManager.h"

QXRolloverSoundResponse::QXRolloverSoundResponse(IZKSoundManager& sound, IZKPropertyMap const& map)
    : mSound(sound), mName(map.getStringToken(kRolloverSoundToken, ZKStringToken()))
{
}

void QXRolloverSoundResponse::doResponse(ZKRayPickOutput&)
{
    if (!mName.empty())
    {
        mSound.play2DSound(mName, false);
    }
}
