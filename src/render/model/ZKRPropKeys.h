/*
 * Declares the keys as extern constants, so a name means the same object in all code that includes
 * it and its address can stand in a table. A key added here also needs a definition, and it gets
 * its type from entries at the same position in the two tables of ZKRRegisterPropertyTypes.
 */
#pragma once
#include "property/keys/ZKPropertyKey.h"

// The property keys of the rendering library: morph spaces and descriptions, texture generation,
// model attachments, animal appearance, light rigs and light interpolation. ZKRRegisterPropertyTypes
// gives each its type.
extern ZKPropertyKey const kMorphGroupsToken;
extern ZKPropertyKey const kMorphTargetsToken;
extern ZKPropertyKey const kMorphMeshSectionsToken;
extern ZKPropertyKey const kSectionSizeToken;
extern ZKPropertyKey const kNumVertsToken;
// Registered as a list of floats, while kVertIndicesToken is a list of ints.
extern ZKPropertyKey const kVertDifsToken;
extern ZKPropertyKey const kVertIndicesToken;
extern ZKPropertyKey const kMorphInstanceDescToken;
extern ZKPropertyKey const kMorphTargetNameToken;
extern ZKPropertyKey const kMorphWeightToken;
extern ZKPropertyKey const kMorphBaseNameToken;
extern ZKPropertyKey const kTextureGenDescsToken;
extern ZKPropertyKey const kDestinationMaterialsToken;
extern ZKPropertyKey const kTextureGenOpsToken;
extern ZKPropertyKey const kTextureGenOpNameToken;
extern ZKPropertyKey const kTextureColorIDListToken;
extern ZKPropertyKey const kTextureColorIDToken;
extern ZKPropertyKey const kTextureColorModifierToken;
extern ZKPropertyKey const kLayerBlenderTextureToken;
// A float of its own, because kLayerBlenderColorToken is a three-component vector with no room for
// alpha.
extern ZKPropertyKey const kLayerBlenderAlphaToken;
extern ZKPropertyKey const kLayerBlenderColorToken;
extern ZKPropertyKey const kColorFillToken;
extern ZKPropertyKey const kActiveToken;
// Registered as a Unicode string, unlike kAttachmentGroupsToken and kAttachmentsToken, which hold
// property vectors.
extern ZKPropertyKey const kMeshAttachmentsToken;
extern ZKPropertyKey const kAttachmentGroupsToken;
extern ZKPropertyKey const kAttachmentsToken;
extern ZKPropertyKey const kOptionalToken;
extern ZKPropertyKey const kRigidBoneNameToken;
extern ZKPropertyKey const kMeshInstanceAttachmentsToken;
// Holds a single property map, where kMeshInstanceAttachmentsToken holds a vector.
extern ZKPropertyKey const kMeshInstanceAttachmentsDescToken;
extern ZKPropertyKey const kAppearanceDataToken;
// Holds a property map, while kLightListToken holds a property vector.
extern ZKPropertyKey const kLightsToken;
extern ZKPropertyKey const kLightListToken;
extern ZKPropertyKey const kLightNameToken;
extern ZKPropertyKey const kStartLightNameToken;
extern ZKPropertyKey const kEndLightNameToken;
// A string token, so the type of a light is given by name and not by number.
extern ZKPropertyKey const kLightTypeToken;
extern ZKPropertyKey const kLightDirectionToken;
extern ZKPropertyKey const kLightIntensityToken;
extern ZKPropertyKey const kLightDiffuseColorToken;
extern ZKPropertyKey const kLightSpecularColorToken;
extern ZKPropertyKey const kLightAmbientColorToken;
extern ZKPropertyKey const kLightShadowColorToken;
extern ZKPropertyKey const kInterpolationPeriodToken;
