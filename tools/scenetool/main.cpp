// Writes a scene file (".hkx", docs/scene-format.md) from its authored XML description.
#include "SceneBuilder.h"
#include "core/xml/ZKUXMLAllocatorSingletonSetter.h"
#include "core/xml/ZKUXMLDocument.h"
#include "core/xml/ZKUXMLPoolAllocator.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: scenetool INPUT.xml OUTPUT.hkx\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::vector<char> text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.eof() && !in)
    {
        std::fprintf(stderr, "scenetool: cannot read %s\n", argv[1]);
        return 1;
    }
    text.push_back(0);
    ZKUXMLPoolAllocator<64, 64, 64, 64, 64, 64> allocator;
    ZKUXMLAllocatorSingletonSetter const setter(&allocator);
    std::vector<std::uint8_t> file;
    {
        ZKUXMLDocument document;
        ZKUXMLNode const* scene = nullptr;
        if (document.loadData(text.data()))
            for (scene = document.getFirstChild(); scene && scene->getType() != ZKUXMLNode::ELEMENT;)
                scene = scene->getNextSibling();
        if (!scene)
        {
            std::fprintf(stderr, "scenetool: %s is no XML scene description\n", argv[1]);
            return 1;
        }
        SceneBuilder builder;
        if (!builder.build(*scene, file))
        {
            std::fprintf(stderr, "scenetool: %s not written\n", argv[2]);
            return 1;
        }
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<char const*>(file.data()), static_cast<std::streamsize>(file.size()));
    out.close();
    if (!out)
    {
        std::fprintf(stderr, "scenetool: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
