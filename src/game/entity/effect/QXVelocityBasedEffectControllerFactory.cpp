/*
 * Collects all a velocity effect controller needs and refuses to make one without physics or
 * without at least one usable particle pair. Speeds and the enabled flag come from the
 * controller's description, while the two sound names come from the entity's own sound data. The
 * checks run before any id is generated, and each helper skips malformed values instead of
 * failing.
 */
#include "game/entity/effect/QXVelocityBasedEffectControllerFactory.h"

#include "core/math/IZKErrorHandler.h"
#include "core/math/IZKUGUIDGenerator.h"
#include "core/memory/ZKMemoryOperators.h"
#include "entity/IZKEntity.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/entity/effect/QXEffectControllerDescription.h"
#include "game/entity/effect/QXVelocityBasedEffectController.h"
#include "physics/IZKPhysicsComponent.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyPair.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyValue.h"

#include <vector>

namespace
{
using Pairs = std::vector<QXVelocityBasedEffectController::Pair,
                          ZKAllocator<QXVelocityBasedEffectController::Pair, kAllocBucketGeneral>>;

// The pairs whose first name is a resource name; a missing or empty second name fires nothing.
Pairs readPairs(IZKPropertyMap const& description)
{
    // Entries (A, B), (C, nothing) and (5, B), where 5 is not a resource name, give two pairs: A
    // with B, and C with an empty switch name.
    Pairs pairs;
    ZKURefCountedPtr<IZKPropertyVector> const list =
        description.getPropertyVector(kParticleToSwitchParticleMapToken, nullptr);
    // The list is tested in the loop condition, so a description without one gives no pairs.
    for (unsigned long index = 0; list && index < list->size(); ++index)
    {
        ZKPropertyValue const* const value = list->at(index);
        auto const* const pair = value != nullptr ? value->tryGet<ZKURefCountedPtr<IZKPropertyPair>>() : nullptr;
        // Three things can be null here: the value's pair pointer, the counted pointer it leads to
        // and the pair's first value.
        auto const* const first = pair != nullptr && *pair && (*pair)->first() != nullptr
                                      ? (*pair)->first()->tryGet<ZKUResourceName>()
                                      : nullptr;
        if (first == nullptr || !first->isValid())
        {
            continue;
        }
        // A valid first name proves that pair and *pair are set, so they need no second test.
        auto const* const second =
            (*pair)->second() != nullptr ? (*pair)->second()->tryGet<ZKUResourceName>() : nullptr;
        pairs.push_back({*first, second != nullptr ? *second : ZKUResourceName()});
    }
    return pairs;
}

// For each key the first of the entity's "EntitySoundData" maps that holds it.
void readSounds(IZKEntity const& entity, QXVelocityBasedEffectController::Settings& settings)
{
    IZKPropertyMap::PropertyValueList maps;
    entity.getProperties(kEntitySoundDataToken, maps);
    // Each key is searched on its own, so the start sound may come from the first map and the end
    // sound from the second if the first lacks it. The token is returned by value, so it does not
    // depend on the maps afterwards.
    auto const find = [&maps](ZKPropertyKey const& key)
    {
        for (ZKPropertyValue const* value : maps)
        {
            auto const* const map = value != nullptr ? value->tryGet<ZKURefCountedPtr<IZKPropertyMap>>() : nullptr;
            auto const* const token =
                map != nullptr && *map ? (*map)->getPropertyPointerConst<ZKStringToken>(key) : nullptr;
            if (token != nullptr)
            {
                return *token;
            }
        }
        // An empty token stands for a sound that no map names.
        return ZKStringToken();
    };
    settings.startSound = find(kStartSoundToken);
    settings.endSound = find(kEndSoundToken);
}
} // namespace

IZKController* QXVelocityBasedEffectControllerFactory::createController(IZKUMessageHandler& handler,
                                                                        ZKEntityHandle& entity,
                                                                        ZKURefCountedPtr<IZKPropertyMap> description)
{
    char const* const what = "A velocity effect controller";
    ZKURefCountedPtr<IZKPhysicsComponent> physics =
        QXEffectControllerDescription::requirePhysics(entity, what, mErrors);
    if (!physics)
    {
        return nullptr;
    }
    // A null description gives no pairs and so ends in the report below, which is why the later
    // reads can use description without a check.
    Pairs const pairs = description ? readPairs(*description) : Pairs();
    // The controller's constructor requires at least one pair for its first random switch.
    if (pairs.empty())
    {
        ZKString text;
        text.printf("%s for \"%s\" without \"ParticleToSwitchParticleMap\" entries is not made.", what,
                    QXEffectControllerDescription::nameOf(entity));
        mErrors.report(text.c_str());
        return nullptr;
    }
    QXVelocityBasedEffectController::Settings settings;
    // The struct's own defaults serve as fallbacks, so absent keys leave 2, 10 and enabled.
    settings.minSpeed = description->getFloat(kMinSpeedToken, settings.minSpeed);
    settings.maxSpeed = description->getFloat(kMaxSpeedToken, settings.maxSpeed);
    settings.enabled = description->getBool(kEnabledToken, settings.enabled);
    readSounds(*entity.getConst(), settings);
    return new (static_cast<eAllocBucket>(13)) QXVelocityBasedEffectController(
        handler, mGUIDs.generateID(), entity, physics, mResources, mRandom, settings, pairs);
}
