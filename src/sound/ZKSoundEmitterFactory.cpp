/*
 * Turns a property map into an emitter by comparing its type text with three known names and
 * building the matching class with a newly generated GUID. The data is checked first and problems
 * go to the error handler, but the check only reports and does not stop the creation. A second
 * entry point makes a spot emitter from the type name alone, without data.
 */
#include "sound/ZKSoundEmitterFactory.h"

#include "core/math/IZKErrorHandler.h"
#include "core/math/IZKUGUIDGenerator.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKString.h"
#include "core/string/ZKStringToken.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "sound/ZKSoundAreaEmitter.h"
#include "sound/ZKSoundLinearEmitter.h"
#include "sound/ZKSoundSpotEmitter.h"

namespace
{
ZKStringToken const& spotEmitterType()
{
    // Built on first use and then kept, so it does not depend on the order in which static objects
    // of other files are initialized.
    static ZKStringToken const sType("SpotEmitter");
    return sType;
}

ZKStringToken const& areaEmitterType()
{
    static ZKStringToken const sType("AreaEmitter");
    return sType;
}

ZKStringToken const& linearEmitterType()
{
    static ZKStringToken const sType("LinearEmitter");
    return sType;
}

unsigned long listSize(IZKPropertyMap const& data, ZKPropertyKey const& key)
{
    // An absent list and an empty one both give 0, so checkData treats them alike.
    ZKURefCountedPtr<IZKPropertyVector> const list = data.getPropertyVector(key, nullptr);
    return list ? list->size() : 0;
}
} // namespace

IZKSoundEmitter* ZKSoundEmitterFactory::createEmitterFromPropertyMap(ZKURefCountedPtr<IZKPropertyMap> data,
                                                                     IZKSoundManager& sound,
                                                                     IZKSoundEmitterManager& emitters,
                                                                     IZKUGUIDGenerator& guids) const
{
    if (!data)
    {
        return nullptr;
    }
    auto const bucket = static_cast<eAllocBucket>(kAllocBucket);
    ZKStringToken const type = data->getStringToken(kTypeToken, ZKStringToken());
    // Runs before the type is chosen, so an unknown type is reported too, although it ends in
    // null.
    checkData(*data, type);
    if (type == spotEmitterType())
    {
        // An ID is generated only in a branch that builds an emitter, so an unknown type uses
        // none. The factory keeps no pointer to the result.
        return new (bucket) ZKSoundSpotEmitter(data, sound, guids.generateID());
    }
    if (type == areaEmitterType())
    {
        return new (bucket) ZKSoundAreaEmitter(data, sound, emitters, guids.generateID());
    }
    if (type == linearEmitterType())
    {
        return new (bucket) ZKSoundLinearEmitter(data, sound, guids.generateID());
    }
    return nullptr;
}

IZKSoundEmitter* ZKSoundEmitterFactory::createEmitterFromTypeName(ZKStringToken const& type,
                                                                  IZKSoundManager& sound,
                                                                  IZKUGUIDGenerator& guids) const
{
    // The other two types give null here: without a map an area emitter would have no sounds and a
    // linear one no points.
    if (type != spotEmitterType())
    {
        return nullptr;
    }
    return new (static_cast<eAllocBucket>(kAllocBucket)) ZKSoundSpotEmitter(sound, guids.generateID());
}

void ZKSoundEmitterFactory::checkData(IZKPropertyMap const& data, ZKStringToken const& type) const
{
    // Entries are counted whatever they hold: a linear emitter with one point is reported, one
    // with two is not.
    if (type == areaEmitterType() && listSize(data, kListOfSoundsToken) == 0)
    {
        report(data, "an area emitter without \"ListOfSounds\" spawns nothing");
    }
    else if (type == linearEmitterType() && listSize(data, kSoundEmitterDataPointsToken) < 2)
    {
        report(data, "a linear emitter needs two \"SoundEmitterDataPoints\" or more to move");
    }
    else if (type != spotEmitterType() && type != areaEmitterType() && type != linearEmitterType())
    {
        report(data, "unknown emitter \"Type\"; no emitter made");
    }
}

void ZKSoundEmitterFactory::report(IZKPropertyMap const& data, char const* problem) const
{
    // The error handler is optional; without one the text is not even formatted.
    if (mpErrors == nullptr)
    {
        return;
    }
    ZKString text;
    text.printf("Sound emitter \"%s\" (type \"%s\"): %s",
                data.getStringToken(kNameToken, ZKStringToken()).getStr().c_str(),
                data.getStringToken(kTypeToken, ZKStringToken()).getStr().c_str(), problem);
    mpErrors->report(text.c_str());
}
