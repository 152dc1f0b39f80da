#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKPropertyMap;
class ZKUnicodeString;
class ZKUnicodeStringToken;

// Loads resource bundles a slice at a time and holds what they brought until they are removed.
class IZKAPrecacher
{
public:
    virtual ~IZKAPrecacher() = default;
    // Queues the package fileName as the bundle id.
    virtual void addResourceBundle(ZKUnicodeString id, ZKUnicodeString const& fileName) = 0;
    // Drops the first bundle of that id (exact, case-sensitive), whatever its state.
    virtual void removeResourceBundle(ZKUnicodeString id) = 0;
    // The message description is sent once loading has gone quiet and at least minimumSeconds of
    // frame time have passed.
    virtual void notifyAfterLoaded(ZKUnicodeStringToken const& bundleName,
                                   ZKURefCountedPtr<IZKPropertyMap> description, float minimumSeconds) = 0;
    // One frame of work: eviction, a slice of loading and at most one post-load message.
    virtual bool update() = 0;
    // One loading step with the whole budget; true while work remains.
    virtual bool loadResources() = 0;
    // Lets go of every held resource; the bundles stay as they are.
    virtual void unloadResources() = 0;
    // Whether a bundle's package could not be read.
    virtual bool hasFailedBundles() const = 0;
};
