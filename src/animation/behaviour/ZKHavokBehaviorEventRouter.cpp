/*
 * Turns the names of behaviour graph events into messages for an entity. A tag inside the name
 * picks the receiver, and the text after the tag's length becomes its argument. Sounds pass
 * through a small filter first, whose state lasts until beginEventHandling clears it, so that call
 * has to open each batch of events.
 */
#include "animation/behaviour/ZKHavokBehaviorEventRouter.h"

#include "animation/behaviour/ZKHBCameraMessage.h"
#include "animation/behaviour/ZKHBParticleMessage.h"
#include "animation/behaviour/ZKHBPhysicsMessage.h"
#include "animation/behaviour/ZKHBSoundMessage.h"
#include "core/math/ZKEntityHandle.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUMessage.h"
#include "core/string/ZKStringToken.h"

#include <cmath>
#include <cstdlib>

ZKHavokBehaviorEventRouter::ZKHavokBehaviorEventRouter(IZKUMessageHandler& handler, ZKPropertyMapFactory const& maps)
    : mAI(handler, maps), mHandler(handler)
{
}

void ZKHavokBehaviorEventRouter::beginEventHandling()
{
    mFirstSound.assign({});
    mSecondSound.assign({});
    mSoundCount = 0;
}

// The tests run in order and the first match wins, so a name holding two tags goes to the earlier
// branch only. A name that matches none is dropped.
void ZKHavokBehaviorEventRouter::routeHBQueuedEvents(std::string_view name, ZKEntityHandle const& entity)
{
    ZKHBText<kNameCapacity> const fixed(name);
    std::string_view const text = fixed.view();
    // The length check keeps substr from throwing on a text shorter than the prefix and yields an
    // empty rest instead.
    auto const rest = [&text](std::size_t prefix) {
        return text.size() > prefix ? text.substr(prefix) : std::string_view();
    };
    if (text == "GoBackLocomotion")
    {
        mHandler.dispatchTargetedMessage(entity.getGUID(), ZKUMessage(ZKAMsg::GoBackLocomotionTriggered));
    }
    else if (text.find("SFX_") != std::string_view::npos)
    {
        if (!shouldIgnoreSoundEvent(text))
        {
            routeSound(rest(4), entity);
        }
    }
    else if (text.find("PHY_") != std::string_view::npos)
    {
        ZKHBPhysicsMessage::apply(mHandler, ZKStringToken(ZKHBText<kNameCapacity>(rest(4)).c_str()), entity);
    }
    else if (text.find("JVR_") != std::string_view::npos)
    {
        mAI.apply(ZKStringToken(ZKHBText<kNameCapacity>(rest(4)).c_str()), entity);
    }
    else if (text.find("PRTA_") != std::string_view::npos)
    {
        ZKHBParticleMessage::apply(mHandler, rest(5), entity.getGUID(), true);
    }
    else if (text.find("PRT_") != std::string_view::npos)
    {
        ZKHBParticleMessage::apply(mHandler, rest(4), entity.getGUID(), false);
    }
    else if (text.find("CAM_") != std::string_view::npos)
    {
        ZKHBCameraMessage::apply(mHandler, rest(4), entity);
    }
}

// The first underscore parts emitter from sound, and later ones belong to the sound:
// "Foot_Step_Grass" gives emitter "Foot" and sound "Step_Grass". Without an underscore the whole
// text is the sound.
void ZKHavokBehaviorEventRouter::routeSound(std::string_view rest, ZKEntityHandle const& entity)
{
    std::size_t const split = rest.find('_');
    std::string_view const emitterText = split == std::string_view::npos ? std::string_view() : rest.substr(0, split);
    std::string_view const sound = split == std::string_view::npos ? rest : rest.substr(split + 1);
    ZKStringToken const emitter(ZKHBText<kNameCapacity>(emitterText).c_str());
    if (!sound.empty() && sound.front() == '#')
    {
        ZKHBText<kNameCapacity> const number(sound.substr(1));
        double const value = std::strtod(number.c_str(), nullptr);
        // Converting a double outside the range of unsigned int is undefined, so NaN, negative and
        // too large values become 0, which is still sent. "#12.7" gives 12.
        unsigned int const id = std::isfinite(value) && value > 0.0 && value < 4294967296.0
                                    ? static_cast<unsigned int>(value)
                                    : 0u;
        ZKHBSoundMessage::apply(mHandler, id, emitter, entity.getGUID());
    }
    else if (!sound.empty())
    {
        ZKHBSoundMessage::apply(mHandler, ZKStringToken(ZKHBText<kNameCapacity>(sound).c_str()), emitter,
                                entity.getGUID());
    }
}

// Remembers the first two different names of a batch and suppresses their repeats. For the
// sequence A, B, A, C, C only the second A is ignored: C comes third, is never stored and so
// passes both times.
bool ZKHavokBehaviorEventRouter::shouldIgnoreSoundEvent(std::string_view name)
{
    ZKHBText<kSoundCapacity> const fixed(name);
    // The count shows whether a slot has been filled in this batch; without it a cleared slot
    // could take part in the comparison.
    if (fixed.view() == mFirstSound.view() && mSoundCount > 0)
    {
        return true;
    }
    if (fixed.view() == mSecondSound.view() && mSoundCount > 1)
    {
        return true;
    }
    if (mSoundCount == 0)
    {
        mFirstSound = fixed;
    }
    else if (mSoundCount == 1)
    {
        mSecondSound = fixed;
    }
    ++mSoundCount;
    return false;
}
