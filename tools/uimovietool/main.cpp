// Bakes a user-interface movie (".zuim", docs/movie-ui-format.md) from its authored XML.
#include "UIMovieBuilder.h"
#include "core/xml/ZKUXMLAllocatorSingletonSetter.h"
#include "core/xml/ZKUXMLDocument.h"
#include "core/xml/ZKUXMLPoolAllocator.h"
#include "flashkit/GFxMovieFormat.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: uimovietool INPUT.xml OUTPUT.zuim\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::vector<char> text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.eof() && !in)
    {
        std::fprintf(stderr, "uimovietool: cannot read %s\n", argv[1]);
        return 1;
    }
    text.push_back(0);
    ZKUXMLPoolAllocator<64, 64, 64, 64, 64, 64> allocator;
    ZKUXMLAllocatorSingletonSetter const setter(&allocator);
    std::vector<std::uint8_t> file;
    {
        ZKUXMLDocument document;
        ZKUXMLNode const* movie = nullptr;
        if (document.loadData(text.data()))
            for (movie = document.getFirstChild(); movie && movie->getType() != ZKUXMLNode::ELEMENT;)
                movie = movie->getNextSibling();
        if (!movie)
        {
            std::fprintf(stderr, "uimovietool: %s is no XML movie description\n", argv[1]);
            return 1;
        }
        GFxMovieData data;
        UIMovieBuilder builder;
        std::string error;
        if (!builder.build(*movie, data) || !GFxMovieFormat::Write(data, file, error))
        {
            std::fprintf(stderr, "uimovietool: %s: %s\n", argv[1],
                         builder.getError().empty() ? error.c_str() : builder.getError().c_str());
            return 1;
        }
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<char const*>(file.data()), static_cast<std::streamsize>(file.size()));
    out.close();
    if (!out)
    {
        std::fprintf(stderr, "uimovietool: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
