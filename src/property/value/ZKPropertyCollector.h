#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/string/ZKUnicodeString.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyCollectionVisitor.h"

#include <utility>

// Reads the elements of a property vector out into a plain list.
class ZKPropertyCollector
{
public:
    explicit ZKPropertyCollector(ZKURefCountedPtr<IZKPropertyVector> vector) : mVector(std::move(vector)) {}

    // Appends every element, read as a wide string; a null vector appends nothing.
    void collectUnicodeStringVector(ZKPropertyCollectionVisitor<ZKUnicodeString>::List& out) const;

private:
    ZKURefCountedPtr<IZKPropertyVector> mVector;
};
