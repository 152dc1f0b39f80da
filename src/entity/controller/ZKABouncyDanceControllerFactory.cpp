/*
 * Turns a description into a sorted dance table and hands it to a new dance controller. readDances
 * does the parsing without touching the entity, so createController can reject a table lacking the
 * default dance before it marks the entity. The controller's name lookup is a binary search, which
 * makes the sorting done here a requirement.
 */
#include "entity/controller/ZKABouncyDanceControllerFactory.h"

#include "core/math/IZKErrorHandler.h"
#include "core/math/IZKUGUIDGenerator.h"
#include "core/memory/ZKMemoryOperators.h"
#include "entity/IZKEntity.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyValue.h"

#include <algorithm>
#include <utility>

namespace
{
using Dance = ZKABouncyDanceController::DanceTransformer;
using Wave = ZKABouncyDanceController::WaveInfo;

ZKStringToken const kDefaultDanceName("DefaultDance");

// A wave of the config map under key; the defaults without one.
Wave readWave(IZKPropertyMap const& dance, ZKPropertyKey const& key)
{
    ZKURefCountedConstPtr<IZKPropertyMap> const config = dance.getPropertyMapConst(key, {});
    if (!config)
    {
        // A missing config does not mean stillness: the wave still swings by 0.5. A dance that
        // should hold still needs an amplitude of 0.
        return Wave(0.5f, 1.0f);
    }
    // "Speed" becomes the wave's frequency in radians a second, so 1 takes about 6.28 s for a full
    // cycle.
    return Wave(config->getFloat(kWaveAmplitudeToken, 0.5f), config->getFloat(kSpeedToken, 1.0f));
}

Dance readDance(IZKPropertyMap const& map)
{
    Dance dance;
    // The rotation config is looked up here for the axis alone; readWave fetches it again for the
    // amplitude and speed.
    ZKURefCountedConstPtr<IZKPropertyMap> const rotation = map.getPropertyMapConst(kRotationConfigToken, {});
    dance.axis = rotation ? rotation->getVector3(kAxisToken, ZKUVector3(0.0f, 0.0f, 1.0f))
                          : ZKUVector3(0.0f, 0.0f, 1.0f);
    dance.rotation = readWave(map, kRotationConfigToken);
    dance.scale = readWave(map, kScaleConfigToken);
    return dance;
}
} // namespace

ZKABouncyDanceControllerFactory::ZKABouncyDanceControllerFactory(IZKUGUIDGenerator& guidGenerator,
                                                                 IZKUTimekeeper const& timekeeper,
                                                                 IZKErrorHandler& errors)
    : mGUIDGenerator(guidGenerator), mTimekeeper(timekeeper), mMade(guidGenerator.generateID(), false),
      mErrors(errors)
{
}

ZKABouncyDanceController::Dances
ZKABouncyDanceControllerFactory::readDances(IZKPropertyMap const& description)
{
    ZKABouncyDanceController::Dances dances;
    ZKURefCountedPtr<IZKPropertyVector> const list =
        description.getPropertyVector(kDanceDescriptionsToken, {});
    if (!list)
    {
        // The empty table makes createController report the missing default dance and decline.
        return dances;
    }
    for (PropertyTypeValuePair const& element : *std::as_const(list))
    {
        ZKURefCountedConstPtr<IZKPropertyMap> const map =
            static_cast<ZKURefCountedPtr<IZKPropertyMap>>(*element.value);
        if (!map)
        {
            continue;
        }
        ZKStringToken const name = map->getStringToken(ktypeToken, ZKStringToken::sEmptyString);
        Dance const dance = readDance(*map);
        // Finds the entry of this name or the place where it belongs. Inserting at that place
        // keeps the table sorted after each step, which the next search relies on.
        auto const found =
            std::lower_bound(dances.begin(), dances.end(), name,
                             [](auto const& entry, ZKStringToken const& n) { return entry.first < n; });
        if (found != dances.end() && found->first == name)
        {
            found->second = dance;
        }
        else
        {
            dances.emplace(found, name, dance);
        }
    }
    return dances;
}

IZKController* ZKABouncyDanceControllerFactory::createController(IZKUMessageHandler& handler,
                                                                 ZKEntityHandle& entity,
                                                                 ZKURefCountedPtr<IZKPropertyMap> description)
{
    IZKEntity* const target = entity.operator->();
    if (target == nullptr || !description)
    {
        return nullptr;
    }
    ZKABouncyDanceController::Dances const dances = readDances(*description);
    // Checked before the entity's flag, so a rejected description leaves the entity free to get a
    // controller from a later, complete one.
    if (ZKABouncyDanceController::find(dances, kDefaultDanceName) == nullptr)
    {
        mErrors.report("A bouncy dance controller without a \"DefaultDance\" among its \"DanceDescriptions\" "
                       "is not made.");
        return nullptr;
    }
    bool& made = mMade.getStoredValue(*target);
    if (made)
    {
        // An entity already served gets null without a report, unlike the missing default dance
        // above.
        return nullptr;
    }
    made = true;
    return new (kAllocBucketLoading)
        ZKABouncyDanceController(handler, mGUIDGenerator.generateID(), entity, mTimekeeper, dances);
}
