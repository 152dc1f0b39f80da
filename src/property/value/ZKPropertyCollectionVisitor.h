#pragma once
#include "core/memory/ZKAllocator.h"
#include "property/value/IZKPropertyVisitor.h"
#include "property/value/ZKPropertyValue.h"

#include <vector>

// Appends a copy of every visited payload, read as T; empty values are skipped.
template <class T> class ZKPropertyCollectionVisitor final : public IZKPropertyVisitor
{
public:
    using List = std::vector<T, ZKAllocator<T, kAllocBucketGeneral>>;

    explicit ZKPropertyCollectionVisitor(List& out) : mOut(out) {}

    void handleProperty(ZKPropertyKey const&, ZKPropertyType, ZKPropertyValue const& value) override
    {
        if (value.getBaseValue() != nullptr)
        {
            mOut.push_back(value.get<T>());
        }
    }

private:
    List& mOut;
};
