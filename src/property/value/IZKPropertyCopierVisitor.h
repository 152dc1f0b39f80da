#pragma once
#include "property/value/IZKPropertyVisitor.h"

class ZKPropertyKey;

// A visitor that copies the properties it is shown into a destination.
class IZKPropertyCopierVisitor : public IZKPropertyVisitor
{
public:
    // The key is left out of the copy (at the top level only, for the deep copiers).
    virtual void addPropertyToIgnore(ZKPropertyKey const& key) = 0;
};
