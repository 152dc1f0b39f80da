// Writes a scene file (".hkx", docs/scene-format.md) from its authored XML description, or from an
// <animalbody>: a four-legged template scene resized by the body's proportions.
#include "BodyProportions.h"
#include "SceneBuilder.h"
#include "ToolXMLInput.h"

#include "core/string/ZKStringToken.h"
#include "core/xml/ZKUXMLNode.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
// The template the body names, beside the body's own file.
std::string templatePathOf(ZKUXMLNode const& body, std::string const& bodyPath)
{
    std::size_t const slash = bodyPath.find_last_of('/');
    std::string const folder = slash == std::string::npos ? "" : bodyPath.substr(0, slash + 1);
    return folder + body.getAttr(ZKStringToken("template"), "");
}
} // namespace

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
    BodyProportions proportions;
    ToolXMLInput templateInput("scenetool");
    if (scene->getName() == "animalbody")
    {
        std::string problem;
        if (!proportions.read(*scene, problem))
        {
            std::fprintf(stderr, "scenetool: %s: %s\n", argv[1], problem.c_str());
            return 1;
        }
        scene = templateInput.load(templatePathOf(*scene, argv[1]).c_str(), "animal body template");
        if (!scene)
        {
            return 1;
        }
    }
    std::vector<std::uint8_t> file;
    SceneBuilder builder(proportions);
    if (!builder.build(*scene, file))
    {
        std::fprintf(stderr, "scenetool: %s not written\n", argv[2]);
        return 1;
    }
    return input.write(argv[2], file) ? 0 : 1;
}
