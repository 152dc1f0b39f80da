#pragma once
#include "property/value/ZKPropertyCopierVisitorDeep.h"

// Deep-copies only the properties under the selected keys.
class ZKPropertyCopierVisitorDeepSelect final : public IZKPropertyCopierVisitor
{
public:
    // keys is the caller's and must outlive the copier.
    ZKPropertyCopierVisitorDeepSelect(IZKPropertyCollection& destination,
                                      ZKPropertyKeyToTypeMap const& keyTypes, ZKPropertyKeyList const& keys)
        : mDeep(destination, keyTypes), mKeys(keys)
    {
    }

    // Empty values are skipped.
    void handleProperty(ZKPropertyKey const& key, ZKPropertyType type, ZKPropertyValue const& value) override;
    void addPropertyToIgnore(ZKPropertyKey const& key) override { mDeep.addPropertyToIgnore(key); }

private:
    ZKPropertyCopierVisitorDeep mDeep;
    ZKPropertyKeyList const& mKeys;
};
