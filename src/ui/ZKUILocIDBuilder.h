#pragma once
#include "core/string/ZKStringToken.h"
#include "core/string/ZKUnicodeString.h"

// User-interface text travels as loc-id tokens, "{id:" + loc id + "}", which the movies' text
// localiser expands.
class ZKUILocIDBuilder
{
public:
    // out becomes the token of id; an empty id leaves out unchanged.
    static void buildUIStringForLocID(ZKStringToken const& id, ZKUnicodeString& out)
    {
        if (id.empty())
        {
            return;
        }
        out.set(u"{id:");
        for (char const* c = id.getStr().c_str(); *c != '\0'; ++c)
        {
            out.append(static_cast<char16_t>(static_cast<unsigned char>(*c)));
        }
        out.append(u'}');
    }
};
