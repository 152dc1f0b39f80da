/*
 * Checks the table that maps each rendering property key to its value type. The first test
 * compares a fresh registration with a full list of expected rows, and the second registers into a
 * map that already has an entry. Between them they fix three rules: the set of keys is exact, each
 * key matches its text, and an entry already present wins over the registered one.
 */
#include "render/model/ZKRRegisterPropertyTypes.h"

#include "render/model/ZKRPropKeys.h"

#include <gtest/gtest.h>

namespace
{
struct KeyType
{
    // Binding a reference does not read the key, so filling the table does not depend on whether
    // the keys' own static objects have been built yet.
    ZKPropertyKey const& key;
    char const* text;
    ZKPropertyType type;
};

// The rendering library's keys with their types.
KeyType const kExpected[] = {
    {kMorphGroupsToken, "MorphGroups", kPropertyType_propertyvector},
    {kMorphTargetsToken, "MorphTargets", kPropertyType_propertyvector},
    {kMorphMeshSectionsToken, "MorphMeshSections", kPropertyType_propertyvector},
    {kSectionSizeToken, "SectionSize", kPropertyType_int},
    {kNumVertsToken, "NumVerts", kPropertyType_int},
    {kVertDifsToken, "VertDifs", kPropertyType_FloatList},
    {kVertIndicesToken, "VertIndices", kPropertyType_IntList},
    {kMorphInstanceDescToken, "MorphInstanceDesc", kPropertyType_propertyvector},
    {kMorphTargetNameToken, "MorphTargetName", kPropertyType_stringtoken},
    {kMorphWeightToken, "MorphWeight", kPropertyType_float},
    {kMorphBaseNameToken, "MorphBaseName", kPropertyType_stringtoken},
    {kTextureGenDescsToken, "TextureGenDescs", kPropertyType_propertyvector},
    {kDestinationMaterialsToken, "DestinationMaterials", kPropertyType_propertyvector},
    {kTextureGenOpsToken, "TextureGenOps", kPropertyType_propertyvector},
    {kTextureGenOpNameToken, "TextureGenOpName", kPropertyType_stringtoken},
    {kTextureColorIDListToken, "TextureColorIDList", kPropertyType_propertyvector},
    {kTextureColorIDToken, "TextureColorID", kPropertyType_int},
    {kTextureColorModifierToken, "TextureColorModifier", kPropertyType_vector3},
    {kLayerBlenderTextureToken, "LayerBlenderTexture", kPropertyType_unicodestringtoken},
    {kLayerBlenderAlphaToken, "LayerBlenderAlpha", kPropertyType_float},
    {kLayerBlenderColorToken, "LayerBlenderColor", kPropertyType_vector3},
    {kColorFillToken, "ColorFill", kPropertyType_vector3},
    {kActiveToken, "Active", kPropertyType_bool},
    {kMeshAttachmentsToken, "MeshAttachments", kPropertyType_unicodestring},
    {kAttachmentGroupsToken, "AttachmentGroups", kPropertyType_propertyvector},
    {kAttachmentsToken, "Attachments", kPropertyType_propertyvector},
    {kOptionalToken, "Optional", kPropertyType_bool},
    {kRigidBoneNameToken, "RigidBoneName", kPropertyType_stringtoken},
    {kMeshInstanceAttachmentsToken, "MeshInstanceAttachments", kPropertyType_propertyvector},
    {kMeshInstanceAttachmentsDescToken, "MeshInstanceAttachmentsDesc", kPropertyType_propertymap},
    {kAppearanceDataToken, "AppearanceData", kPropertyType_Resource},
    {kLightsToken, "Lights", kPropertyType_propertymap},
    {kLightListToken, "LightList", kPropertyType_propertyvector},
    {kLightNameToken, "LightName", kPropertyType_stringtoken},
    {kStartLightNameToken, "StartLightName", kPropertyType_stringtoken},
    {kEndLightNameToken, "EndLightName", kPropertyType_stringtoken},
    {kLightTypeToken, "LightType", kPropertyType_stringtoken},
    {kLightDirectionToken, "LightDirection", kPropertyType_vector3},
    {kLightIntensityToken, "LightIntensity", kPropertyType_float},
    {kLightDiffuseColorToken, "LightDiffuseColor", kPropertyType_vector3},
    {kLightSpecularColorToken, "LightSpecularColor", kPropertyType_vector3},
    {kLightAmbientColorToken, "LightAmbientColor", kPropertyType_vector3},
    {kLightShadowColorToken, "LightShadowColor", kPropertyType_vector3},
    {kInterpolationPeriodToken, "InterpolationPeriod", kPropertyType_float},
};

TEST(ZKRRegisterPropertyTypesTest, EveryRenderKeyHasItsType)
{
    ZKPropertyKeyToTypeMap map;
    ZKRRegisterPropertyTypes::registerPropertyTypes(map);
    // The expected table has 44 rows. An equal size, together with finding each row below, proves
    // that no further key was registered; a new key therefore needs both a new row and a higher
    // count here.
    ASSERT_EQ(map.size(), 44u);
    for (KeyType const& k : kExpected)
    {
        // Building a key from the text and comparing ties the constant to its spelling, so a
        // constant made from a different text fails even when its type is right.
        EXPECT_EQ(k.key, ZKPropertyKey(ZKStringToken(k.text))) << k.text;
        // This has to stop the test on a missing key, because the lookup after it relies on the
        // key being there.
        ASSERT_TRUE(map.contains(k.key)) << k.text;
        EXPECT_EQ(map.at(k.key), k.type) << k.text;
    }
}

TEST(ZKRRegisterPropertyTypesTest, RegistrationNeverOverwrites)
{
    ZKPropertyKeyToTypeMap map;
    // The type is deliberately not the bool that registration uses for this key, so an overwrite
    // would show.
    map.emplace(kActiveToken, kPropertyType_int);
    ZKRRegisterPropertyTypes::registerPropertyTypes(map);
    ZKPropertyKeyToTypeMap const once = map;
    // A second run over a filled map must change nothing, which makes repeated registration
    // harmless. Comparing with the copy covers all entries, and the last check covers the one
    // placed beforehand.
    ZKRRegisterPropertyTypes::registerPropertyTypes(map);
    EXPECT_EQ(map, once);
    EXPECT_EQ(map.at(kActiveToken), kPropertyType_int);
}
} // namespace
