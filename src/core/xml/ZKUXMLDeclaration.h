#pragma once
#include "core/xml/ZKUXMLAttribute.h"
#include "core/xml/ZKUXMLNode.h"

#include <cstddef>

// The XML declaration "<?xml version=... encoding=... standalone=...?>". The reader reads and
// drops it, so it exists only while being read or as a copy. Made with new (bucket) from the
// installed XML allocator, which ignores the bucket.
class ZKUXMLDeclaration : public ZKUXMLNode
{
public:
    ZKUXMLDeclaration() : ZKUXMLNode(DECLARATION) {}

    static void* operator new(std::size_t size, eAllocBucket bucket) noexcept;
    static void operator delete(void* p) noexcept;

    ZKUXMLNode* copy() const override;
    // Text starting "<?xml" in any case, up to ">"; words starting with version, encoding or
    // standalone are read as attributes, anything else is passed over. Null at the end of the
    // text or on a malformed attribute.
    char const* read(char const* text) override;
    // <?xml name="value" ... ?> with the attributes that have a value.
    void write(IZKUSynchronousFile& file, int indentLevel) const override;
    void writeToString(ZKString& out, int indentLevel) const override;

    ZKUXMLAttribute const& getVersion() const { return mVersion; }
    ZKUXMLAttribute const& getEncoding() const { return mEncoding; }
    ZKUXMLAttribute const& getStandalone() const { return mStandalone; }

private:
    ZKUXMLAttribute mVersion;
    ZKUXMLAttribute mEncoding;
    ZKUXMLAttribute mStandalone;
};
