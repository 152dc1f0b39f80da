#pragma once
#include "core/xml/ZKUXMLAllocatorSingletonSetter.h"
#include "core/xml/ZKUXMLDocument.h"
#include "core/xml/ZKUXMLPoolAllocator.h"

#include <cstdint>
#include <vector>

// What the content tools share: an authored XML file read and parsed with the engine's reader, and
// the baked bytes written out. Each failure is said on stderr with the tool's name.
class ToolXMLInput
{
public:
    explicit ToolXMLInput(char const* tool) : mTool(tool) {}
    ToolXMLInput(ToolXMLInput const&) = delete;
    ToolXMLInput& operator=(ToolXMLInput const&) = delete;

    // The document's first element, alive as long as this input; null, with a line naming what, when
    // the file cannot be read or holds no XML element.
    ZKUXMLNode const* load(char const* path, char const* what);
    // False, with a line, when the file cannot be written whole.
    bool write(char const* path, std::vector<std::uint8_t> const& bytes) const;

private:
    char const* mTool;
    std::vector<char> mText;
    ZKUXMLPoolAllocator<64, 64, 64, 64, 64, 64> mAllocator;
    ZKUXMLAllocatorSingletonSetter const mSetter{&mAllocator};
    // Goes before the allocator it was parsed into.
    ZKUXMLDocument mDocument;
};
