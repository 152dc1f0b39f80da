/*
 * Turns one light-rig element of a translator description into a ZKRLightrigParamTranslator and
 * adds it to the target, taking the row, the parameter to write and the packing from the element's
 * attributes.
 */
#include "render/material/ZKRLightrigParamTranslatorLoader.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/xml/ZKUXMLNode.h"
#include "render/material/IZKRMaterialTranslator.h"
#include "render/material/ZKRLightRigOffsets.h"
#include "render/material/ZKRLightrigParamTranslator.h"

#include <cstring>

namespace
{
ZKStringToken const kPackColorAttrib("PackColor");
}

ZKRLightrigParamTranslatorLoader::ZKRLightrigParamTranslatorLoader()
{
    addSupportedParamType("LightRig");
}

unsigned int ZKRLightrigParamTranslatorLoader::getOffset(char const* rowName)
{
    using namespace ZKRLightRigOffsets;
    // The row number times 16 gives the offset: Diffuse 1 * 16 = 16, Specular 2 * 16 = 32, Ambient
    // 3 * 16 = 48. Case counts in the comparison, so "diffuse" matches none of them and falls
    // through to the direction row at 0.
    if (std::strcmp(rowName, "Diffuse") == 0)
    {
        return kDiffuseOffset * kRowSize;
    }
    if (std::strcmp(rowName, "Ambient") == 0)
    {
        return kAmbientOffset * kRowSize;
    }
    if (std::strcmp(rowName, "Specular") == 0)
    {
        return kSpecularOffset * kRowSize;
    }
    return kDirOffset * kRowSize;
}

void ZKRLightrigParamTranslatorLoader::createParamTranslator(ZKUXMLNode const& element,
                                                             IZKRMaterialTranslator& target) const
{
    unsigned int const rowOffset = getOffset(element.getAttr(kMetaSemanticAttrib, ""));
    RALEffectSemantic const platform = readSemantic(element, kPlatformSemanticAttrib);
    if (!platform.isValid())
    {
        return;
    }
    char const* const pack = element.getAttr(kPackColorAttrib, "");
    // Just these two spellings turn packing on; "True" or "yes" leaves the row as four floats.
    bool const packColor = std::strcmp(pack, "true") == 0 || std::strcmp(pack, "1") == 0;
    target.addParamTranslator(RALEffectSemantic("LightRig"),
                              new (IZKRParamTranslator::kLoadBucket)
                                  ZKRLightrigParamTranslator(platform, rowOffset, packColor));
}
