/*
 * Skips a comment by searching for its closing mark.
 */
#include "core/xml/ZKUXMLComment.h"

#include "core/xml/ZKUXMLUtil.h"

#include <cstring>

char const* ZKUXMLComment::skip(char const* text)
{
    if (text == nullptr || !ZKUXMLUtil::stringEqual(text, "<!--", false))
    {
        return nullptr;
    }
    // Searching from behind the opening mark keeps "<!-->" from ending itself with its own dashes.
    char const* const end = std::strstr(text + 4, "-->");
    return end != nullptr ? end + 3 : nullptr;
}
