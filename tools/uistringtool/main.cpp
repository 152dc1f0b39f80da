// Bakes a string table (docs/ui-string-table-format.md) from authored XML:
// <StringTable><String id="UI_DEFAULTZOO" text="..."/>...</StringTable>, texts in UTF-8.
#include "ToolXMLInput.h"
#include "UIStringTableWriter.h"
#include "core/xml/ZKUXMLAttribute.h"
#include "flashkit/GFxText.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace
{
// Returns a copy of the attribute's value. A missing attribute reads as an empty string, so an
// element without an id is refused by the writer's add.
std::string uiStringToolAttribute(ZKUXMLNode const& node, char const* name)
{
    ZKUXMLAttribute const* const attribute = node.getNamedAttribute(ZKStringToken(name));
    return attribute != nullptr ? attribute->getValue().getStr().c_str() : "";
}

// False with the writer's reason when an entry is refused.
bool uiStringToolRead(ZKUXMLNode const& table, UIStringTableWriter& writer)
{
    // Walks the direct children only and keeps their document order, which becomes the order of
    // entries in the table.
    for (ZKUXMLNode const* node = table.getFirstChild(); node != nullptr; node = node->getNextSibling())
    {
        // The type test comes first, so comments and whitespace between elements never reach add.
        if (node->getType() == ZKUXMLNode::ELEMENT &&
            !writer.add(uiStringToolAttribute(*node, "id"), GFxText::ToUTF16(uiStringToolAttribute(*node, "text"))))
        {
            // Stops at the first refusal, leaving the writer's error describing that entry.
            return false;
        }
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: uistringtool INPUT.xml OUTPUT.bin\n");
        return 2;
    }
    ToolXMLInput input("uistringtool");
    ZKUXMLNode const* table = input.load(argv[1], "string table");
    if (!table)
    {
        return 1;
    }
    // The comparison is exact and case-sensitive, so a root named "stringtable" is turned away.
    if (std::strcmp(table->getName().getStr().c_str(), "StringTable") != 0)
    {
        std::fprintf(stderr, "uistringtool: %s is no XML string table\n", argv[1]);
        return 1;
    }
    UIStringTableWriter writer;
    // Output starts only after every entry was accepted, so a refused one leaves the output path
    // untouched.
    if (!uiStringToolRead(*table, writer))
    {
        std::fprintf(stderr, "uistringtool: %s: %s\n", argv[1], writer.getError().c_str());
        return 1;
    }
    return input.write(argv[2], writer.write()) ? 0 : 1;
}
