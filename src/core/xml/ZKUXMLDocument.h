#pragma once
#include "core/xml/ZKUXMLNode.h"
#include "core/xml/ZKUXMLUtil.h"

#include <cstddef>

// The root of a tree: its children are the top-level nodes of the text. A loaded document's name
// is the path it came from. Documents live inside their owner or on the stack; copies come from
// the memory manager (XML bucket).
class ZKUXMLDocument : public ZKUXMLNode
{
public:
    ZKUXMLDocument() : ZKUXMLNode(DOCUMENT) {}

    static void* operator new(std::size_t size, eAllocBucket bucket) noexcept;
    static void operator delete(void* p) noexcept;

    // Replaces the content by the file's. True when the whole file was read, even if it does not
    // parse: the tree then holds what was read before the fault, and the fault (path, line and
    // column) goes to the XML error handler.
    bool loadFile(char16_t const* path, IZKUSynchronousFile& file);
    // The same, but true only when the text parsed too: what a loader that must not build from a
    // partial tree asks.
    bool parseFile(char16_t const* path, IZKUSynchronousFile& file);
    // Replaces the content by the parsed text; false for null text or when it does not parse.
    bool loadData(char const* text);
    // The same for length bytes of text followed by a zero; zero bytes inside CDATA sections are
    // then part of their payload.
    bool loadData(char const* text, unsigned long length);
    // The byte-order mark, then the document at indent level 0. False when the file is not valid
    // or did not take every byte.
    bool saveFile(IZKUSynchronousFile& file, ZKUXMLUtil::ZKUXMLDocType type) const;

    ZKUXMLNode* copy() const override;
    // Appends the top-level nodes (after a leading UTF-8 byte-order mark). Returns the end of the
    // text, or where text that is not markup begins, or null for empty text or malformed markup.
    char const* read(char const* text) override;
    // Each top-level node at indentLevel, followed by a line break.
    void write(IZKUSynchronousFile& file, int indentLevel) const override;
    void writeToString(ZKString& out, int indentLevel) const override;

private:
    enum eFileLoad
    {
        kFileUnread,
        kFileMalformed,
        kFileParsed,
    };
    eFileLoad readFile(char16_t const* path, IZKUSynchronousFile& file);
    // Tells the XML error handler where text failed to parse.
    void reportFailure(char const* text) const;
};
