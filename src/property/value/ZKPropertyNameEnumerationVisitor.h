/*
 * Appends each key it is handed to a list supplied by the caller, ignoring type and value.
 */
#pragma once
#include "property/value/IZKPropertyVisitor.h"
#include "property/value/ZKPropertyKeyList.h"

// Lists the visited keys in visiting order.
class ZKPropertyNameEnumerationVisitor final : public IZKPropertyVisitor
{
public:
    explicit ZKPropertyNameEnumerationVisitor(ZKPropertyKeyList& out) : mOut(out) {}

    void handleProperty(ZKPropertyKey const& key, ZKPropertyType, ZKPropertyValue const&) override
    {
        mOut.push_back(key);
    }

private:
    // Held by reference, so the list must outlive the visitor.
    ZKPropertyKeyList& mOut;
};
