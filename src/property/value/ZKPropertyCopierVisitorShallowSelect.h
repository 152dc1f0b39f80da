#pragma once
#include "property/value/IZKPropertyVisitor.h"
#include "property/value/ZKPropertyKeyList.h"

class IZKPropertyMap;

// Copies the values of the chosen keys, as values are copied, replacing what the destination held
// under them.
class ZKPropertyCopierVisitorShallowSelect final : public IZKPropertyVisitor
{
public:
    explicit ZKPropertyCopierVisitorShallowSelect(IZKPropertyMap& destination) : mDestination(destination) {}

    void addValidPropertyKeyForCopying(ZKPropertyKey const& key) { mKeys.push_back(key); }
    // Empty values are skipped.
    void handleProperty(ZKPropertyKey const& key, ZKPropertyType type, ZKPropertyValue const& value) override;

private:
    IZKPropertyMap& mDestination;
    ZKPropertyKeyList mKeys;
};
