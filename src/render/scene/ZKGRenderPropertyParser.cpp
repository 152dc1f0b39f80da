/*
 * Searches a mesh name for markers at any position: "Door_HIDDEN_01" is hidden, "Door_hidden" is
 * not. The name must not be null.
 */
#include "render/scene/ZKGRenderPropertyParser.h"

#include <cstring>

void ZKGRenderPropertyParser::determineRenderProperties(char const* name, bool& isBW, bool& isHidden)
{
    isBW = std::strstr(name, "BW_") != nullptr;
    isHidden = std::strstr(name, "HIDDEN_") != nullptr || std::strstr(name, "hkNavSphere") != nullptr;
}
