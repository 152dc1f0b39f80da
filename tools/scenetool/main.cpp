// Writes a scene file (".hkx", docs/scene-format.md) from its authored XML description.
#include "SceneBuilder.h"
#include "ToolXMLInput.h"

#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: scenetool INPUT.xml OUTPUT.hkx\n");
        return 2;
    }
    ToolXMLInput input("scenetool");
    ZKUXMLNode const* scene = input.load(argv[1], "scene description");
    if (!scene)
    {
        return 1;
    }
    std::vector<std::uint8_t> file;
    SceneBuilder builder;
    if (!builder.build(*scene, file))
    {
        std::fprintf(stderr, "scenetool: %s not written\n", argv[2]);
        return 1;
    }
    return input.write(argv[2], file) ? 0 : 1;
}
