/*
 * Supplies a fixed table that says which property type belongs to which key, and hands it to a
 * key-to-type map on request. The table is split into two parallel arrays, one of key addresses
 * and one of types, which are matched by position alone. Both arrays run through the same type
 * groups in the same order, and a compile-time check ties their lengths together. Registration is
 * one call that passes both arrays on, so adding, moving or removing a key means editing both
 * arrays at the same position. The arrays are constant and private to this source, while the map
 * belongs to the caller.
 */
#include "property/keys/ZKURegisterPropertyTypes.h"

#include "property/keys/ZKUPropKeys.h"

#include <iterator>

namespace
{
// The keys in declaration order; kUPropTypes[i] is the type of kUPropKeys[i].
ZKPropertyKey const* const kUPropKeys[] = {
    // bool (33)
    &kDeveloperToken, &kNeedsToBeClampedToken, &kBoolValueToken, &kPreviewBuildItemToken,
    &kJustTeleportedToken, &kPhysicsSlidingToken, &kForcingTurnOrAlignToken, &kLogSoundLoadTimesToken,
    &kMuteOnLossOfWindowFocusToken, &kUseSoundFrameToken, &kApplyFrequencyLimitToken, &kGUIOptionalToken,
    &kGUIVisibleToken, &kGUIActiveToken, &kGUIModalToken, &kGUIPauseGameToken, &kGUIUpdateOverModalToken,
    &kGUIExclusiveDisplayToken, &kGUIFullScreenToken, &kGUISwallowsUserInputToken,
    &kGUIMovieUnloadsWhenInactiveToken, &kGUIMovieUsesRealTimeToken, &kGUIOnKeyDownToken, &kGainFocusToken,
    &kGainPointerToken, &kButtonActionToken, &kRequiresMagicMomentToken, &kPortableForNewConstructionToken,
    &kTargetedToken, &kTimedToken, &kIsAttachedToken, &kAnimalClickToken, &kForceIdentityToken,
    // propertyvector (31)
    &kStringTokenVectorToken, &kPropertyVectorValueToken, &kPropertyKeysToken, &kControllersToken,
    &kActivateEventsToken, &kActivateSoundPropertiesToken, &kDeactivateEventsToken,
    &kSoundEmitterDataPointsToken, &kCrucialSoundBanksToken, &kGlobalSoundEventsToken, &kListOfSoundsToken,
    &kMusicPackageListToken, &kMusicPackageNameListToken, &kMusicPackageStateMapToken, &kSoundBanksToken,
    &kWWiseForceFeedbackEventsToken, &kGUILayoutFileMappingToken, &kGUIActionSoundResponseListToken,
    &kGUIDataAsLocIDsToken, &kGUIActionToForceParametersToken, &kGUIInputActionsToken,
    &kGUIFlashInitializersToken, &kGUIFlashFunctionParamsToken, &kGUIFontMapToken, &kGUIFontGlyphFilesToken,
    &kGUILocalizedTextFileListToken, &kGUICommonResourceMapListToken, &kVirtualKeyboardKeysetListToken,
    &kVirtualKeyboardRowListToken, &kArchetypeListToken, &kDescriptionsToken,
    // stringtoken (30)
    &kDefaultToken, &kTypeToken, &ktypeToken, &kStringTokenValueToken, &kNameToken,
    &kSoundEnvironmentEffectToken, &kSoundNameToken, &kSoundPropertyNameToken,
    &kSoundPropertyStringValueToken, &kEntityPickUpSoundToken, &kMusicPackageStateActivateSoundNameToken,
    &kMusicPackageStateDeactivateSoundNameToken, &kWWiseSoundEventNameToken, &kGUINameToken,
    &kGUILayoutTypeToken, &kGUIMovieFileNameToken, &kGUIFontTypeStyleToken, &kGUICommonResourceNameToken,
    &kVirtualKeyboardContextToken, &kVirtualKeyboardKeysetToken, &kVirtualKeyboardKeyActionToken,
    &kVirtualKeyboardKeySourceToken, &kVirtualKeyboardNextKeysetToken, &kCursorNameToken, &kUIActionToken,
    &kButtonPressedStrToken, &kArchetypeToken, &kPrimaryBehaviorGraphToken, &kBoneNameToken, &kEnumValToken,
    // float (28)
    &kMinValueToken, &kMaxValueToken, &kRBFScaleToken, &kFloatValueToken, &kEntityScaleToken,
    &kCumulativeEntitySoundSizeToken, &kSoundEnvironmentPowerToken, &kSoundMaxDelayToken,
    &kSoundMinDelayToken, &kSoundDelayBetweenSoundsToken, &kSoundMinimumForceToPlaySoundToken,
    &kSoundPropertyNumerticalValueToken, &kCommandQueueSizeInKBToken, &kDefaultSoundPoolSizeInMBToken,
    &kLowerEngineDefaultSoundPoolSizeInMBToken, &kMusicPackagePriorityToken, &kMusicPackageTimeoutTimerToken,
    &kSliderPositionToken, &kGUIZDepthToken, &kGUIMovieOpacityToken, &kGUIMoviePlaySpeedToken,
    &kFlashMaxCurvePixelErrorToken, &kAccPlayRadiusToken, &kAccSensitivityToken, &kPointerPlayRadiusToken,
    &kPointerSensitivityToken, &kPointerScaleXToken, &kPointerScaleYToken,
    // int (15)
    &kMinValueIntToken, &kMaxValueIntToken, &kIntValueToken, &kMaxNumOfTransitionsToken,
    &kMaxPositioningPathsToken, &kMaxSimultaneousSoundsToken, &kGUIButtonIndexToken, &kGUIXPosToken,
    &kGUIYPosToken, &kGUIWidthToken, &kGUIHeightToken, &kGUIKeyIDToken, &kPlayerIDToken, &kButtonPressedToken,
    &kBuildableTierToken,
    // unicodestring (14)
    &kXMLRefFileNameToken, &kUnicodeStringValueToken, &kSoundBankFilePrefixToken, &kSoundBanksFileNameToken,
    &kCommonFlashResourceDirectoryToken, &kGUIFileNameToken, &kGUITextLocIDFileToken,
    &kGUIInputActionFileNameToken, &kGUIFontIDToken, &kGUIFontNameToken, &kGUILocalizedTextDirectoryToken,
    &kVirtualKeyboardInitialTextToken, &kVirtualKeyboardKeyLabelToken, &kVirtualKeyboardKeyOutputToken,
    // propertymap (11)
    &kvalToken, &kPropertyMapValueToken, &kSoundEnvironmentToken, &kEntitySoundDataToken,
    &kPlatformSoundInitDataToken, &kWWiseSoundManagerDataToken, &kGUIGeneralDataToken, &kGUIStartingDataToken,
    &kGUIFlashDataToken, &kHandleButtonPressToken, &kMoveToInstanceListToken,
    // string (10)
    &kParameterNameToken, &kStringValueToken, &kSoundMaterialToken, &kSoundQualityToken,
    &kGUIActionToForceToken, &kGUIKeyActionToken, &kGUIFlashFunctionNameToken,
    &kGUICommonResourceRelativeURLToken, &kVirtualKeyboardCallbackToken, &kVirtualKeyboardCancelCallbackToken,
    // UnsignedInt (9)
    &kGUIDToken, &kDimInToken, &kDimOutToken, &kNumSamplesToken, &kUnsignedIntValueToken,
    &kNumOfVoiceRefillBuffersToken, &kVirtualKeyboardCharacterValueToken, &kWeightToken, &kNextGUIDToken,
    // Identifier (5)
    &kIdentifierValueToken, &kMeshModificationEffectTypeToken, &kMusicPackageNameToken,
    &kMusicPackageStateNameToken, &kGUISoundActionToken,
    // vector3 (4)
    &kDirectionVectorToken, &kSoundXYZDimensionsToken, &kWorldPositionToken, &kNormalToken,
    // Resource (4)
    &kParticleSystemToken, &kLargeParticleSystemToken, &kGUIVirtualKeyboardLayoutToken,
    &kGUILocalizedTextResourceToken,
    // IntList (3)
    &kIntListValueToken, &kVirtualKeyboardKeyOffsetToken, &kVirtualKeyboardKeySizeToken,
    // PropertyKey (3)
    &kMinValueKeyToken, &kMaxValueKeyToken, &kEntitySoundDataKeyToken,
    // ListOfFloatLists (3)
    &kSampleInputVectorsToken, &kLinearWeightsToken, &kRBFWeightsToken,
    // ZKUTransform (3)
    &kTransformToken, &kOffsetTransformToken, &kLaunchTransformToken,
    // NotSerialized (3)
    &kTrackedEntityGUIDToken, &kTransientEntityHandleToken, &kAIDataReporterToken,
    // FloatList (2)
    &kRBFWidthsToken, &kHideTypesToken,
    // vector2 (1)
    &kScreenPositionToken,
    // unicodestringtoken (1)
    &kUnicodeStringTokenValueToken,
    // EntityHandle (1)
    &kEntityHandleToken};

// The groups start at the same index as in kUPropKeys: bool at 0, propertyvector at 33,
// stringtoken at 64, float at 94, int at 122, unicodestring at 137. So index 94 pairs
// kMinValueToken with float, while kMinValueIntToken at 122 is an int and kMinValueKeyToken at 197
// a PropertyKey. A new key needs its type in the same group here. If a bool key were added at the
// end of its group and its type were left out, it would sit at index 33 and take propertyvector,
// and the last key would have no type at all.
ZKPropertyType const kUPropTypes[] = {
    // bool (33)
    kPropertyType_bool, kPropertyType_bool, kPropertyType_bool, kPropertyType_bool, kPropertyType_bool,
    kPropertyType_bool, kPropertyType_bool, kPropertyType_bool, kPropertyType_bool, kPropertyType_bool,
    kPropertyType_bool, kPropertyType_bool, kPropertyType_bool, kPropertyType_bool, kPropertyType_bool,
    kPropertyType_bool, kPropertyType_bool, kPropertyType_bool, kPropertyType_bool, kPropertyType_bool,
    kPropertyType_bool, kPropertyType_bool, kPropertyType_bool, kPropertyType_bool, kPropertyType_bool,
    kPropertyType_bool, kPropertyType_bool, kPropertyType_bool, kPropertyType_bool, kPropertyType_bool,
    kPropertyType_bool, kPropertyType_bool, kPropertyType_bool,
    // propertyvector (31)
    kPropertyType_propertyvector, kPropertyType_propertyvector, kPropertyType_propertyvector,
    kPropertyType_propertyvector, kPropertyType_propertyvector, kPropertyType_propertyvector,
    kPropertyType_propertyvector, kPropertyType_propertyvector, kPropertyType_propertyvector,
    kPropertyType_propertyvector, kPropertyType_propertyvector, kPropertyType_propertyvector,
    kPropertyType_propertyvector, kPropertyType_propertyvector, kPropertyType_propertyvector,
    kPropertyType_propertyvector, kPropertyType_propertyvector, kPropertyType_propertyvector,
    kPropertyType_propertyvector, kPropertyType_propertyvector, kPropertyType_propertyvector,
    kPropertyType_propertyvector, kPropertyType_propertyvector, kPropertyType_propertyvector,
    kPropertyType_propertyvector, kPropertyType_propertyvector, kPropertyType_propertyvector,
    kPropertyType_propertyvector, kPropertyType_propertyvector, kPropertyType_propertyvector,
    kPropertyType_propertyvector,
    // stringtoken (30)
    kPropertyType_stringtoken, kPropertyType_stringtoken, kPropertyType_stringtoken,
    kPropertyType_stringtoken, kPropertyType_stringtoken, kPropertyType_stringtoken,
    kPropertyType_stringtoken, kPropertyType_stringtoken, kPropertyType_stringtoken,
    kPropertyType_stringtoken, kPropertyType_stringtoken, kPropertyType_stringtoken,
    kPropertyType_stringtoken, kPropertyType_stringtoken, kPropertyType_stringtoken,
    kPropertyType_stringtoken, kPropertyType_stringtoken, kPropertyType_stringtoken,
    kPropertyType_stringtoken, kPropertyType_stringtoken, kPropertyType_stringtoken,
    kPropertyType_stringtoken, kPropertyType_stringtoken, kPropertyType_stringtoken,
    kPropertyType_stringtoken, kPropertyType_stringtoken, kPropertyType_stringtoken,
    kPropertyType_stringtoken, kPropertyType_stringtoken, kPropertyType_stringtoken,
    // float (28)
    kPropertyType_float, kPropertyType_float, kPropertyType_float, kPropertyType_float, kPropertyType_float,
    kPropertyType_float, kPropertyType_float, kPropertyType_float, kPropertyType_float, kPropertyType_float,
    kPropertyType_float, kPropertyType_float, kPropertyType_float, kPropertyType_float, kPropertyType_float,
    kPropertyType_float, kPropertyType_float, kPropertyType_float, kPropertyType_float, kPropertyType_float,
    kPropertyType_float, kPropertyType_float, kPropertyType_float, kPropertyType_float, kPropertyType_float,
    kPropertyType_float, kPropertyType_float, kPropertyType_float,
    // int (15)
    kPropertyType_int, kPropertyType_int, kPropertyType_int, kPropertyType_int, kPropertyType_int,
    kPropertyType_int, kPropertyType_int, kPropertyType_int, kPropertyType_int, kPropertyType_int,
    kPropertyType_int, kPropertyType_int, kPropertyType_int, kPropertyType_int, kPropertyType_int,
    // unicodestring (14)
    kPropertyType_unicodestring, kPropertyType_unicodestring, kPropertyType_unicodestring,
    kPropertyType_unicodestring, kPropertyType_unicodestring, kPropertyType_unicodestring,
    kPropertyType_unicodestring, kPropertyType_unicodestring, kPropertyType_unicodestring,
    kPropertyType_unicodestring, kPropertyType_unicodestring, kPropertyType_unicodestring,
    kPropertyType_unicodestring, kPropertyType_unicodestring,
    // propertymap (11)
    kPropertyType_propertymap, kPropertyType_propertymap, kPropertyType_propertymap,
    kPropertyType_propertymap, kPropertyType_propertymap, kPropertyType_propertymap,
    kPropertyType_propertymap, kPropertyType_propertymap, kPropertyType_propertymap,
    kPropertyType_propertymap, kPropertyType_propertymap,
    // string (10)
    kPropertyType_string, kPropertyType_string, kPropertyType_string, kPropertyType_string,
    kPropertyType_string, kPropertyType_string, kPropertyType_string, kPropertyType_string,
    kPropertyType_string, kPropertyType_string,
    // UnsignedInt (9)
    kPropertyType_UnsignedInt, kPropertyType_UnsignedInt, kPropertyType_UnsignedInt,
    kPropertyType_UnsignedInt, kPropertyType_UnsignedInt, kPropertyType_UnsignedInt,
    kPropertyType_UnsignedInt, kPropertyType_UnsignedInt, kPropertyType_UnsignedInt,
    // Identifier (5)
    kPropertyType_Identifier, kPropertyType_Identifier, kPropertyType_Identifier, kPropertyType_Identifier,
    kPropertyType_Identifier,
    // vector3 (4)
    kPropertyType_vector3, kPropertyType_vector3, kPropertyType_vector3, kPropertyType_vector3,
    // Resource (4)
    kPropertyType_Resource, kPropertyType_Resource, kPropertyType_Resource, kPropertyType_Resource,
    // IntList (3)
    kPropertyType_IntList, kPropertyType_IntList, kPropertyType_IntList,
    // PropertyKey (3)
    kPropertyType_PropertyKey, kPropertyType_PropertyKey, kPropertyType_PropertyKey,
    // ListOfFloatLists (3)
    kPropertyType_ListOfFloatLists, kPropertyType_ListOfFloatLists, kPropertyType_ListOfFloatLists,
    // ZKUTransform (3)
    kPropertyType_ZKUTransform, kPropertyType_ZKUTransform, kPropertyType_ZKUTransform,
    // NotSerialized (3)
    kPropertyType_NotSerialized, kPropertyType_NotSerialized, kPropertyType_NotSerialized,
    // FloatList (2)
    kPropertyType_FloatList, kPropertyType_FloatList,
    // vector2 (1)
    kPropertyType_vector2,
    // unicodestringtoken (1)
    kPropertyType_unicodestringtoken,
    // EntityHandle (1)
    kPropertyType_EntityHandle};

// Stops the build unless both arrays have 214 entries: 33 + 31 + 30 + 28 + 15 + 14 + 11 + 10 + 9 +
// 5 + 4 + 4 makes 194, five groups of 3 make 209, and 2 + 1 + 1 + 1 complete it. The number has to
// change together with the tables. Only lengths are compared: a key added to one group and a type
// added to another still balance and compile, with wrong types for the keys between the two
// places, so check the pairing by reading both arrays side by side.
static_assert(std::size(kUPropKeys) == 214 && std::size(kUPropTypes) == 214);
} // namespace

// Nothing in this source registers by itself; the map gets these pairs only when this is called,
// so call it before looking up the types of these keys in that map. Since a key that is already
// present keeps its type, order matters when several registrations share a map and a key: if the
// map already held kWeightToken as a float, it would stay a float although the table here says
// UnsignedInt. For the same reason a second call with the same map changes no type.
void ZKURegisterPropertyTypes::registerPropertyTypes(ZKPropertyKeyToTypeMap& map)
{
    // Keys go first and types second, and entry i of one belongs to entry i of the other: entry 0
    // makes kDeveloperToken a bool and entry 213 makes kEntityHandleToken an EntityHandle. The
    // arrays are passed by name with no count beside them. Their length is part of their type, so
    // a plain pointer in place of either would no longer carry the 214.
    registerPropertyKeyTypes(map, kUPropKeys, kUPropTypes);
}
