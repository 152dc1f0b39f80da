#pragma once
#include "property/keys/ZKPropertyKeyToTypeMap.h"
#include "property/value/ZKPropertyKeyList.h"

class IZKPropertyCollection;
class IZKPropertyCopierVisitor;
class IZKPropertyMap;
class IZKVisitablePropertyContainer;

// Deep copies over one key-to-type map, and the two configurable deep copiers for callers that
// set them up before the visit.
class ZKPropertyCopierVisitorFactory
{
public:
    explicit ZKPropertyCopierVisitorFactory(ZKPropertyKeyToTypeMap const& keyTypes) : mKeyTypes(keyTypes) {}

    void copyDeep(IZKPropertyCollection& destination, IZKVisitablePropertyContainer const& source) const;
    // New copiers, null when no memory could be had; give them back to destroyPropertyCopier.
    IZKPropertyCopierVisitor* createPropertyCopierDeepNoOverwrite(IZKPropertyMap& destination,
                                                                  bool writableLookup) const;
    // keys is the caller's and must outlive the copier.
    IZKPropertyCopierVisitor* createPropertyCopierDeepSelect(IZKPropertyCollection& destination,
                                                             ZKPropertyKeyList const& keys) const;
    void destroyPropertyCopier(IZKPropertyCopierVisitor& copier) const;

private:
    ZKPropertyKeyToTypeMap const& mKeyTypes;
};
