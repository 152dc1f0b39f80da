/*
 * Finds the material's base in the inherited map and overwrites the registered parameters in
 * place, so the pointer that came in goes out again.
 */
#include "render/material/ZKRMaterialRestorerOp.h"

#include "render/material/IZKRMaterial.h"
#include "render/material/ZKRMaterialParam.h"

ZKURefCountedPtr<IZKRMaterial> ZKRMaterialRestorerOp::operate(ZKURefCountedPtr<IZKRMaterial> material)
{
    auto const mapping = findMapping(material.get());
    // A mapping to null has no base to copy from and counts as none.
    if (mapping == materialMap().end() || !mapping->second)
    {
        return material;
    }
    IZKRMaterial const& base = *mapping->second;
    for (RALEffectSemantic const& semantic : mSemantics)
    {
        // dynamic_cast of null gives null, so one test covers missing parameters and other
        // classes.
        auto* const changed = dynamic_cast<ZKRMaterialParam*>(material->getParam(semantic));
        auto const* const backup = dynamic_cast<ZKRMaterialParam const*>(base.getParam(semantic));
        if (changed != nullptr && backup != nullptr)
        {
            changed->deepCopy(*backup);
        }
    }
    return material;
}
