#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "property/keys/ZKPropertyKeyToTypeMap.h"

class IZKAResourceSystem;
class IZKErrorHandler;
class IZKPropertyMap;
class IZKPropertyVector;
class IZKUResourceManager;
class ZKPropertyValue;

// The keys that only data files use: "Properties/PropertyKeys.xml" lists (key, type) pairs under
// "PropertyKeys", which are added to the key-to-type map after every library's own keys. A key
// already there keeps its type; when the file gives it another, that is reported.
class ZKPropertyKeyRegistry
{
public:
    ZKPropertyKeyRegistry(IZKAResourceSystem& resourceSystem, ZKPropertyKeyToTypeMap& keyTypes,
                          IZKUResourceManager& resources, IZKErrorHandler& errors);
    ~ZKPropertyKeyRegistry();
    ZKPropertyKeyRegistry(ZKPropertyKeyRegistry const&) = delete;
    ZKPropertyKeyRegistry& operator=(ZKPropertyKeyRegistry const&) = delete;

    // False when the file cannot be loaded.
    bool loadPropertyKeys();
    // Loads the file and adds its pairs; without the file nothing is added. A pair that is not a
    // "PropertyKey" and an "ePropertyType" is reported and skipped.
    void registerPropertyTypes();
    // The keys the file added to the map.
    unsigned int getDeclaredKeyCount() const { return mDeclaredKeys; }

private:
    void registerPair(unsigned long index, ZKPropertyValue const& element, ZKPropertyType elementType);

    ZKURefCountedPtr<IZKPropertyVector> mKeyList;
    ZKPropertyKeyToTypeMap& mKeyTypes;
    IZKAResourceSystem& mResourceSystem;
    IZKUResourceManager& mResources;
    ZKURefCountedConstPtr<IZKPropertyMap> mFile;
    IZKErrorHandler& mErrors;
    unsigned int mDeclaredKeys = 0;
};
