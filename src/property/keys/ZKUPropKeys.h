/*
 * Declares the shared property keys, so that a unit can name a property by a C++ constant instead
 * of repeating its text. These lines reserve no storage: the matching source file defines the
 * objects, and registration ties them to their types. A new key therefore needs three edits that
 * agree, namely the extern line here, the definition with its literal, and the type registration.
 * A missing definition shows up as a link error where the key is used, but the compiler cannot
 * notice a missing registration or a wrong group.
 */
#pragma once
#include "property/keys/ZKPropertyKey.h"

// The property keys of the utility library, 214 of them, grouped by their registered type.
// ZKURegisterPropertyTypes gives each its type.

// bool
extern ZKPropertyKey const kDeveloperToken;
// The names sit in the global namespace, so short ones such as kNameToken or kNormalToken clash
// with another global of the same name in a unit that includes this header.
extern ZKPropertyKey const kNeedsToBeClampedToken;
// Several types have a general key ending in Value: this one for a bool, kFloatValueToken for a
// float, kIntValueToken for an int. Such a name tells the type of the value but not its purpose.
extern ZKPropertyKey const kBoolValueToken;
extern ZKPropertyKey const kPreviewBuildItemToken;
extern ZKPropertyKey const kJustTeleportedToken;
extern ZKPropertyKey const kPhysicsSlidingToken;
extern ZKPropertyKey const kForcingTurnOrAlignToken;
extern ZKPropertyKey const kLogSoundLoadTimesToken;
extern ZKPropertyKey const kMuteOnLossOfWindowFocusToken;
extern ZKPropertyKey const kUseSoundFrameToken;
extern ZKPropertyKey const kApplyFrequencyLimitToken;
extern ZKPropertyKey const kGUIOptionalToken;
extern ZKPropertyKey const kGUIVisibleToken;
extern ZKPropertyKey const kGUIActiveToken;
extern ZKPropertyKey const kGUIModalToken;
extern ZKPropertyKey const kGUIPauseGameToken;
extern ZKPropertyKey const kGUIUpdateOverModalToken;
extern ZKPropertyKey const kGUIExclusiveDisplayToken;
extern ZKPropertyKey const kGUIFullScreenToken;
extern ZKPropertyKey const kGUISwallowsUserInputToken;
extern ZKPropertyKey const kGUIMovieUnloadsWhenInactiveToken;
extern ZKPropertyKey const kGUIMovieUsesRealTimeToken;
extern ZKPropertyKey const kGUIOnKeyDownToken;
// Focus and pointer are two independent flags, so all four combinations can be expressed.
extern ZKPropertyKey const kGainFocusToken;
extern ZKPropertyKey const kGainPointerToken;
extern ZKPropertyKey const kButtonActionToken;
extern ZKPropertyKey const kRequiresMagicMomentToken;
extern ZKPropertyKey const kPortableForNewConstructionToken;
extern ZKPropertyKey const kTargetedToken;
extern ZKPropertyKey const kTimedToken;
extern ZKPropertyKey const kIsAttachedToken;
extern ZKPropertyKey const kAnimalClickToken;
extern ZKPropertyKey const kForceIdentityToken;

// propertyvector
extern ZKPropertyKey const kStringTokenVectorToken;
extern ZKPropertyKey const kPropertyVectorValueToken;
extern ZKPropertyKey const kPropertyKeysToken;
extern ZKPropertyKey const kControllersToken;
extern ZKPropertyKey const kActivateEventsToken;
// Activation has a vector for events and another for sound properties. Deactivation has its events
// below but no matching vector of sound properties in this group.
extern ZKPropertyKey const kActivateSoundPropertiesToken;
extern ZKPropertyKey const kDeactivateEventsToken;
extern ZKPropertyKey const kSoundEmitterDataPointsToken;
extern ZKPropertyKey const kCrucialSoundBanksToken;
extern ZKPropertyKey const kGlobalSoundEventsToken;
extern ZKPropertyKey const kListOfSoundsToken;
extern ZKPropertyKey const kMusicPackageListToken;
// Has the same type as the package list above, so mixing up the two compiles and passes a type
// check; the names alone tell them apart.
extern ZKPropertyKey const kMusicPackageNameListToken;
extern ZKPropertyKey const kMusicPackageStateMapToken;
extern ZKPropertyKey const kSoundBanksToken;
extern ZKPropertyKey const kWWiseForceFeedbackEventsToken;
extern ZKPropertyKey const kGUILayoutFileMappingToken;
extern ZKPropertyKey const kGUIActionSoundResponseListToken;
extern ZKPropertyKey const kGUIDataAsLocIDsToken;
extern ZKPropertyKey const kGUIActionToForceParametersToken;
extern ZKPropertyKey const kGUIInputActionsToken;
extern ZKPropertyKey const kGUIFlashInitializersToken;
extern ZKPropertyKey const kGUIFlashFunctionParamsToken;
extern ZKPropertyKey const kGUIFontMapToken;
extern ZKPropertyKey const kGUIFontGlyphFilesToken;
extern ZKPropertyKey const kGUILocalizedTextFileListToken;
extern ZKPropertyKey const kGUICommonResourceMapListToken;
// A virtual keyboard is spread over several groups by type: keysets and rows are vectors here, a
// key's action is a string token, its label and output are unicode strings, and its offset and
// size are int lists. Reading one key of the keyboard thus takes properties of several types.
extern ZKPropertyKey const kVirtualKeyboardKeysetListToken;
extern ZKPropertyKey const kVirtualKeyboardRowListToken;
extern ZKPropertyKey const kArchetypeListToken;
extern ZKPropertyKey const kDescriptionsToken;

// stringtoken
extern ZKPropertyKey const kDefaultToken;
extern ZKPropertyKey const kTypeToken;
extern ZKPropertyKey const ktypeToken;
extern ZKPropertyKey const kStringTokenValueToken;
extern ZKPropertyKey const kNameToken;
extern ZKPropertyKey const kSoundEnvironmentEffectToken;
extern ZKPropertyKey const kSoundNameToken;
extern ZKPropertyKey const kSoundPropertyNameToken;
extern ZKPropertyKey const kSoundPropertyStringValueToken;
extern ZKPropertyKey const kEntityPickUpSoundToken;
extern ZKPropertyKey const kMusicPackageStateActivateSoundNameToken;
extern ZKPropertyKey const kMusicPackageStateDeactivateSoundNameToken;
extern ZKPropertyKey const kWWiseSoundEventNameToken;
extern ZKPropertyKey const kGUINameToken;
extern ZKPropertyKey const kGUILayoutTypeToken;
extern ZKPropertyKey const kGUIMovieFileNameToken;
extern ZKPropertyKey const kGUIFontTypeStyleToken;
extern ZKPropertyKey const kGUICommonResourceNameToken;
extern ZKPropertyKey const kVirtualKeyboardContextToken;
extern ZKPropertyKey const kVirtualKeyboardKeysetToken;
extern ZKPropertyKey const kVirtualKeyboardKeyActionToken;
extern ZKPropertyKey const kVirtualKeyboardKeySourceToken;
// Has the same type as kVirtualKeyboardKeysetToken, so the value of one can be compared with that
// of the other without conversion.
extern ZKPropertyKey const kVirtualKeyboardNextKeysetToken;
extern ZKPropertyKey const kCursorNameToken;
extern ZKPropertyKey const kUIActionToken;
extern ZKPropertyKey const kButtonPressedStrToken;
extern ZKPropertyKey const kArchetypeToken;
extern ZKPropertyKey const kPrimaryBehaviorGraphToken;
extern ZKPropertyKey const kBoneNameToken;
extern ZKPropertyKey const kEnumValToken;

// float
extern ZKPropertyKey const kMinValueToken;
extern ZKPropertyKey const kMaxValueToken;
extern ZKPropertyKey const kRBFScaleToken;
extern ZKPropertyKey const kFloatValueToken;
extern ZKPropertyKey const kEntityScaleToken;
extern ZKPropertyKey const kCumulativeEntitySoundSizeToken;
extern ZKPropertyKey const kSoundEnvironmentPowerToken;
// The maximum and minimum delay are independent floats. Nothing in the keys keeps the minimum
// below the maximum, so code that picks a delay between them has to check the order itself.
extern ZKPropertyKey const kSoundMaxDelayToken;
extern ZKPropertyKey const kSoundMinDelayToken;
extern ZKPropertyKey const kSoundDelayBetweenSoundsToken;
extern ZKPropertyKey const kSoundMinimumForceToPlaySoundToken;
extern ZKPropertyKey const kSoundPropertyNumerticalValueToken;
extern ZKPropertyKey const kCommandQueueSizeInKBToken;
extern ZKPropertyKey const kDefaultSoundPoolSizeInMBToken;
extern ZKPropertyKey const kLowerEngineDefaultSoundPoolSizeInMBToken;
extern ZKPropertyKey const kMusicPackagePriorityToken;
extern ZKPropertyKey const kMusicPackageTimeoutTimerToken;
extern ZKPropertyKey const kSliderPositionToken;
extern ZKPropertyKey const kGUIZDepthToken;
extern ZKPropertyKey const kGUIMovieOpacityToken;
extern ZKPropertyKey const kGUIMoviePlaySpeedToken;
extern ZKPropertyKey const kFlashMaxCurvePixelErrorToken;
// Acc and Pointer have a radius and a sensitivity each, so the two can be tuned apart. The X and Y
// scales below exist for Pointer alone.
extern ZKPropertyKey const kAccPlayRadiusToken;
extern ZKPropertyKey const kAccSensitivityToken;
extern ZKPropertyKey const kPointerPlayRadiusToken;
extern ZKPropertyKey const kPointerSensitivityToken;
extern ZKPropertyKey const kPointerScaleXToken;
extern ZKPropertyKey const kPointerScaleYToken;

// int
extern ZKPropertyKey const kMinValueIntToken;
extern ZKPropertyKey const kMaxValueIntToken;
extern ZKPropertyKey const kIntValueToken;
// These limits are signed ints, so a negative number fits the type and has to be ruled out by the
// reader. kNumOfVoiceRefillBuffersToken is unsigned and has no such case.
extern ZKPropertyKey const kMaxNumOfTransitionsToken;
extern ZKPropertyKey const kMaxPositioningPathsToken;
extern ZKPropertyKey const kMaxSimultaneousSoundsToken;
extern ZKPropertyKey const kGUIButtonIndexToken;
// Signed, so a position on the negative side of the origin, such as -20, can be stored.
extern ZKPropertyKey const kGUIXPosToken;
extern ZKPropertyKey const kGUIYPosToken;
extern ZKPropertyKey const kGUIWidthToken;
extern ZKPropertyKey const kGUIHeightToken;
extern ZKPropertyKey const kGUIKeyIDToken;
extern ZKPropertyKey const kPlayerIDToken;
extern ZKPropertyKey const kButtonPressedToken;
extern ZKPropertyKey const kBuildableTierToken;

// unicodestring
extern ZKPropertyKey const kXMLRefFileNameToken;
extern ZKPropertyKey const kUnicodeStringValueToken;
extern ZKPropertyKey const kSoundBankFilePrefixToken;
extern ZKPropertyKey const kSoundBanksFileNameToken;
extern ZKPropertyKey const kCommonFlashResourceDirectoryToken;
extern ZKPropertyKey const kGUIFileNameToken;
extern ZKPropertyKey const kGUITextLocIDFileToken;
extern ZKPropertyKey const kGUIInputActionFileNameToken;
extern ZKPropertyKey const kGUIFontIDToken;
extern ZKPropertyKey const kGUIFontNameToken;
extern ZKPropertyKey const kGUILocalizedTextDirectoryToken;
// Unicode text, so it can hold characters outside ASCII. The callbacks of the virtual keyboard are
// in the plain string group instead.
extern ZKPropertyKey const kVirtualKeyboardInitialTextToken;
extern ZKPropertyKey const kVirtualKeyboardKeyLabelToken;
extern ZKPropertyKey const kVirtualKeyboardKeyOutputToken;

// propertymap
extern ZKPropertyKey const kvalToken;
extern ZKPropertyKey const kPropertyMapValueToken;
extern ZKPropertyKey const kSoundEnvironmentToken;
extern ZKPropertyKey const kEntitySoundDataToken;
extern ZKPropertyKey const kPlatformSoundInitDataToken;
extern ZKPropertyKey const kWWiseSoundManagerDataToken;
// General, starting and Flash data are separate nested maps, so the same inner key can occur in
// each of them with a different value.
extern ZKPropertyKey const kGUIGeneralDataToken;
extern ZKPropertyKey const kGUIStartingDataToken;
extern ZKPropertyKey const kGUIFlashDataToken;
extern ZKPropertyKey const kHandleButtonPressToken;
extern ZKPropertyKey const kMoveToInstanceListToken;

// string
extern ZKPropertyKey const kParameterNameToken;
extern ZKPropertyKey const kStringValueToken;
extern ZKPropertyKey const kSoundMaterialToken;
extern ZKPropertyKey const kSoundQualityToken;
extern ZKPropertyKey const kGUIActionToForceToken;
extern ZKPropertyKey const kGUIKeyActionToken;
extern ZKPropertyKey const kGUIFlashFunctionNameToken;
extern ZKPropertyKey const kGUICommonResourceRelativeURLToken;
extern ZKPropertyKey const kVirtualKeyboardCallbackToken;
extern ZKPropertyKey const kVirtualKeyboardCancelCallbackToken;

// UnsignedInt
extern ZKPropertyKey const kGUIDToken;
extern ZKPropertyKey const kDimInToken;
extern ZKPropertyKey const kDimOutToken;
extern ZKPropertyKey const kNumSamplesToken;
extern ZKPropertyKey const kUnsignedIntValueToken;
extern ZKPropertyKey const kNumOfVoiceRefillBuffersToken;
// Holds a character as a number, while the label and output of a virtual key are unicode strings,
// so going from one to the other takes a conversion.
extern ZKPropertyKey const kVirtualKeyboardCharacterValueToken;
// Whole numbers only: a weight of 0.5 cannot be stored, so shares of one half and one are written
// as 1 and 2.
extern ZKPropertyKey const kWeightToken;
extern ZKPropertyKey const kNextGUIDToken;

// Identifier
extern ZKPropertyKey const kIdentifierValueToken;
extern ZKPropertyKey const kMeshModificationEffectTypeToken;
extern ZKPropertyKey const kMusicPackageNameToken;
extern ZKPropertyKey const kMusicPackageStateNameToken;
extern ZKPropertyKey const kGUISoundActionToken;

// vector3
extern ZKPropertyKey const kDirectionVectorToken;
extern ZKPropertyKey const kSoundXYZDimensionsToken;
// A vector3, while kScreenPositionToken is a vector2, so the choice of key also fixes the number
// of coordinates.
extern ZKPropertyKey const kWorldPositionToken;
extern ZKPropertyKey const kNormalToken;

// Resource
extern ZKPropertyKey const kParticleSystemToken;
extern ZKPropertyKey const kLargeParticleSystemToken;
extern ZKPropertyKey const kGUIVirtualKeyboardLayoutToken;
extern ZKPropertyKey const kGUILocalizedTextResourceToken;

// IntList
extern ZKPropertyKey const kIntListValueToken;
extern ZKPropertyKey const kVirtualKeyboardKeyOffsetToken;
extern ZKPropertyKey const kVirtualKeyboardKeySizeToken;

// PropertyKey
extern ZKPropertyKey const kMinValueKeyToken;
extern ZKPropertyKey const kMaxValueKeyToken;
extern ZKPropertyKey const kEntitySoundDataKeyToken;

// ListOfFloatLists
extern ZKPropertyKey const kSampleInputVectorsToken;
// A list of lists does not force its rows to one length, so a reader cannot take the length of the
// first row for the others.
extern ZKPropertyKey const kLinearWeightsToken;
extern ZKPropertyKey const kRBFWeightsToken;

// ZKUTransform
extern ZKPropertyKey const kTransformToken;
extern ZKPropertyKey const kOffsetTransformToken;
extern ZKPropertyKey const kLaunchTransformToken;

// NotSerialized
extern ZKPropertyKey const kTrackedEntityGUIDToken;
// The tracked entity's GUID above is in this group and not with kGUIDToken under UnsignedInt, so
// its name is no guide to its registered type.
extern ZKPropertyKey const kTransientEntityHandleToken;
extern ZKPropertyKey const kAIDataReporterToken;

// FloatList
extern ZKPropertyKey const kRBFWidthsToken;
extern ZKPropertyKey const kHideTypesToken;

// vector2
extern ZKPropertyKey const kScreenPositionToken;

// unicodestringtoken
extern ZKPropertyKey const kUnicodeStringTokenValueToken;

// EntityHandle
extern ZKPropertyKey const kEntityHandleToken;
