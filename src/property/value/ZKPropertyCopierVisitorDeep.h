#pragma once
#include "property/keys/ZKPropertyKeyToTypeMap.h"
#include "property/value/IZKPropertyCopierVisitor.h"
#include "property/value/ZKPropertyKeyList.h"

class IZKPropertyCollection;
class IZKPropertyMap;
class IZKPropertyPair;
class IZKPropertyVector;

// Copies properties so that the copy shares no map or vector with the source: a value whose
// declared type (from the key-to-type map, else the reported one) is a map or a vector gets a new
// container, filled by these same rules (without the ignore list); a pair gets a new pair of value
// copies. Nested maps are recognised only through their keys' declared types, since maps report
// Unknown; vector elements carry their own. Everything else, and a container value that holds no
// container, is copied as values are (counted pointers shared, strings and lists duplicated). The
// destination decides what an insertion does: a map merges into a value it already holds.
class ZKPropertyCopierVisitorDeep final : public IZKPropertyCopierVisitor
{
public:
    ZKPropertyCopierVisitorDeep(IZKPropertyCollection& destination, ZKPropertyKeyToTypeMap const& keyTypes)
        : mDestination(destination), mKeyTypes(keyTypes)
    {
    }

    void handleProperty(ZKPropertyKey const& key, ZKPropertyType type, ZKPropertyValue const& value) override;
    void addPropertyToIgnore(ZKPropertyKey const& key) override { mIgnored.push_back(key); }

private:
    ZKPropertyType declaredType(ZKPropertyKey const& key, ZKPropertyType reported) const;
    // The copy in a new value; null when no memory could be had.
    ZKPropertyValue* copyMap(IZKPropertyMap const& source) const;
    ZKPropertyValue* copyVector(IZKPropertyVector const& source) const;
    ZKPropertyValue* copyPair(IZKPropertyPair const& source) const;
    // Offers copy to the destination; a null copy is dropped.
    void insert(ZKPropertyKey const& key, ZKPropertyType type, ZKPropertyValue* copy);

    IZKPropertyCollection& mDestination;
    ZKPropertyKeyToTypeMap const& mKeyTypes;
    ZKPropertyKeyList mIgnored;
};
