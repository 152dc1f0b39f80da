/*
 * Declares tokens that readers can share instead of repeating string literals. They are all
 * static, so no object of the class is needed, and each one must have a definition in the source
 * file or its users will not link.
 */
#pragma once
#include "core/string/ZKStringToken.h"

// The words of material and translator files: element, attribute and value-kind names.
class ZKRParamTypeTokens
{
public:
    static ZKStringToken const kEffectTypeToken;
    static ZKStringToken const kStrMaterialNode;
    static ZKStringToken const kStrFXAttrib;
    static ZKStringToken const kStrMatNameAttrib;
    static ZKStringToken const kStrParamNode;
    static ZKStringToken const kStrModeNode;
    static ZKStringToken const kStrParamName;
    static ZKStringToken const kStrParamType;
    // From here to kStrParamTypeEnum are the eight kinds of value a parameter can be declared
    // with.
    static ZKStringToken const kStrParamTypeVector3;
    static ZKStringToken const kStrParamTypeVector4;
    static ZKStringToken const kStrParamTypeFloat;
    static ZKStringToken const kStrParamTypeTexture;
    static ZKStringToken const kStrParamTypeBool;
    static ZKStringToken const kStrParamTypeMatrix;
    static ZKStringToken const kStrParamTypeDword;
    static ZKStringToken const kStrParamTypeEnum;
    static ZKStringToken const kStrModeName;
    static ZKStringToken const kStrModeMaterial;
    static ZKStringToken const kStrTypeAttrib;
    static ZKStringToken const kIndexTypeToken;
    static ZKStringToken const kStrSubMaterialNode;
};
