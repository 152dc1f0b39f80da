#pragma once
#include "core/memory/eAllocBucket.h"
#include "core/string/ZKStringToken.h"

#include <cstddef>
#include <vector>

class IZKUSynchronousFile;
class ZKUnicodeString;

// One name and value of an XML element, both interned; numbers are kept as their text. Made with
// new (bucket) from the installed XML allocator, which ignores the bucket.
class ZKUXMLAttribute
{
public:
    ZKUXMLAttribute() = default;
    explicit ZKUXMLAttribute(ZKStringToken const& name) : mName(name) {}
    ZKUXMLAttribute(ZKStringToken const& name, ZKStringToken const& value) : mName(name), mValue(value) {}

    static void* operator new(std::size_t size, eAllocBucket bucket) noexcept;
    static void operator delete(void* p) noexcept;

    ZKStringToken const& getName() const { return mName; }
    ZKStringToken const& getValue() const { return mValue; }
    void setName(ZKStringToken const& name) { mName = name; }
    void setValue(ZKStringToken const& value) { mValue = value; }
    // True when the value is the null token or "": typed getters then take the attribute as missing.
    bool empty() const { return mValue.empty(); }
    // The value converted from UTF-8.
    void getUnicodeString(ZKUnicodeString& out) const;
    // The leading whole number of the value (as atoi), clamped to the range of int.
    int getInt() const;
    // The value read as a number: 0 below 0 (or not a number), the largest unsigned int above it.
    unsigned int getUInt() const;
    float getFloat() const;
    // True exactly for "true" and "1".
    bool getBoolean() const;

    // Sets the first max entries of out to 0, then reads numbers separated by one space or tab
    // each: an empty piece (two separators in a row, a trailing separator, an empty value) reads
    // as 0. Stops after max numbers; returns how many were stored. A number is at most 1023
    // characters; the rest of a longer one is ignored.
    int getFloatVector(float* out, int max) const;
    // out becomes the numbers between single spaces, double-quoted runs kept whole; an empty piece
    // between two spaces reads as 0, an empty piece at the end is left out. Tabs are not
    // separators. A piece is at most 55 characters; the rest of a longer one is ignored.
    void getFloatSTLVector(std::vector<float>& out) const;
    void getIntSTLVector(std::vector<int>& out) const;
    // The numbers joined by one space, whole ones (strictly between -2^31 and 2^31) as "%d", the
    // others as "%f"; no numbers give an empty value.
    void setFloatVector(float const* values, int count);
    void setFloatSTLVector(std::vector<float> const& values);
    // Each "%d", joined by one space.
    void setIntSTLVector(std::vector<int> const& values);

    // Reads name="value" (or single quotes, entities decoded) or name=value (up to white space,
    // "/" or ">", at most 511 characters, taken as it is). Returns the position after the value,
    // or null when the text ends inside it or the name, "=" or the value is missing or too long.
    char const* read(char const* text);
    // name="value" with both escaped; nothing when the name is empty.
    void write(IZKUSynchronousFile& file) const;
    void writeToString(ZKString& out) const;

private:
    ZKStringToken mName;
    ZKStringToken mValue;
};
