/*
 * Interns the name only after upper-casing it, so "Diffuse" and "DIFFUSE" compare equal.
 */
#include "render/device/effect/RALEffectSemantic.h"

#include "core/string/ZKString.h"

RALEffectSemantic::RALEffectSemantic(char const* name)
{
    ZKString upper(name);
    upper.toUpper();
    mToken = ZKStringToken(upper);
}
