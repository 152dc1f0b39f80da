#pragma once
#include "core/memory/ZKAllocator.h"
#include "property/keys/ZKPropertyKeyToTypeMap.h"
#include "property/value/IZKPropertyVisitor.h"
#include "property/value/ZKUMapImpl.h"
#include "property/xml/IZKPropertySaverXML.h"

#include <vector>

class IZKErrorHandler;
class IZKUFileSystem;
class IZKUResourceManager;
class ZKUnicodeString;

// Writes property maps as XML: one element per property, in key-text order, each value written by
// the saver of the key's declared type. Keys without a declared type, of type NotSerialized or
// without a saver are left out. Registered as the saver of "propertymap" itself, so nested maps
// come through it too. Owns the other savers.
class ZKPropertyMapSaverXML : public IZKPropertyVisitor, public IZKPropertySaverXML
{
public:
    // A property collected from the map being written. The key is a copy: visitors may be handed
    // keys that live only for the call.
    struct PropertyContainer
    {
        ZKPropertyKey key;
        ZKPropertyType type;
        ZKPropertyValue const* value;
    };

    // The longest file name an XML reference can carry.
    static constexpr unsigned long kMaxRefFileNameLength = 511;

    ZKPropertyMapSaverXML(ZKPropertyKeyToTypeMap const& keyTypes, IZKUResourceManager& resourceManager,
                          IZKUFileSystem& fileSystem, IZKErrorHandler& errorHandler);
    ~ZKPropertyMapSaverXML() override;
    ZKPropertyMapSaverXML(ZKPropertyMapSaverXML const&) = delete;
    ZKPropertyMapSaverXML& operator=(ZKPropertyMapSaverXML const&) = delete;

    // Takes saver over; a saver registered earlier for the type is deleted.
    void addPropertySaver(ZKPropertyType type, IZKPropertySaverXML* saver);
    IZKPropertySaverXML* getSaver(ZKPropertyType type) const;

    // Collects one property of the map being written.
    void handleProperty(ZKPropertyKey const& key, ZKPropertyType type, ZKPropertyValue const& value) override;
    // Writes the map that value holds into node.
    void saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node) override;
    // A new node for one value, appended nowhere; null when the type has no saver. With a file name
    // the node is an XML reference to it and the map is written to that file; a name that leaves
    // the data root or is too long is reported and gives null.
    ZKUXMLNode* saveSingleProperty(ZKPropertyKey const& key, ZKPropertyType type,
                                   ZKPropertyValue const& value, ZKUnicodeString const* fileName);
    void setVisitorNode(ZKUXMLNode* node) { mpCurrentNode = node; }
    IZKErrorHandler& getErrorHandler() const { return mErrorHandler; }

private:
    static constexpr eAllocBucket kAllocBucketSaving = static_cast<eAllocBucket>(69);
    using PropertyList = std::vector<PropertyContainer, ZKAllocator<PropertyContainer, kAllocBucketSaving>>;

    void processProperty(ZKPropertyKey const& key, ZKPropertyValue const& value);
    // An element "Property" named after key, or raw data for a binary saver; null when no memory.
    ZKUXMLNode* createXMLNodeForSaver(IZKPropertySaverXML const& saver, ZKPropertyKey const& key,
                                      ZKPropertyType type) const;
    ZKUXMLNode* saveRefElement(ZKPropertyKey const& key, ZKPropertyValue const& value,
                               ZKUnicodeString const& fileName);
    void saveRefProperty(ZKPropertyKey const& key, ZKPropertyType type, ZKPropertyValue const& value,
                         ZKUnicodeString const& fileName);

    ZKUMapImpl<ZKPropertyType, IZKPropertySaverXML*, kAllocBucketSaving> mSavers;
    ZKUXMLNode* mpCurrentNode = nullptr;
    ZKPropertyKeyToTypeMap const& mKeyTypes;
    IZKUFileSystem& mFileSystem;
    IZKUResourceManager& mResourceManager;
    IZKErrorHandler& mErrorHandler;
    PropertyList* mpCurrentList = nullptr;
};
