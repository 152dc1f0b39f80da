// Bakes a string table (docs/ui-string-table-format.md) from authored XML:
// <StringTable><String id="UI_DEFAULTZOO" text="..."/>...</StringTable>, texts in UTF-8.
#include "UIStringTableWriter.h"
#include "core/xml/ZKUXMLAllocatorSingletonSetter.h"
#include "core/xml/ZKUXMLAttribute.h"
#include "core/xml/ZKUXMLDocument.h"
#include "core/xml/ZKUXMLPoolAllocator.h"
#include "flashkit/GFxText.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace
{
std::string uiStringToolAttribute(ZKUXMLNode const& node, char const* name)
{
    ZKUXMLAttribute const* const attribute = node.getNamedAttribute(ZKStringToken(name));
    return attribute != nullptr ? attribute->getValue().getStr().c_str() : "";
}

// False with the writer's reason when an entry is refused.
bool uiStringToolRead(ZKUXMLNode const& table, UIStringTableWriter& writer)
{
    for (ZKUXMLNode const* node = table.getFirstChild(); node != nullptr; node = node->getNextSibling())
    {
        if (node->getType() == ZKUXMLNode::ELEMENT &&
            !writer.add(uiStringToolAttribute(*node, "id"), GFxText::ToUTF16(uiStringToolAttribute(*node, "text"))))
        {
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
    std::ifstream in(argv[1], std::ios::binary);
    std::vector<char> text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.eof() && !in)
    {
        std::fprintf(stderr, "uistringtool: cannot read %s\n", argv[1]);
        return 1;
    }
    text.push_back(0);
    ZKUXMLPoolAllocator<64, 64, 64, 64, 64, 64> allocator;
    ZKUXMLAllocatorSingletonSetter const setter(&allocator);
    UIStringTableWriter writer;
    {
        ZKUXMLDocument document;
        ZKUXMLNode const* table = nullptr;
        if (document.loadData(text.data()))
            for (table = document.getFirstChild(); table && table->getType() != ZKUXMLNode::ELEMENT;)
                table = table->getNextSibling();
        if (!table || std::strcmp(table->getName().getStr().c_str(), "StringTable") != 0)
        {
            std::fprintf(stderr, "uistringtool: %s is no XML string table\n", argv[1]);
            return 1;
        }
        if (!uiStringToolRead(*table, writer))
        {
            std::fprintf(stderr, "uistringtool: %s: %s\n", argv[1], writer.getError().c_str());
            return 1;
        }
    }
    std::vector<std::uint8_t> const file = writer.write();
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<char const*>(file.data()), static_cast<std::streamsize>(file.size()));
    out.close();
    if (!out)
    {
        std::fprintf(stderr, "uistringtool: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
