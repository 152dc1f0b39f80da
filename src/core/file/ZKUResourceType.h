#pragma once
#include "property/keys/ZKUPropertyTraits.h"

// What kind of asset a resource is; the resource manager keeps one loader and one factory per type.
// There is no type 14.
enum ZKUResourceType : int
{
    kResourceTypeRaw = 0,
    kResourceTypeXml = 1,
    kResourceTypeMock = 2,
    kResourceTypeMock1 = 3,
    kResourceTypeMock2 = 4,
    kResourceTypeFxInc = 5,
    kResourceTypeFx = 6,
    kResourceTypeLightRig = 7,
    kResourceTypeMat = 8,
    kResourceTypeMatT = 9,
    kResourceTypeMorphSpace = 10,
    kResourceTypeModel = 11,
    kResourceTypeRenderModel = 12,
    kResourceTypePSys = 13,
    kResourceTypeTexture = 15,
    kResourceTypeBnk = 16,
    kResourceTypeHavokAnimation = 17,
    kResourceTypeHavokCharacterData = 18,
    kResourceTypeHkxContainer = 19,
    kResourceTypeLuaScript = 20,
    kResourceTypePMap = 21,
};

template <>
ZKUPropertyTraits<ZKUResourceType>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(ZKString const& name);
template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<ZKUResourceType>::getEnumDesc();
