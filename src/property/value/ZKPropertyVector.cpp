/*
 * Keeps an ordered list of typed values and owns them: an added value is deleted on removal or
 * with the vector. The adding paths that take a file name store the element first and then, for an
 * XMLRef, record the name in a side table keyed by type and value pointer. Removal therefore has
 * to update both.
 */
#include "property/value/ZKPropertyVector.h"

#include "property/keys/ZKPropertyKey.h"
#include "property/value/IZKPropertyVisitor.h"
#include "property/value/ZKPropertyValue.h"

namespace
{
// Elements have no keys of their own; visitors see them all under this one.
ZKPropertyKey const kElementKey(ZKStringToken(""));
} // namespace

ZKPropertyVector::ZKPropertyVector(unsigned long count)
{
    mElements.reserve(count);
}

ZKPropertyVector::~ZKPropertyVector()
{
    for (PropertyTypeValuePair const& element : mElements)
    {
        delete element.value;
    }
}

void ZKPropertyVector::acceptPropertyVisitor(IZKPropertyVisitor& visitor) const
{
    // Up to the count at the start, so that a visitor appending to this vector ends.
    unsigned long const count = mElements.size();
    // The second bound serves a visitor that removes elements: with 3 elements, two of them
    // removed during the first call, the size is 1 and the loop stops at i = 1.
    for (unsigned long i = 0; i < count && i < mElements.size(); ++i)
    {
        // A copy, because a visitor that appends can make the array reallocate, which would leave
        // a reference dangling.
        PropertyTypeValuePair const element = mElements[i];
        visitor.handleProperty(kElementKey, element.type, *element.value);
    }
}

void ZKPropertyVector::insert(ZKPropertyKey const&, ZKPropertyType type, ZKPropertyValue*& value)
{
    addProperty(type, value);
}

void ZKPropertyVector::addProperty(ZKPropertyType type, ZKPropertyValue* value)
{
    mElements.push_back({type, value});
}

void ZKPropertyVector::addPropertyWithXMLFilename(unsigned long expectedCount, ZKPropertyType type,
                                                  ZKPropertyValue* value, ZKUnicodeString const& fileName)
{
    addProperty(type, value);
    if (type == kPropertyType_XMLRef)
    {
        // Reserved only once a reference turns up, so a vector without any takes no table storage;
        // expectedCount is a total, not an increment.
        mXMLReferences.reserve(expectedCount);
        addXMLReference({type, value}, fileName);
    }
}

void ZKPropertyVector::insertProperty(unsigned long index, ZKPropertyType type, ZKPropertyValue* value)
{
    mElements.insert(mElements.begin() + index, {type, value});
}

void ZKPropertyVector::insertPropertyWithXMLFilename(unsigned long index, ZKPropertyType type,
                                                     ZKPropertyValue* value, ZKUnicodeString const& fileName)
{
    insertProperty(index, type, value);
    if (type == kPropertyType_XMLRef)
    {
        addXMLReference({type, value}, fileName);
    }
}

void ZKPropertyVector::removeProperty(unsigned long index)
{
    // A copy, since erase moves later elements over this slot and the value is deleted after that.
    PropertyTypeValuePair const element = mElements[index];
    // Forgotten first: a value made later may take over the freed storage, and with it the address.
    removeXMLReference(element);
    mElements.erase(mElements.begin() + index);
    delete element.value;
}

ZKUnicodeString const& ZKPropertyVector::getXMLReference(PropertyTypeValuePair const& element) const
{
    auto const it = mXMLReferences.find(element);
    // The result refers into the table, so it holds only until a record is added or removed.
    return it != mXMLReferences.end() ? it->value : ZKUnicodeString::kEmpty;
}

void ZKPropertyVector::addXMLReference(PropertyTypeValuePair const& element, ZKUnicodeString const& fileName)
{
    mXMLReferences.insert(element, fileName, true);
}

void ZKPropertyVector::removeXMLReference(PropertyTypeValuePair const& element)
{
    auto const it = mXMLReferences.find(element);
    if (it != mXMLReferences.end())
    {
        mXMLReferences.erase(it);
    }
}
