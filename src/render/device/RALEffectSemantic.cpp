/*
 * Builds the token of a semantic from an upper-cased copy of the name, so "Diffuse" and "DIFFUSE"
 * compare equal.
 */
#include "render/device/RALEffectSemantic.h"

#include "core/string/ZKString.h"

#include <cstring>

RALEffectSemantic::RALEffectSemantic(char const* name)
{
    if (name != nullptr)
    {
        intern(name, std::strlen(name));
    }
}

RALEffectSemantic::RALEffectSemantic(ZKString const& name)
{
    intern(name.c_str(), name.length());
}

void RALEffectSemantic::intern(char const* name, unsigned long length)
{
    // Returning early leaves the default token, which isValid reports as invalid.
    if (length == 0 || length > kMaxLength)
    {
        return;
    }
    char upper[kMaxLength + 1];
    for (unsigned long i = 0; i < length; ++i)
    {
        char const c = name[i];
        // Only a to z change; other bytes stay as they are.
        upper[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    upper[length] = '\0';
    mToken = ZKStringToken(upper);
}
