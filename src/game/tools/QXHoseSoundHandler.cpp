/*
 * Turns the brush state into hose sounds. update() compares actionHeld with mPlaying, so the start
 * and stop sounds play only when the action begins or ends, and while it is held switchSound()
 * announces the surface of the first pick through a TriggerGlobalSoundEvent message. The sound
 * names and the surfaces that may be announced come from the configuration. The brush state and
 * the picks are references read anew on each update, so both must outlive the handler.
 */
#include "game/tools/QXHoseSoundHandler.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUMsg.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/tools/QXBrushState.h"
#include "physics/ZKRayPickOutput.h"
#include "property/keys/ZKUPropertyEnumDesc.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "property/value/ZKPropertyValue.h"
#include "sound/IZKSoundManager.h"

#include <algorithm>

namespace
{
constexpr eAllocBucket kQXHoseSoundHandlerBucket = static_cast<eAllocBucket>(13);

ZKStringToken const& hoseDefaultSurface()
{
    // Built on first use, so it does not depend on the order in which static objects are
    // initialised.
    static ZKStringToken const surface("Default");
    return surface;
}
} // namespace

QXHoseSoundHandler::QXHoseSoundHandler(IZKUMessageHandler& bus, IZKSoundManager& sounds,
                                       QXBrushState const& brush, IZKWorldRayCast::Hits const& picks,
                                       ZKURefCountedPtr<IZKPropertyMap> config)
    : mSounds(sounds), mBus(bus), mPicks(picks), mBrush(brush), mSurface(hoseDefaultSurface()),
      mSwitchMap(ZKPropertyMapFactory().createPropertyMap(kQXHoseSoundHandlerBucket))
{
    // Without a configuration no surface is listed, so switchSound() can only choose the default
    // one.
    if (!config)
    {
        return;
    }
    mStartSound = config->getStringToken(kStartSoundToken, ZKStringToken::sEmptyString);
    mStopSound = config->getStringToken(kStopSoundToken, ZKStringToken::sEmptyString);
    mEndSound = config->getStringToken(kEndSoundToken, ZKStringToken::sEmptyString);
    if (ZKURefCountedPtr<IZKPropertyVector> const list =
            config->getPropertyVector(kSoundMaterialListToken, nullptr))
    {
        for (PropertyTypeValuePair const& element : *list)
        {
            ZKPropertyValue const* const value = element.value;
            // An entry that cannot be read as a surface type is left out, and the rest of the list
            // still counts.
            if (value != nullptr && value->readsAs<eZKSoundSurfaceType>())
            {
                mSurfaces.push_back(value->get<eZKSoundSurfaceType>());
            }
        }
    }
    if (mSwitchMap)
    {
        // The event name is the same for every switch and is stored once; switchSound() changes
        // only the value beside it.
        mSwitchMap->setProperty(kSoundGlobalEventNameToken,
                                config->getStringToken(kSwitchSoundToken, ZKStringToken::sEmptyString),
                                kQXHoseSoundHandlerBucket);
    }
}

void QXHoseSoundHandler::update()
{
    if (mBrush.actionHeld)
    {
        if (!mPlaying)
        {
            mSounds.play2DSound(mStartSound, false);
        }
        // Must run before mPlaying is set: on the first frame of a press the flag is still false,
        // which makes switchSound() announce the surface even when it equals the last one.
        switchSound();
        mPlaying = true;
    }
    else if (mPlaying)
    {
        mSounds.play2DSound(mStopSound, false);
        mPlaying = false;
    }
}

void QXHoseSoundHandler::switchSound()
{
    ZKStringToken surface = hoseDefaultSurface();
    // The 0 only fills in when there is no pick; the next test checks for an empty list again, so
    // it cannot be taken for a listed surface.
    auto const type = static_cast<eZKSoundSurfaceType>(mPicks.empty() ? 0u : mPicks.front().surfaceType);
    if (!mPicks.empty() && std::find(mSurfaces.begin(), mSurfaces.end(), type) != mSurfaces.end())
    {
        // A listed type without an entry in the enum description keeps the default surface.
        if (auto const* const entry =
                ZKUPropertyTraits<eZKSoundSurfaceType>::getEnumDesc().findEntryFromEnumValue(type))
        {
            surface = ZKStringToken(entry->name);
        }
    }
    // While the hose runs, a message goes out only on a change: moving from the default to a
    // listed surface sends one, and staying there on the next frame sends none.
    if ((mPlaying && surface == mSurface) || !mSwitchMap)
    {
        return;
    }
    mSwitchMap->setProperty(kSoundGlobalEventValueToken, surface, kQXHoseSoundHandlerBucket);
    mBus.dispatchMessage(ZKPropertyMapMessage(ZKUMsg::TriggerGlobalSoundEvent, mSwitchMap));
    mSurface = surface;
}

void QXHoseSoundHandler::handleBrushRemovedFromWorld()
{
    // Plays whether or not the hose was running. Clearing the flag keeps a stop sound from
    // following the end sound, and lets a held action begin again with the start sound.
    mSounds.play2DSound(mEndSound, false);
    mPlaying = false;
}
