#pragma once
#include "property/keys/ZKPropertyKey.h"
#include "property/keys/ZKPropertyKeyToTypeMap.h"
#include "property/value/ZKUMapImpl.h"

class IZKErrorHandler;
class IZKPropertyLoaderXML;
class IZKPropertyMap;
class ZKPropertyValue;
class ZKUBinaryPropertyLoaderManager;
class ZKUXMLNode;

// The per-type loaders of XML property files, chosen by each element's "type" attribute; raw
// values (CDATA sections) go to the binary loader registry. Owns the loaders.
class ZKUXMLPropertyLoaderManager
{
public:
    // Names longer than this are refused: the binary form cannot carry them.
    static constexpr unsigned long kMaxNameLength = 511;

    // The key-to-type map is not kept: the element's own type chooses the loader. Without a binary
    // registry raw values are reported and skipped.
    ZKUXMLPropertyLoaderManager(ZKPropertyKeyToTypeMap const& keyTypes, IZKErrorHandler& errorHandler,
                                ZKUBinaryPropertyLoaderManager const* binaryLoaders = nullptr);
    virtual ~ZKUXMLPropertyLoaderManager();
    ZKUXMLPropertyLoaderManager(ZKUXMLPropertyLoaderManager const&) = delete;
    ZKUXMLPropertyLoaderManager& operator=(ZKUXMLPropertyLoaderManager const&) = delete;

    // Takes loader over; a loader registered earlier for the type is deleted.
    virtual void registerLoader(ZKPropertyType type, IZKPropertyLoaderXML* loader);

    // The loader of the element's type, with the type and key (the "name" attribute, empty when
    // missing) written to the arguments that are not null. A missing type, an over-long name or
    // an unregistered type is reported and gives null. Raw values are answered by the binary
    // registry.
    IZKPropertyLoaderXML* getLoader(ZKUXMLNode const& node, ZKPropertyType* type, ZKPropertyKey* key) const;
    // The loader registered for the type, or null; nothing is reported.
    IZKPropertyLoaderXML* findLoader(ZKPropertyType type) const;
    // Reports key (by keyForMessage's text) when the map already holds a property under it.
    void checkForDuplicateKey(IZKPropertyMap& map, ZKPropertyKey key, ZKPropertyKey keyForMessage) const;
    // The same, where current is the value held so far under the key (the null property: none).
    void checkForDuplicateKey(ZKPropertyValue const& current, ZKPropertyKey const& keyForMessage) const;

    IZKErrorHandler& getErrorHandler() const { return mErrorHandler; }

private:
    static constexpr eAllocBucket kAllocBucketLoaders = static_cast<eAllocBucket>(65);

    ZKUMapImpl<ZKPropertyType, IZKPropertyLoaderXML*, kAllocBucketLoaders> mLoaders;
    IZKErrorHandler& mErrorHandler;
    ZKUBinaryPropertyLoaderManager const* mpBinaryLoaders;
};
