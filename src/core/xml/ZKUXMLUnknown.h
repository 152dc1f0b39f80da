#pragma once
#include "core/xml/ZKUXMLNode.h"

#include <cstddef>

// Markup the reader does not know (a document type, a processing instruction): the name is the
// text between "<" and ">". Made with new (bucket) from the installed XML allocator, which
// ignores the bucket.
class ZKUXMLUnknown : public ZKUXMLNode
{
public:
    static constexpr unsigned long kMaxLength = 63;

    explicit ZKUXMLUnknown(ZKStringToken const& markup = ZKStringToken()) : ZKUXMLNode(UNKNOWN, markup) {}

    static void* operator new(std::size_t size, eAllocBucket bucket) noexcept;
    static void operator delete(void* p) noexcept;

    ZKUXMLNode* copy() const override;
    // Up to ">" or the end of the text; null when longer than kMaxLength.
    char const* read(char const* text) override;
    // Indented, inside its angle brackets again, so that it reads back the same.
    void write(IZKUSynchronousFile& file, int indentLevel) const override;
    void writeToString(ZKString& out, int indentLevel) const override;
};
