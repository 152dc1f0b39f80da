/*
 * Defines the shared tokens and fixes their spelling, which has to match the words in the files
 * being read. Several tokens have the same text on purpose of place: "fx" and "type" occur twice,
 * "material" twice and "name" three times, so changing one leaves its namesakes as they were.
 */
#include "render/material/ZKRParamTypeTokens.h"

// Initializers of statics in other source files should not read these tokens, as C++ does not fix
// the order between files.
ZKStringToken const ZKRParamTypeTokens::kEffectTypeToken("fx");
ZKStringToken const ZKRParamTypeTokens::kStrMaterialNode("material");
ZKStringToken const ZKRParamTypeTokens::kStrFXAttrib("fx");
ZKStringToken const ZKRParamTypeTokens::kStrMatNameAttrib("name");
ZKStringToken const ZKRParamTypeTokens::kStrParamNode("param");
ZKStringToken const ZKRParamTypeTokens::kStrModeNode("mode");
ZKStringToken const ZKRParamTypeTokens::kStrParamName("name");
ZKStringToken const ZKRParamTypeTokens::kStrParamType("type");
ZKStringToken const ZKRParamTypeTokens::kStrParamTypeVector3("vector3");
ZKStringToken const ZKRParamTypeTokens::kStrParamTypeVector4("vector4");
ZKStringToken const ZKRParamTypeTokens::kStrParamTypeFloat("float");
ZKStringToken const ZKRParamTypeTokens::kStrParamTypeTexture("texture");
ZKStringToken const ZKRParamTypeTokens::kStrParamTypeBool("bool");
ZKStringToken const ZKRParamTypeTokens::kStrParamTypeMatrix("matrix");
ZKStringToken const ZKRParamTypeTokens::kStrParamTypeDword("dword");
ZKStringToken const ZKRParamTypeTokens::kStrParamTypeEnum("enum");
ZKStringToken const ZKRParamTypeTokens::kStrModeName("name");
ZKStringToken const ZKRParamTypeTokens::kStrModeMaterial("material");
ZKStringToken const ZKRParamTypeTokens::kStrTypeAttrib("type");
ZKStringToken const ZKRParamTypeTokens::kIndexTypeToken("index");
ZKStringToken const ZKRParamTypeTokens::kStrSubMaterialNode("submaterial");
