// Bakes a user-interface movie (".zuim", docs/movie-ui-format.md) from its authored XML.
#include "ToolXMLInput.h"
#include "UIMovieBuilder.h"
#include "flashkit/GFxMovieFormat.h"

#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    // Exit status 2 means wrong usage; a failed load, build, bake or write gives 1.
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: uimovietool INPUT.xml OUTPUT.zuim\n");
        return 2;
    }
    ToolXMLInput input("uimovietool");
    ZKUXMLNode const* movie = input.load(argv[1], "movie description");
    if (!movie)
    {
        return 1;
    }
    std::vector<std::uint8_t> file;
    GFxMovieData data;
    UIMovieBuilder builder;
    std::string error;
    // Write runs only once build has returned true, so a partly read movie is not baked.
    if (!builder.build(*movie, data) || !GFxMovieFormat::Write(data, file, error))
    {
        // An empty builder error means the reason came from Write, which reports through the
        // separate string.
        std::fprintf(stderr, "uimovietool: %s: %s\n", argv[1],
                     builder.getError().empty() ? error.c_str() : builder.getError().c_str());
        return 1;
    }
    return input.write(argv[2], file) ? 0 : 1;
}
