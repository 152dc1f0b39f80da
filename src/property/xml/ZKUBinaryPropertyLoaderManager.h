#pragma once
#include "property/keys/ZKPropertyKey.h"
#include "property/keys/ZKPropertyKeyToTypeMap.h"
#include "property/value/ZKUMapImpl.h"

class IZKErrorHandler;
class IZKPropertyLoaderBinary;
class IZKPropertyLoaderXML;
class ZKUXMLBinaryData;
class ZKUXMLNode;

// The loaders of raw property values inside XML (CDATA sections), each reached by the XML map
// loader through an adapter of its own. A payload's name is looked up as a declared key, then as a
// type name. Owns the loaders and their adapters.
class ZKUBinaryPropertyLoaderManager
{
public:
    ZKUBinaryPropertyLoaderManager(ZKPropertyKeyToTypeMap const& keyTypes, IZKErrorHandler& errorHandler);
    virtual ~ZKUBinaryPropertyLoaderManager();
    ZKUBinaryPropertyLoaderManager(ZKUBinaryPropertyLoaderManager const&) = delete;
    ZKUBinaryPropertyLoaderManager& operator=(ZKUBinaryPropertyLoaderManager const&) = delete;

    // Takes loader over; a loader registered earlier for the type is deleted with its adapter.
    virtual void registerLoader(ZKPropertyType type, IZKPropertyLoaderBinary* loader);

    // The adapter that loads the raw node, with its type and name written to the arguments that
    // are not null. A node that is no raw data, a payload without a name and a type without a
    // loader are reported and give null.
    IZKPropertyLoaderXML* getXMLLoader(ZKUXMLNode const& node, ZKPropertyType* type,
                                       ZKPropertyKey* key) const;
    // The name of the payload and its type: a declared key's type, else the type the name names
    // (an unknown one is reported and read as "int"). False, with nothing written, for a payload
    // without a name.
    bool readNameAndType(ZKUXMLBinaryData const& data, ZKPropertyType* type, ZKPropertyKey* key) const;
    // The loader registered for the type, or null; nothing is reported.
    IZKPropertyLoaderBinary* findLoader(ZKPropertyType type) const;

private:
    static constexpr eAllocBucket kAllocBucketLoaders = static_cast<eAllocBucket>(65);

    ZKUMapImpl<ZKPropertyType, IZKPropertyLoaderBinary*, kAllocBucketLoaders> mLoaders;
    IZKErrorHandler& mErrorHandler;
    ZKUMapImpl<ZKPropertyType, IZKPropertyLoaderXML*, kAllocBucketLoaders> mXMLAdapters;
    ZKPropertyKeyToTypeMap const& mKeyTypes;
};
