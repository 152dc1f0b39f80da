/*
 * Defines the property key objects that the rest of the program shares through the extern
 * declarations in the header. Each one is a global constant whose constructor takes a string token
 * made from a literal, so the literal, not the variable name, decides which property the key
 * stands for. The keys are given no type here: the group headings record the type that
 * registration pairs with them, so moving a line to another group changes only the order of
 * construction. Another unit's static initialiser may run before these objects exist, so it must
 * not depend on them.
 */
#include "property/keys/ZKUPropKeys.h"

// Built in declaration order by this unit's static initialiser.

// bool
ZKPropertyKey const kDeveloperToken{ZKStringToken("Developer")};
// A const at namespace scope has internal linkage by default. The extern declarations in the
// included header give these keys external linkage; without one, a key defined here could not be
// linked to from other units.
ZKPropertyKey const kNeedsToBeClampedToken{ZKStringToken("NeedsToBeClamped")};
// The literal is the variable name without its leading k and trailing Token, so kBoolValueToken
// becomes "BoolValue". Keeping to this pattern lets a key be found from the text of a property.
ZKPropertyKey const kBoolValueToken{ZKStringToken("BoolValue")};
ZKPropertyKey const kPreviewBuildItemToken{ZKStringToken("PreviewBuildItem")};
ZKPropertyKey const kJustTeleportedToken{ZKStringToken("JustTeleported")};
ZKPropertyKey const kPhysicsSlidingToken{ZKStringToken("PhysicsSliding")};
ZKPropertyKey const kForcingTurnOrAlignToken{ZKStringToken("ForcingTurnOrAlign")};
ZKPropertyKey const kLogSoundLoadTimesToken{ZKStringToken("LogSoundLoadTimes")};
ZKPropertyKey const kMuteOnLossOfWindowFocusToken{ZKStringToken("MuteOnLossOfWindowFocus")};
ZKPropertyKey const kUseSoundFrameToken{ZKStringToken("UseSoundFrame")};
ZKPropertyKey const kApplyFrequencyLimitToken{ZKStringToken("ApplyFrequencyLimit")};
ZKPropertyKey const kGUIOptionalToken{ZKStringToken("GUIOptional")};
ZKPropertyKey const kGUIVisibleToken{ZKStringToken("GUIVisible")};
ZKPropertyKey const kGUIActiveToken{ZKStringToken("GUIActive")};
ZKPropertyKey const kGUIModalToken{ZKStringToken("GUIModal")};
ZKPropertyKey const kGUIPauseGameToken{ZKStringToken("GUIPauseGame")};
ZKPropertyKey const kGUIUpdateOverModalToken{ZKStringToken("GUIUpdateOverModal")};
ZKPropertyKey const kGUIExclusiveDisplayToken{ZKStringToken("GUIExclusiveDisplay")};
ZKPropertyKey const kGUIFullScreenToken{ZKStringToken("GUIFullScreen")};
ZKPropertyKey const kGUISwallowsUserInputToken{ZKStringToken("GUISwallowsUserInput")};
ZKPropertyKey const kGUIMovieUnloadsWhenInactiveToken{ZKStringToken("GUIMovieUnloadsWhenInactive")};
ZKPropertyKey const kGUIMovieUsesRealTimeToken{ZKStringToken("GUIMovieUsesRealTime")};
// Grouped as a bool, so it holds a yes or no and not a key code. A number for a key belongs under
// kGUIKeyIDToken in the int group.
ZKPropertyKey const kGUIOnKeyDownToken{ZKStringToken("GUIOnKeyDown")};
ZKPropertyKey const kGainFocusToken{ZKStringToken("GainFocus")};
ZKPropertyKey const kGainPointerToken{ZKStringToken("GainPointer")};
// Also a yes or no, although it reads like the name of an action. kUIActionToken in the
// stringtoken group can hold a name.
ZKPropertyKey const kButtonActionToken{ZKStringToken("ButtonAction")};
ZKPropertyKey const kRequiresMagicMomentToken{ZKStringToken("RequiresMagicMoment")};
ZKPropertyKey const kPortableForNewConstructionToken{ZKStringToken("PortableForNewConstruction")};
ZKPropertyKey const kTargetedToken{ZKStringToken("Targeted")};
ZKPropertyKey const kTimedToken{ZKStringToken("Timed")};
ZKPropertyKey const kIsAttachedToken{ZKStringToken("IsAttached")};
ZKPropertyKey const kAnimalClickToken{ZKStringToken("AnimalClick")};
ZKPropertyKey const kForceIdentityToken{ZKStringToken("ForceIdentity")};

// propertyvector
ZKPropertyKey const kStringTokenVectorToken{ZKStringToken("StringTokenVector")};
// Stores a whole property vector as one value, the counterpart of kPropertyMapValueToken in the
// propertymap group.
ZKPropertyKey const kPropertyVectorValueToken{ZKStringToken("PropertyVectorValue")};
// A vector of entries, so it is not interchangeable with the keys of the PropertyKey group further
// down, where one property holds one key.
ZKPropertyKey const kPropertyKeysToken{ZKStringToken("PropertyKeys")};
ZKPropertyKey const kControllersToken{ZKStringToken("Controllers")};
ZKPropertyKey const kActivateEventsToken{ZKStringToken("ActivateEvents")};
ZKPropertyKey const kActivateSoundPropertiesToken{ZKStringToken("ActivateSoundProperties")};
ZKPropertyKey const kDeactivateEventsToken{ZKStringToken("DeactivateEvents")};
ZKPropertyKey const kSoundEmitterDataPointsToken{ZKStringToken("SoundEmitterDataPoints")};
ZKPropertyKey const kCrucialSoundBanksToken{ZKStringToken("CrucialSoundBanks")};
ZKPropertyKey const kGlobalSoundEventsToken{ZKStringToken("GlobalSoundEvents")};
ZKPropertyKey const kListOfSoundsToken{ZKStringToken("ListOfSounds")};
ZKPropertyKey const kMusicPackageListToken{ZKStringToken("MusicPackageList")};
ZKPropertyKey const kMusicPackageNameListToken{ZKStringToken("MusicPackageNameList")};
// The name ends in Map, yet the value is a property vector, a sequence of entries.
// kGUILayoutFileMappingToken and kGUIFontMapToken below are grouped the same way.
ZKPropertyKey const kMusicPackageStateMapToken{ZKStringToken("MusicPackageStateMap")};
// A vector, unlike kSoundBanksFileNameToken, which is a single unicode string. The literals share
// their beginning but make separate keys.
ZKPropertyKey const kSoundBanksToken{ZKStringToken("SoundBanks")};
ZKPropertyKey const kWWiseForceFeedbackEventsToken{ZKStringToken("WWiseForceFeedbackEvents")};
ZKPropertyKey const kGUILayoutFileMappingToken{ZKStringToken("GUILayoutFileMapping")};
ZKPropertyKey const kGUIActionSoundResponseListToken{ZKStringToken("GUIActionSoundResponseList")};
ZKPropertyKey const kGUIDataAsLocIDsToken{ZKStringToken("GUIDataAsLocIDs")};
ZKPropertyKey const kGUIActionToForceParametersToken{ZKStringToken("GUIActionToForceParameters")};
ZKPropertyKey const kGUIInputActionsToken{ZKStringToken("GUIInputActions")};
ZKPropertyKey const kGUIFlashInitializersToken{ZKStringToken("GUIFlashInitializers")};
ZKPropertyKey const kGUIFlashFunctionParamsToken{ZKStringToken("GUIFlashFunctionParams")};
ZKPropertyKey const kGUIFontMapToken{ZKStringToken("GUIFontMap")};
ZKPropertyKey const kGUIFontGlyphFilesToken{ZKStringToken("GUIFontGlyphFiles")};
ZKPropertyKey const kGUILocalizedTextFileListToken{ZKStringToken("GUILocalizedTextFileList")};
ZKPropertyKey const kGUICommonResourceMapListToken{ZKStringToken("GUICommonResourceMapList")};
ZKPropertyKey const kVirtualKeyboardKeysetListToken{ZKStringToken("VirtualKeyboardKeysetList")};
ZKPropertyKey const kVirtualKeyboardRowListToken{ZKStringToken("VirtualKeyboardRowList")};
// Holds a vector, while kArchetypeToken in the stringtoken group holds one token. Filling one of
// the two properties does not fill the other.
ZKPropertyKey const kArchetypeListToken{ZKStringToken("ArchetypeList")};
ZKPropertyKey const kDescriptionsToken{ZKStringToken("Descriptions")};

// stringtoken
ZKPropertyKey const kDefaultToken{ZKStringToken("Default")};
ZKPropertyKey const kTypeToken{ZKStringToken("Type")};
// The literal and the variable name differ from the pair above only in the case of one letter.
// Both spellings have their own object, so a mistyped T still compiles and silently picks the
// other key.
ZKPropertyKey const ktypeToken{ZKStringToken("type")};
ZKPropertyKey const kStringTokenValueToken{ZKStringToken("StringTokenValue")};
ZKPropertyKey const kNameToken{ZKStringToken("Name")};
ZKPropertyKey const kSoundEnvironmentEffectToken{ZKStringToken("SoundEnvironmentEffect")};
ZKPropertyKey const kSoundNameToken{ZKStringToken("SoundName")};
ZKPropertyKey const kSoundPropertyNameToken{ZKStringToken("SoundPropertyName")};
// Text goes here and a number goes under kSoundPropertyNumerticalValueToken in the float group,
// since a key is registered with one type.
ZKPropertyKey const kSoundPropertyStringValueToken{ZKStringToken("SoundPropertyStringValue")};
ZKPropertyKey const kEntityPickUpSoundToken{ZKStringToken("EntityPickUpSound")};
// Activation and deactivation have a key each, as with kActivateEventsToken and
// kDeactivateEventsToken in the propertyvector group, but here the value is a single name instead
// of a vector.
ZKPropertyKey const kMusicPackageStateActivateSoundNameToken{
    ZKStringToken("MusicPackageStateActivateSoundName")};
ZKPropertyKey const kMusicPackageStateDeactivateSoundNameToken{
    ZKStringToken("MusicPackageStateDeactivateSoundName")};
ZKPropertyKey const kWWiseSoundEventNameToken{ZKStringToken("WWiseSoundEventName")};
ZKPropertyKey const kGUINameToken{ZKStringToken("GUIName")};
ZKPropertyKey const kGUILayoutTypeToken{ZKStringToken("GUILayoutType")};
// A string token, whereas kGUIFileNameToken is a unicode string, so the two file names cannot be
// read as the same type.
ZKPropertyKey const kGUIMovieFileNameToken{ZKStringToken("GUIMovieFileName")};
ZKPropertyKey const kGUIFontTypeStyleToken{ZKStringToken("GUIFontTypeStyle")};
ZKPropertyKey const kGUICommonResourceNameToken{ZKStringToken("GUICommonResourceName")};
ZKPropertyKey const kVirtualKeyboardContextToken{ZKStringToken("VirtualKeyboardContext")};
ZKPropertyKey const kVirtualKeyboardKeysetToken{ZKStringToken("VirtualKeyboardKeyset")};
ZKPropertyKey const kVirtualKeyboardKeyActionToken{ZKStringToken("VirtualKeyboardKeyAction")};
ZKPropertyKey const kVirtualKeyboardKeySourceToken{ZKStringToken("VirtualKeyboardKeySource")};
ZKPropertyKey const kVirtualKeyboardNextKeysetToken{ZKStringToken("VirtualKeyboardNextKeyset")};
ZKPropertyKey const kCursorNameToken{ZKStringToken("CursorName")};
ZKPropertyKey const kUIActionToken{ZKStringToken("UIAction")};
// The ending Str keeps this apart from kButtonPressedToken, which is an int. Dropping it from the
// literal would give two objects the same text and ask one property to have two types.
ZKPropertyKey const kButtonPressedStrToken{ZKStringToken("ButtonPressedStr")};
ZKPropertyKey const kArchetypeToken{ZKStringToken("Archetype")};
ZKPropertyKey const kPrimaryBehaviorGraphToken{ZKStringToken("PrimaryBehaviorGraph")};
ZKPropertyKey const kBoneNameToken{ZKStringToken("BoneName")};
// Grouped as a string token and not as an int, so the property stores text where a number might be
// expected.
ZKPropertyKey const kEnumValToken{ZKStringToken("EnumVal")};

// float
ZKPropertyKey const kMinValueToken{ZKStringToken("MinValue")};
// This pair of limits exists three times: as floats here, as ints with the ending Int, and as
// property keys with the ending Key. The ending is part of the literal, so the three maximums can
// stand side by side in one map.
ZKPropertyKey const kMaxValueToken{ZKStringToken("MaxValue")};
ZKPropertyKey const kRBFScaleToken{ZKStringToken("RBFScale")};
ZKPropertyKey const kFloatValueToken{ZKStringToken("FloatValue")};
ZKPropertyKey const kEntityScaleToken{ZKStringToken("EntityScale")};
ZKPropertyKey const kCumulativeEntitySoundSizeToken{ZKStringToken("CumulativeEntitySoundSize")};
ZKPropertyKey const kSoundEnvironmentPowerToken{ZKStringToken("SoundEnvironmentPower")};
ZKPropertyKey const kSoundMaxDelayToken{ZKStringToken("SoundMaxDelay")};
ZKPropertyKey const kSoundMinDelayToken{ZKStringToken("SoundMinDelay")};
ZKPropertyKey const kSoundDelayBetweenSoundsToken{ZKStringToken("SoundDelayBetweenSounds")};
ZKPropertyKey const kSoundMinimumForceToPlaySoundToken{ZKStringToken("SoundMinimumForceToPlaySound")};
ZKPropertyKey const kSoundPropertyNumerticalValueToken{ZKStringToken("SoundPropertyNumerticalValue")};
// A float although it is a size in kilobytes, so 256 is stored as 256.0. The pool sizes below are
// in megabytes, so numbers cannot be copied between them unchanged.
ZKPropertyKey const kCommandQueueSizeInKBToken{ZKStringToken("CommandQueueSizeInKB")};
ZKPropertyKey const kDefaultSoundPoolSizeInMBToken{ZKStringToken("DefaultSoundPoolSizeInMB")};
ZKPropertyKey const kLowerEngineDefaultSoundPoolSizeInMBToken{
    ZKStringToken("LowerEngineDefaultSoundPoolSizeInMB")};
// A float, so priorities may be fractional: 1.5 fits between 1 and 2 without renumbering the
// others.
ZKPropertyKey const kMusicPackagePriorityToken{ZKStringToken("MusicPackagePriority")};
ZKPropertyKey const kMusicPackageTimeoutTimerToken{ZKStringToken("MusicPackageTimeoutTimer")};
ZKPropertyKey const kSliderPositionToken{ZKStringToken("SliderPosition")};
ZKPropertyKey const kGUIZDepthToken{ZKStringToken("GUIZDepth")};
ZKPropertyKey const kGUIMovieOpacityToken{ZKStringToken("GUIMovieOpacity")};
ZKPropertyKey const kGUIMoviePlaySpeedToken{ZKStringToken("GUIMoviePlaySpeed")};
ZKPropertyKey const kFlashMaxCurvePixelErrorToken{ZKStringToken("FlashMaxCurvePixelError")};
ZKPropertyKey const kAccPlayRadiusToken{ZKStringToken("AccPlayRadius")};
ZKPropertyKey const kAccSensitivityToken{ZKStringToken("AccSensitivity")};
ZKPropertyKey const kPointerPlayRadiusToken{ZKStringToken("PointerPlayRadius")};
ZKPropertyKey const kPointerSensitivityToken{ZKStringToken("PointerSensitivity")};
// The X and Y scales are two float keys and not one vector2, so either can be present without the
// other and a reader has to cope with a missing half.
ZKPropertyKey const kPointerScaleXToken{ZKStringToken("PointerScaleX")};
ZKPropertyKey const kPointerScaleYToken{ZKStringToken("PointerScaleY")};

// int
ZKPropertyKey const kMinValueIntToken{ZKStringToken("MinValueInt")};
ZKPropertyKey const kMaxValueIntToken{ZKStringToken("MaxValueInt")};
ZKPropertyKey const kIntValueToken{ZKStringToken("IntValue")};
ZKPropertyKey const kMaxNumOfTransitionsToken{ZKStringToken("MaxNumOfTransitions")};
ZKPropertyKey const kMaxPositioningPathsToken{ZKStringToken("MaxPositioningPaths")};
ZKPropertyKey const kMaxSimultaneousSoundsToken{ZKStringToken("MaxSimultaneousSounds")};
ZKPropertyKey const kGUIButtonIndexToken{ZKStringToken("GUIButtonIndex")};
// Position and size are four separate int keys, so they hold whole numbers and a rectangle is
// complete once all four have been read.
ZKPropertyKey const kGUIXPosToken{ZKStringToken("GUIXPos")};
ZKPropertyKey const kGUIYPosToken{ZKStringToken("GUIYPos")};
ZKPropertyKey const kGUIWidthToken{ZKStringToken("GUIWidth")};
ZKPropertyKey const kGUIHeightToken{ZKStringToken("GUIHeight")};
ZKPropertyKey const kGUIKeyIDToken{ZKStringToken("GUIKeyID")};
ZKPropertyKey const kPlayerIDToken{ZKStringToken("PlayerID")};
ZKPropertyKey const kButtonPressedToken{ZKStringToken("ButtonPressed")};
ZKPropertyKey const kBuildableTierToken{ZKStringToken("BuildableTier")};

// unicodestring
ZKPropertyKey const kXMLRefFileNameToken{ZKStringToken("XMLRefFileName")};
// Four kinds of text have a key each: this one, kStringValueToken, kStringTokenValueToken and
// kUnicodeStringTokenValueToken. Changing the kind of text therefore means changing the key as
// well as the value.
ZKPropertyKey const kUnicodeStringValueToken{ZKStringToken("UnicodeStringValue")};
ZKPropertyKey const kSoundBankFilePrefixToken{ZKStringToken("SoundBankFilePrefix")};
ZKPropertyKey const kSoundBanksFileNameToken{ZKStringToken("SoundBanksFileName")};
ZKPropertyKey const kCommonFlashResourceDirectoryToken{ZKStringToken("CommonFlashResourceDirectory")};
ZKPropertyKey const kGUIFileNameToken{ZKStringToken("GUIFileName")};
ZKPropertyKey const kGUITextLocIDFileToken{ZKStringToken("GUITextLocIDFile")};
ZKPropertyKey const kGUIInputActionFileNameToken{ZKStringToken("GUIInputActionFileName")};
// An ID held as unicode text, unlike the ints of kGUIKeyIDToken and kPlayerIDToken, so it cannot
// be compared with a number directly.
ZKPropertyKey const kGUIFontIDToken{ZKStringToken("GUIFontID")};
ZKPropertyKey const kGUIFontNameToken{ZKStringToken("GUIFontName")};
ZKPropertyKey const kGUILocalizedTextDirectoryToken{ZKStringToken("GUILocalizedTextDirectory")};
ZKPropertyKey const kVirtualKeyboardInitialTextToken{ZKStringToken("VirtualKeyboardInitialText")};
ZKPropertyKey const kVirtualKeyboardKeyLabelToken{ZKStringToken("VirtualKeyboardKeyLabel")};
ZKPropertyKey const kVirtualKeyboardKeyOutputToken{ZKStringToken("VirtualKeyboardKeyOutput")};

// propertymap
ZKPropertyKey const kvalToken{ZKStringToken("val")};
ZKPropertyKey const kPropertyMapValueToken{ZKStringToken("PropertyMapValue")};
ZKPropertyKey const kSoundEnvironmentToken{ZKStringToken("SoundEnvironment")};
// Holds the sound data map itself. kEntitySoundDataKeyToken, whose literal is this one with "Key"
// added, holds a property key instead.
ZKPropertyKey const kEntitySoundDataToken{ZKStringToken("EntitySoundData")};
ZKPropertyKey const kPlatformSoundInitDataToken{ZKStringToken("PlatformSoundInitData")};
ZKPropertyKey const kWWiseSoundManagerDataToken{ZKStringToken("WWiseSoundManagerData")};
ZKPropertyKey const kGUIGeneralDataToken{ZKStringToken("GUIGeneralData")};
ZKPropertyKey const kGUIStartingDataToken{ZKStringToken("GUIStartingData")};
ZKPropertyKey const kGUIFlashDataToken{ZKStringToken("GUIFlashData")};
ZKPropertyKey const kHandleButtonPressToken{ZKStringToken("HandleButtonPress")};
// The name says list but the value is a property map, the reverse of the Map names in the
// propertyvector group.
ZKPropertyKey const kMoveToInstanceListToken{ZKStringToken("MoveToInstanceList")};

// string
ZKPropertyKey const kParameterNameToken{ZKStringToken("ParameterName")};
ZKPropertyKey const kStringValueToken{ZKStringToken("StringValue")};
// Material and quality are plain strings, while kSoundNameToken and kSoundEnvironmentEffectToken
// are string tokens, so sound settings do not share one text type.
ZKPropertyKey const kSoundMaterialToken{ZKStringToken("SoundMaterial")};
ZKPropertyKey const kSoundQualityToken{ZKStringToken("SoundQuality")};
ZKPropertyKey const kGUIActionToForceToken{ZKStringToken("GUIActionToForce")};
ZKPropertyKey const kGUIKeyActionToken{ZKStringToken("GUIKeyAction")};
ZKPropertyKey const kGUIFlashFunctionNameToken{ZKStringToken("GUIFlashFunctionName")};
ZKPropertyKey const kGUICommonResourceRelativeURLToken{ZKStringToken("GUICommonResourceRelativeURL")};
// The callback is stored as text and not as a function pointer, so whoever reads it has to find
// the function from that text.
ZKPropertyKey const kVirtualKeyboardCallbackToken{ZKStringToken("VirtualKeyboardCallback")};
ZKPropertyKey const kVirtualKeyboardCancelCallbackToken{ZKStringToken("VirtualKeyboardCancelCallback")};

// UnsignedInt
ZKPropertyKey const kGUIDToken{ZKStringToken("GUID")};
// An unsigned property cannot hold a negative number: -1 converted to 32 bits turns into
// 4294967295.
ZKPropertyKey const kDimInToken{ZKStringToken("DimIn")};
ZKPropertyKey const kDimOutToken{ZKStringToken("DimOut")};
ZKPropertyKey const kNumSamplesToken{ZKStringToken("NumSamples")};
ZKPropertyKey const kUnsignedIntValueToken{ZKStringToken("UnsignedIntValue")};
ZKPropertyKey const kNumOfVoiceRefillBuffersToken{ZKStringToken("NumOfVoiceRefillBuffers")};
ZKPropertyKey const kVirtualKeyboardCharacterValueToken{ZKStringToken("VirtualKeyboardCharacterValue")};
ZKPropertyKey const kWeightToken{ZKStringToken("Weight")};
// Has the same type as kGUIDToken, so a type check cannot catch one being used for the other.
ZKPropertyKey const kNextGUIDToken{ZKStringToken("NextGUID")};

// Identifier
ZKPropertyKey const kIdentifierValueToken{ZKStringToken("IdentifierValue")};
ZKPropertyKey const kMeshModificationEffectTypeToken{ZKStringToken("MeshModificationEffectType")};
// Music packages and their states are named by identifiers, while the sounds that a state
// activates or deactivates are named by string tokens.
ZKPropertyKey const kMusicPackageNameToken{ZKStringToken("MusicPackageName")};
ZKPropertyKey const kMusicPackageStateNameToken{ZKStringToken("MusicPackageStateName")};
ZKPropertyKey const kGUISoundActionToken{ZKStringToken("GUISoundAction")};

// vector3
ZKPropertyKey const kDirectionVectorToken{ZKStringToken("DirectionVector")};
// Three extents share one vector3 here, where the width and height of a GUI have an int key each.
ZKPropertyKey const kSoundXYZDimensionsToken{ZKStringToken("SoundXYZDimensions")};
ZKPropertyKey const kWorldPositionToken{ZKStringToken("WorldPosition")};
ZKPropertyKey const kNormalToken{ZKStringToken("Normal")};

// Resource
ZKPropertyKey const kParticleSystemToken{ZKStringToken("ParticleSystem")};
ZKPropertyKey const kLargeParticleSystemToken{ZKStringToken("LargeParticleSystem")};
ZKPropertyKey const kGUIVirtualKeyboardLayoutToken{ZKStringToken("GUIVirtualKeyboardLayout")};
// The resource itself, as opposed to kGUILocalizedTextFileListToken, a vector, and
// kGUILocalizedTextDirectoryToken, a unicode string.
ZKPropertyKey const kGUILocalizedTextResourceToken{ZKStringToken("GUILocalizedTextResource")};

// IntList
ZKPropertyKey const kIntListValueToken{ZKStringToken("IntListValue")};
// Offset and size are int lists and not vectors, so the type does not fix the number of elements
// and a reader must check it before indexing.
ZKPropertyKey const kVirtualKeyboardKeyOffsetToken{ZKStringToken("VirtualKeyboardKeyOffset")};
ZKPropertyKey const kVirtualKeyboardKeySizeToken{ZKStringToken("VirtualKeyboardKeySize")};

// PropertyKey
ZKPropertyKey const kMinValueKeyToken{ZKStringToken("MinValueKey")};
// The value of this property is itself a property key and not the maximum, so getting a number
// from it takes a further lookup.
ZKPropertyKey const kMaxValueKeyToken{ZKStringToken("MaxValueKey")};
ZKPropertyKey const kEntitySoundDataKeyToken{ZKStringToken("EntitySoundDataKey")};

// ListOfFloatLists
ZKPropertyKey const kSampleInputVectorsToken{ZKStringToken("SampleInputVectors")};
ZKPropertyKey const kLinearWeightsToken{ZKStringToken("LinearWeights")};
// The RBF properties have three shapes: kRBFScaleToken is one float, kRBFWidthsToken a list of
// floats and this a list of float lists.
ZKPropertyKey const kRBFWeightsToken{ZKStringToken("RBFWeights")};

// ZKUTransform
ZKPropertyKey const kTransformToken{ZKStringToken("Transform")};
// The three transforms have one type, so swapping two of these keys compiles and passes a type
// check.
ZKPropertyKey const kOffsetTransformToken{ZKStringToken("OffsetTransform")};
ZKPropertyKey const kLaunchTransformToken{ZKStringToken("LaunchTransform")};

// NotSerialized
ZKPropertyKey const kTrackedEntityGUIDToken{ZKStringToken("TrackedEntityGUID")};
// Grouped apart from kEntityHandleToken, so the two differ in registered type although both names
// speak of an entity handle.
ZKPropertyKey const kTransientEntityHandleToken{ZKStringToken("TransientEntityHandle")};
ZKPropertyKey const kAIDataReporterToken{ZKStringToken("AIDataReporter")};

// FloatList
ZKPropertyKey const kRBFWidthsToken{ZKStringToken("RBFWidths")};
// A list of floats although the name suggests kinds, so its elements need converting before they
// are used as integers.
ZKPropertyKey const kHideTypesToken{ZKStringToken("HideTypes")};

// vector2
ZKPropertyKey const kScreenPositionToken{ZKStringToken("ScreenPosition")};

// unicodestringtoken
ZKPropertyKey const kUnicodeStringTokenValueToken{ZKStringToken("UnicodeStringTokenValue")};

// EntityHandle
ZKPropertyKey const kEntityHandleToken{ZKStringToken("EntityHandle")};
