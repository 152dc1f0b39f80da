/*
 * Gives the rendering keys their value types by handing two parallel tables, one of key addresses
 * and one of types, to a shared registration helper. An entry in one table belongs to the entry at
 * the same index in the other, so both have to be edited together. The key table holds addresses,
 * so it is ready before the keys are constructed, but registration has to wait until they are.
 */
#include "render/model/ZKRRegisterPropertyTypes.h"

#include "render/model/ZKRPropKeys.h"

#include <iterator>

namespace
{
// The keys in declaration order, which is the order they are inserted in.
ZKPropertyKey const* const kKeys[] = {
    &kMorphGroupsToken,
    &kMorphTargetsToken,
    &kMorphMeshSectionsToken,
    &kSectionSizeToken,
    &kNumVertsToken,
    &kVertDifsToken,
    &kVertIndicesToken,
    &kMorphInstanceDescToken,
    &kMorphTargetNameToken,
    &kMorphWeightToken,
    &kMorphBaseNameToken,
    &kTextureGenDescsToken,
    &kDestinationMaterialsToken,
    &kTextureGenOpsToken,
    &kTextureGenOpNameToken,
    &kTextureColorIDListToken,
    &kTextureColorIDToken,
    &kTextureColorModifierToken,
    &kLayerBlenderTextureToken,
    &kLayerBlenderAlphaToken,
    &kLayerBlenderColorToken,
    &kColorFillToken,
    &kActiveToken,
    &kMeshAttachmentsToken,
    &kAttachmentGroupsToken,
    &kAttachmentsToken,
    &kOptionalToken,
    &kRigidBoneNameToken,
    &kMeshInstanceAttachmentsToken,
    &kMeshInstanceAttachmentsDescToken,
    &kAppearanceDataToken,
    &kLightsToken,
    &kLightListToken,
    &kLightNameToken,
    &kStartLightNameToken,
    &kEndLightNameToken,
    &kLightTypeToken,
    &kLightDirectionToken,
    &kLightIntensityToken,
    &kLightDiffuseColorToken,
    &kLightSpecularColorToken,
    &kLightAmbientColorToken,
    &kLightShadowColorToken,
    &kInterpolationPeriodToken,
};

// The type at index i belongs to kKeys[i]: index 3 makes kSectionSizeToken an int and index 5
// makes kVertDifsToken a float list. A key put in at index 3 with its type added at the end would
// move kNumVertsToken to index 5 and make it a float list.
ZKPropertyType const kTypes[] = {
    kPropertyType_propertyvector,
    kPropertyType_propertyvector,
    kPropertyType_propertyvector,
    kPropertyType_int,
    kPropertyType_int,
    kPropertyType_FloatList,
    kPropertyType_IntList,
    kPropertyType_propertyvector,
    kPropertyType_stringtoken,
    kPropertyType_float,
    kPropertyType_stringtoken,
    kPropertyType_propertyvector,
    kPropertyType_propertyvector,
    kPropertyType_propertyvector,
    kPropertyType_stringtoken,
    kPropertyType_propertyvector,
    kPropertyType_int,
    kPropertyType_vector3,
    kPropertyType_unicodestringtoken,
    kPropertyType_float,
    kPropertyType_vector3,
    kPropertyType_vector3,
    kPropertyType_bool,
    kPropertyType_unicodestring,
    kPropertyType_propertyvector,
    kPropertyType_propertyvector,
    kPropertyType_bool,
    kPropertyType_stringtoken,
    kPropertyType_propertyvector,
    kPropertyType_propertymap,
    kPropertyType_Resource,
    kPropertyType_propertymap,
    kPropertyType_propertyvector,
    kPropertyType_stringtoken,
    kPropertyType_stringtoken,
    kPropertyType_stringtoken,
    kPropertyType_stringtoken,
    kPropertyType_vector3,
    kPropertyType_float,
    kPropertyType_vector3,
    kPropertyType_vector3,
    kPropertyType_vector3,
    kPropertyType_vector3,
    kPropertyType_float,
};

// Stops the build when one table is longer than the other. It compares lengths alone, so two
// swapped entries still compile.
static_assert(std::size(kKeys) == std::size(kTypes));
} // namespace

void ZKRRegisterPropertyTypes::registerPropertyTypes(ZKPropertyKeyToTypeMap& map)
{
    // For a key that an earlier registration has already typed, the entry here has no effect.
    registerPropertyKeyTypes(map, kKeys, kTypes);
}
