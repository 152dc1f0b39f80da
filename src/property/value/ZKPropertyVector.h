#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKUnicodeString.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKUMapImpl.h"

#include <vector>

// The engine's property vector: elements in insertion order in one array, and a table from an
// XMLRef element (type and value object, not index, so that it survives moves) to its file name.
class ZKPropertyVector final : public IZKPropertyVector
{
public:
    static constexpr eAllocBucket kAllocBucketElements = static_cast<eAllocBucket>(39);

    ZKPropertyVector() = default;
    // Empty, with room for count elements.
    explicit ZKPropertyVector(unsigned long count);
    ~ZKPropertyVector() override;
    ZKPropertyVector(ZKPropertyVector const&) = delete;
    ZKPropertyVector& operator=(ZKPropertyVector const&) = delete;

    // Every element in order under the "" key. Elements that the visitor adds meanwhile are not
    // visited; removing elements never makes the visit read a stale one.
    void acceptPropertyVisitor(IZKPropertyVisitor& visitor) const override;
    // Appends with the offered type, even when an equal element exists; key and value are kept
    // as given.
    void insert(ZKPropertyKey const& key, ZKPropertyType type, ZKPropertyValue*& value) override;
    void addProperty(ZKPropertyType type, ZKPropertyValue* value) override;
    void addPropertyWithXMLFilename(unsigned long expectedCount, ZKPropertyType type, ZKPropertyValue* value,
                                    ZKUnicodeString const& fileName) override;
    void insertProperty(unsigned long index, ZKPropertyType type, ZKPropertyValue* value) override;
    void insertPropertyWithXMLFilename(unsigned long index, ZKPropertyType type, ZKPropertyValue* value,
                                       ZKUnicodeString const& fileName) override;
    void removeProperty(unsigned long index) override;
    ZKUnicodeString const& getXMLReference(PropertyTypeValuePair const& element) const override;
    unsigned long size() const override { return mElements.size(); }
    PropertyTypeValuePair const* getTypeValuePair(unsigned long index) const override
    {
        return &mElements[index];
    }
    ZKPropertyValue* operator[](unsigned long index) override { return mElements[index].value; }
    ZKPropertyValue const* operator[](unsigned long index) const override { return mElements[index].value; }
    ZKPropertyValue* at(unsigned long index) override { return mElements[index].value; }
    ZKPropertyValue const* at(unsigned long index) const override { return mElements[index].value; }
    PropertyTypeValuePair const* begin() const override { return mElements.data(); }
    PropertyTypeValuePair const* end() const override { return mElements.data() + mElements.size(); }
    PropertyTypeValuePair* begin() override { return mElements.data(); }
    PropertyTypeValuePair* end() override { return mElements.data() + mElements.size(); }

    // Records fileName for the element, replacing an earlier record.
    void addXMLReference(PropertyTypeValuePair const& element, ZKUnicodeString const& fileName);
    // Forgets the element's record, if any.
    void removeXMLReference(PropertyTypeValuePair const& element);

private:
    using Elements =
        std::vector<PropertyTypeValuePair, ZKAllocator<PropertyTypeValuePair, kAllocBucketElements>>;
    using XMLReferences = ZKUMapImpl<PropertyTypeValuePair, ZKUnicodeString, kAllocBucketElements>;

    Elements mElements;
    XMLReferences mXMLReferences;
};
