#pragma once
#include "core/xml/ZKUXMLNode.h"

#include <cstddef>

// An element: its tag is the name. Made with new (bucket) from the installed XML allocator, which
// ignores the bucket.
class ZKUXMLElement : public ZKUXMLNode
{
public:
    explicit ZKUXMLElement(ZKStringToken const& tag = ZKStringToken()) : ZKUXMLNode(ELEMENT, tag) {}

    static void* operator new(std::size_t size, eAllocBucket bucket) noexcept;
    static void operator delete(void* p) noexcept;

    ZKUXMLNode* copy() const override;
    // <tag attributes /> or <tag attributes>content</tag>, the closing tag matching exactly (case,
    // no white space). A repeated attribute keeps its first place and takes the later value.
    // Elements nested deeper than kMaxDepth fail.
    char const* read(char const* text) override;
    void write(IZKUSynchronousFile& file, int indentLevel) const override;
    void writeToString(ZKString& out, int indentLevel) const override;

    // Replaces the children by the content at text, up to "</" (returned) or the end of the text;
    // text that is only white space makes no node. Null when a child is malformed.
    char const* readValue(char const* text);

    // Far deeper than any file of the game, shallow enough that reading, writing and destroying
    // the tree cannot run out of stack.
    static constexpr int kMaxDepth = 256;

private:
    // The position after "</tag>" at text, or null when the closing tag is not exactly that.
    char const* readClosingTag(char const* text) const;
};
