#pragma once
#include "property/value/ZKPropertyCopierVisitorDeep.h"

class IZKPropertyMap;

// Deep-copies only the properties the destination map does not have yet. With the writable
// look-up the destination's own entries count; with the reading look-up also what it falls back on.
class ZKPropertyCopierVisitorDeepNoOverwrite final : public IZKPropertyCopierVisitor
{
public:
    ZKPropertyCopierVisitorDeepNoOverwrite(IZKPropertyMap& destination,
                                           ZKPropertyKeyToTypeMap const& keyTypes, bool writableLookup);

    // Empty values are skipped.
    void handleProperty(ZKPropertyKey const& key, ZKPropertyType type, ZKPropertyValue const& value) override;
    void addPropertyToIgnore(ZKPropertyKey const& key) override { mDeep.addPropertyToIgnore(key); }

private:
    ZKPropertyCopierVisitorDeep mDeep;
    IZKPropertyMap& mDestination;
    bool mWritableLookup;
};
