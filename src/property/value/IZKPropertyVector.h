#pragma once
#include "core/math/ZKURefCounted.h"
#include "property/value/IZKPropertyCollection.h"
#include "property/value/IZKVisitablePropertyContainer.h"
#include "property/value/PropertyTypeValuePair.h"

class ZKUnicodeString;

// An ordered list of typed values, shared through counted pointers; it owns its element values.
// Visitors see the elements in index order with their stored types, each under the property key
// whose text is "". An element of type XMLRef may remember the file it was loaded from, so that it
// can be saved back there. Indices at or beyond size() are outside the contract.
class IZKPropertyVector : public ZKURefCounted,
                          public IZKVisitablePropertyContainer,
                          public IZKPropertyCollection
{
public:
    virtual ~IZKPropertyVector() = default;

    virtual void addProperty(ZKPropertyType type, ZKPropertyValue* value) = 0;
    // Appends; for an XMLRef element also records fileName, first making room for expectedCount
    // records (the number of elements the caller is about to add).
    virtual void addPropertyWithXMLFilename(unsigned long expectedCount, ZKPropertyType type,
                                            ZKPropertyValue* value, ZKUnicodeString const& fileName) = 0;
    // Inserts before position index.
    virtual void insertProperty(unsigned long index, ZKPropertyType type, ZKPropertyValue* value) = 0;
    virtual void insertPropertyWithXMLFilename(unsigned long index, ZKPropertyType type,
                                               ZKPropertyValue* value, ZKUnicodeString const& fileName) = 0;
    // Forgets the element's file, destroys its value and moves the later elements down.
    virtual void removeProperty(unsigned long index) = 0;
    // The file recorded for the element, else ZKUnicodeString::kEmpty.
    virtual ZKUnicodeString const& getXMLReference(PropertyTypeValuePair const& element) const = 0;
    virtual unsigned long size() const = 0;
    virtual PropertyTypeValuePair const* getTypeValuePair(unsigned long index) const = 0;
    virtual ZKPropertyValue* operator[](unsigned long index) = 0;
    virtual ZKPropertyValue const* operator[](unsigned long index) const = 0;
    virtual ZKPropertyValue* at(unsigned long index) = 0;
    virtual ZKPropertyValue const* at(unsigned long index) const = 0;
    virtual PropertyTypeValuePair const* begin() const = 0;
    virtual PropertyTypeValuePair const* end() const = 0;
    virtual PropertyTypeValuePair* begin() = 0;
    virtual PropertyTypeValuePair* end() = 0;
};
