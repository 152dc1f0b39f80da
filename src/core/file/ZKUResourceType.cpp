/*
 * Gives the property system the texts of the resource types: the specialized constructor pairs
 * enum values with names, and getEnumDesc hands out one shared descriptor. The same texts stand in
 * ZKUResourceTypeMapper.cpp, so a new type or a changed spelling must be entered in both tables to
 * keep them in agreement.
 */
#include "core/file/ZKUResourceType.h"

template <>
ZKUPropertyTraits<ZKUResourceType>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(ZKString const& name)
    : ZKUPropertyEnumDesc(name)
{
    addEnumValue({kResourceTypeRaw, "raw"});
    addEnumValue({kResourceTypeXml, "xml"});
    addEnumValue({kResourceTypeMock, "mock"});
    addEnumValue({kResourceTypeMock1, "mock1"});
    addEnumValue({kResourceTypeMock2, "mock2"});
    addEnumValue({kResourceTypeFxInc, "fxinc"});
    addEnumValue({kResourceTypeFx, "fx"});
    addEnumValue({kResourceTypeLightRig, "lightrig"});
    addEnumValue({kResourceTypeMat, "mat"});
    addEnumValue({kResourceTypeMatT, "MatT"});
    addEnumValue({kResourceTypeMorphSpace, "morphspace"});
    addEnumValue({kResourceTypeModel, "model"});
    addEnumValue({kResourceTypeRenderModel, "renderModel"});
    addEnumValue({kResourceTypePSys, "psys"});
    addEnumValue({kResourceTypeTexture, "texture"});
    addEnumValue({kResourceTypeBnk, "bnk"});
    addEnumValue({kResourceTypeHavokAnimation, "havokAnimation"});
    addEnumValue({kResourceTypeHavokCharacterData, "havokCharacterData"});
    addEnumValue({kResourceTypeHkxContainer, "hkxContainer"});
    addEnumValue({kResourceTypeLuaScript, "luascript"});
    addEnumValue({kResourceTypePMap, "PMap"});
}

template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<ZKUResourceType>::getEnumDesc()
{
    // Built on the first call and kept, so the returned reference stays valid after the call
    // returns.
    static ZKUPropertyEnumDescTyped const sDesc("ZKUResourceType");
    return sDesc;
}
