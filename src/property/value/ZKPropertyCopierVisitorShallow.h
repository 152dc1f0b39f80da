#pragma once
#include "property/value/IZKPropertyCopierVisitor.h"
#include "property/value/ZKPropertyKeyList.h"

class IZKPropertyCollection;

// Copies every value as values are copied: nested maps, vectors and pairs are shared with the
// source.
class ZKPropertyCopierVisitorShallow final : public IZKPropertyCopierVisitor
{
public:
    explicit ZKPropertyCopierVisitorShallow(IZKPropertyCollection& destination) : mDestination(destination) {}

    void handleProperty(ZKPropertyKey const& key, ZKPropertyType type, ZKPropertyValue const& value) override;
    void addPropertyToIgnore(ZKPropertyKey const& key) override { mIgnored.push_back(key); }

private:
    IZKPropertyCollection& mDestination;
    ZKPropertyKeyList mIgnored;
};
