#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKIdentifier.h"
#include "core/string/ZKStringToken.h"
#include "core/string/ZKUnicodeString.h"

#include <vector>

// The engine's start-up settings, read once at start by the resource system, the renderer set-up
// and the game's service factory. Strings and lists are the settings' own fields.
class IZKAUserSettings
{
public:
    using StringList = std::vector<ZKUnicodeString, ZKAllocator<ZKUnicodeString, kAllocBucketGeneral>>;

    virtual ~IZKAUserSettings() = default;
    virtual int getPrecachingMode() const = 0;
    virtual ZKUnicodeString const& getPackfilesFolder() const = 0;
    virtual bool getReportResourceErrors() const = 0;
    virtual bool getCrashOnResourceErrors() const = 0;
    virtual bool getLogResources() const = 0;
    virtual ZKUnicodeString const& getDefaultSKU() const = 0;
    // Searched in this order.
    virtual StringList const& getSKUs() const = 0;
    virtual bool getIsInTool() const = 0;
    virtual bool getTrackResourceMemory() const = 0;
    // 1: the game seeds its random source from the clock always, 2: on a normal start only, any
    // other value: never.
    virtual int getRandomInitialization() const = 0;
    virtual StringList const& getAnimalFamilyManifests() const = 0;
    virtual ZKIdentifier const& getLocale() const = 0;
    virtual void setVolume(float volume) = 0;
    virtual float getVolume() const = 0;
    virtual ZKStringToken const& getIntroMovieName() const = 0;
};
