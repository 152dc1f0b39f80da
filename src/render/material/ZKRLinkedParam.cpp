/*
 * Finds an effect parameter by semantic, turning the handle that means no parameter into a null
 * pointer.
 */
#include "render/material/ZKRLinkedParam.h"

#include "render/device/RALEffectSemantic.h"
#include "render/material/ZKREffect.h"

RALEffectParamInfo const* ZKRLinkedParam::find(ZKREffect& effect, RALEffectSemantic const& semantic)
{
    unsigned int const handle = effect.getParamHandle(semantic);
    return handle == ~0u ? nullptr : effect.getParamInfo(handle);
}
