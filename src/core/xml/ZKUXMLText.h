#pragma once
#include "core/xml/ZKUXMLNode.h"

#include <cstddef>

// Character data between markup: the text is the name. Made with new (bucket) from the installed
// XML allocator, which ignores the bucket.
class ZKUXMLText : public ZKUXMLNode
{
public:
    explicit ZKUXMLText(ZKStringToken const& text = ZKStringToken()) : ZKUXMLNode(TEXT, text) {}

    static void* operator new(std::size_t size, eAllocBucket bucket) noexcept;
    static void operator delete(void* p) noexcept;

    ZKUXMLNode* copy() const override;
    // Reads up to "<" or the end, entities decoded, every run of white space made one space; a
    // leading run is dropped unless the text begins with a space character. Returns the position
    // of the "<" (or of the end).
    char const* read(char const* text) override;
    // The escaped text, without indentation or line break.
    void write(IZKUSynchronousFile& file, int indentLevel) const override;
    void writeToString(ZKString& out, int indentLevel) const override;

    // Empty or only white space.
    bool isBlank() const;
};
