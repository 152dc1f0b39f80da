/*
 * Declares the names through which the rest of the game reaches shared property keys; no key is
 * created or given a value here. Each line is an extern declaration of a const global object, so a
 * source file elsewhere has to supply exactly one definition, and every file that includes this
 * header then refers to that same object. Every key has the same C++ type, so the compiler can't
 * tell one from another: passing the wrong key compiles cleanly, and the type of the value behind
 * it isn't visible here. The order of the lines carries no meaning for the program, since
 * initialisation follows the order of the definitions.
 */
#pragma once
#include "property/keys/ZKPropertyKey.h"

// The property keys of the game library, 402 of them, in declaration order by theme.
// QXRegisterPropertyTypes gives each its type.

// Cursors, flight and collision flags, mesh and hose effects
extern ZKPropertyKey const kOffsetDirectionToken;
extern ZKPropertyKey const kOnTimeoutOperatorToken;
extern ZKPropertyKey const kActiveCursorToken;
extern ZKPropertyKey const kIdleCursorToken;
extern ZKPropertyKey const kTreasureFinderMouseoverCursorToken;
extern ZKPropertyKey const kAllowFlyingToken;
extern ZKPropertyKey const kPenetrationKillEnabledToken;
extern ZKPropertyKey const kWaterWakeSoundToken;
extern ZKPropertyKey const kEffectsOnMeshModificationToken;
extern ZKPropertyKey const kApplyOrientationToCollisionParticlesToken;
extern ZKPropertyKey const kHoseRolloverParticlesToken;

// Zoo, animal families, instances and animal slots
extern ZKPropertyKey const kZooNameToken;
extern ZKPropertyKey const kZooRankToken;
extern ZKPropertyKey const kZooVectorToken;
// The leading Token belongs to this key's own name, while the trailing Token is the suffix that
// every key here carries. A search and replace on the bare word Token would damage both, so match
// the whole identifier.
extern ZKPropertyKey const kTokenUnlockQuantityToken;
extern ZKPropertyKey const kAnimalFamilyDataToken;
extern ZKPropertyKey const kAnimalFamilyInstanceDataToken;
extern ZKPropertyKey const kAnimalFamilyTaskDataToken;
// The Adult and Baby pair appears again further down as kAdultDisableToken and kBabyDisableToken.
// Those are separate objects, so a change to how one pair is used doesn't carry over to the other.
extern ZKPropertyKey const kAdultInstanceToken;
extern ZKPropertyKey const kBabyInstanceToken;
extern ZKPropertyKey const kSettingMaxAnimalSlotCountToken;
extern ZKPropertyKey const kAnimalSlotListToken;
// This key and the next two differ only in the middle of long names, and code completion offers
// them together. Check the ending, ForFamily, ForExhibit or NonGallery, because a wrong pick is
// still a valid ZKPropertyKey and builds without a warning.
extern ZKPropertyKey const kFullyLoadInstanceDataForFamilyToken;
extern ZKPropertyKey const kFullyLoadInstanceDataForExhibitToken;
extern ZKPropertyKey const kFullyLoadNonGalleryInstanceDataToken;
extern ZKPropertyKey const kPrecacheStarAnimalDataToken;

// Slot index, rollover and attack tuning, launching, goals
extern ZKPropertyKey const kSlotIndexToken;
extern ZKPropertyKey const kClickTimeoutToRolloverToken;
extern ZKPropertyKey const kAttackSwipeCountModifierToken;
extern ZKPropertyKey const kLaunchScaleToken;
extern ZKPropertyKey const kJumpScaleToken;
extern ZKPropertyKey const kAdditionalSceneNodesToken;
extern ZKPropertyKey const kGoalTagToken;
extern ZKPropertyKey const kDirectionMultiplierToken;

// Setting instances and entity resources
extern ZKPropertyKey const kSettingInstancesToken;
extern ZKPropertyKey const kSettingEntityInstancesToken;
extern ZKPropertyKey const kInstanceNameToken;
extern ZKPropertyKey const kEntityResourceListToken;
extern ZKPropertyKey const kInExhibitBuildingEntityInstancesToken;
extern ZKPropertyKey const kGalleryInstanceTemplateDataToken;
extern ZKPropertyKey const kAnimalInstanceTemplateListToken;
extern ZKPropertyKey const kDoNotDupeEntityInstanceToken;
extern ZKPropertyKey const kCreateInPreviewToken;

// Sounds and rumble events of interactive objects
extern ZKPropertyKey const kStartSoundToken;
// Stop and End are separate keys here, so code that handles one doesn't cover the other by itself.
// Keep both in mind when copying a set of sound properties from one object to another.
extern ZKPropertyKey const kStopSoundToken;
extern ZKPropertyKey const kEndSoundToken;
extern ZKPropertyKey const kResponseSoundToken;
// kRolloverSoundToken and kRolloffSoundToken, three lines apart, are easily confused when reading
// quickly, and exchanging them gives no compile error.
extern ZKPropertyKey const kRolloverSoundToken;
extern ZKPropertyKey const kRolloverRumbleEventIDToken;
extern ZKPropertyKey const kOnCursorActionRumbleEventIDToken;
extern ZKPropertyKey const kRolloffSoundToken;
extern ZKPropertyKey const kSwitchSoundToken;
extern ZKPropertyKey const kSoundSpeedPropertyToken;
extern ZKPropertyKey const kSoundMaterialListToken;

// Cleaning and build particles
extern ZKPropertyKey const kCleanParticlesToken;
extern ZKPropertyKey const kDirtyParticlesToken;
extern ZKPropertyKey const kBuildParticlesToken;
extern ZKPropertyKey const kDirtCleanerToken;

// Play modes, exhibits and rollover timers
extern ZKPropertyKey const kPlayModesToken;
extern ZKPropertyKey const kPlayModeIDToken;
extern ZKPropertyKey const kExhibitResourceToken;
// Not the same key as kClickTimeoutToRolloverToken in an earlier group, though both concern
// rollover timing by name. Look up the exact identifier when tracing a value.
extern ZKPropertyKey const kRolloverResponseTimerToken;
extern ZKPropertyKey const kFamiliesForExhibitToken;

// Switchable particles, build flags, launch and pool messages, grooming
extern ZKPropertyKey const kSwitchableParticleTransformToken;
extern ZKPropertyKey const kOverridesActionButtonClickToken;
extern ZKPropertyKey const kRolloverMeshTransformModifiedToken;
extern ZKPropertyKey const kNoBuildEscapeToken;
extern ZKPropertyKey const kSpawnNodeListToken;
extern ZKPropertyKey const kLaunchOperatorToken;
extern ZKPropertyKey const kLaunchMessageTypeToken;
extern ZKPropertyKey const kAddToPoolMessageTypeToken;
extern ZKPropertyKey const kSpawnFromPoolMessageTypeToken;
extern ZKPropertyKey const kFolderNameToken;
extern ZKPropertyKey const kGroomableToken;
extern ZKPropertyKey const kGroomOccluderToken;
// Short, general names such as this one, kSoundToken, kBaseToken and kAddToken live in the global
// namespace of every file that includes the header. A local variable or class member with the same
// name hides the key inside its scope, and the code there then uses the local one without an
// error.
extern ZKPropertyKey const kTreeToken;

// Cameras, light rigs, environment and backdrops
extern ZKPropertyKey const kCamerasToken;
// The near and far clip keys are interchangeable to the compiler, so a swapped pair shows up only
// at run time. The same holds for the other min and max, X and Y, and vertical and horizontal
// pairs below.
extern ZKPropertyKey const kNearClipToken;
extern ZKPropertyKey const kFarClipToken;
extern ZKPropertyKey const kFOVYToken;
extern ZKPropertyKey const kFOVMultiplierToken;
extern ZKPropertyKey const kLookAtPositionToken;
extern ZKPropertyKey const kAspectRatioToken;
extern ZKPropertyKey const kNonSwitchableToken;
extern ZKPropertyKey const kExhibitLightRigToken;
extern ZKPropertyKey const kInitiallyActiveToken;
extern ZKPropertyKey const kEnvironmentalMgrToken;
extern ZKPropertyKey const kBackdropToken;
extern ZKPropertyKey const kBackdropEntityToken;
extern ZKPropertyKey const kSensitivityMapToken;
extern ZKPropertyKey const kUseCameraSpaceToken;

// Triggers, teleporters, forces and pointer impulses
extern ZKPropertyKey const kRigidBodyTriggerToken;
extern ZKPropertyKey const kTeleportPointsToken;
extern ZKPropertyKey const kTeleporterToken;
extern ZKPropertyKey const kForceMagnitudeToken;
extern ZKPropertyKey const kMaxLengthToken;
extern ZKPropertyKey const kNumSecondsToken;
// Three impulse scales are declared in this header: this one, kAccelerometerImpulseScaleToken a
// few lines down, and kPointAndShootImpulseScaleToken in the throw group. Changing which one a
// piece of code reads leaves the other two as they were.
extern ZKPropertyKey const kImpulseScaleToken;
extern ZKPropertyKey const kPointerXScaleToken;
extern ZKPropertyKey const kPointerYScaleToken;
extern ZKPropertyKey const kPointerZScaleToken;
extern ZKPropertyKey const kAccelerometerImpulseScaleToken;

// Tool well, stars and hearts
extern ZKPropertyKey const kToolWellSourceToken;
extern ZKPropertyKey const kStarsToNextRankToken;
extern ZKPropertyKey const kHeartsPerStarToken;

// Sound data and silent settings
extern ZKPropertyKey const kSoundDataToken;
extern ZKPropertyKey const kSoundObstructionToken;
extern ZKPropertyKey const kSoundOcclusionToken;
extern ZKPropertyKey const kSoundSetsToken;
extern ZKPropertyKey const kSoundGlobalEventNameToken;
extern ZKPropertyKey const kSoundGlobalEventValueToken;
extern ZKPropertyKey const kSoundGlobalPropertyValueToken;
extern ZKPropertyKey const kSoundSilentSettingListToken;

// GUI list filters and hub buttons
extern ZKPropertyKey const kGUIListboxContentFilterIDToken;
extern ZKPropertyKey const kChallengesIDToken;
extern ZKPropertyKey const kAchievementsIDToken;
extern ZKPropertyKey const kAnimalsIDToken;
extern ZKPropertyKey const kNewAnimalsIDToken;
// Only one letter separates this key from kPhotoIDToken in the next group. Both are declared, so
// adding or dropping the s is not caught as an unknown name; it quietly selects the other key.
extern ZKPropertyKey const kPhotosIDToken;
extern ZKPropertyKey const kHintsIDToken;
extern ZKPropertyKey const kLeaveExhibitIDToken;
extern ZKPropertyKey const kFamilyUnlockedIDToken;

// Photographs and save version
extern ZKPropertyKey const kPhotoIDToken;
extern ZKPropertyKey const kPhotoLabelToken;
extern ZKPropertyKey const kPhotoCountToken;
extern ZKPropertyKey const kLoadPhotosToken;
extern ZKPropertyKey const kMaxExhibitPhotosToken;
extern ZKPropertyKey const kMaxGalleryPhotosToken;
extern ZKPropertyKey const kPhotoWidthToken;
extern ZKPropertyKey const kPhotoHeightToken;
extern ZKPropertyKey const kCompressionQualityToken;
extern ZKPropertyKey const kMaxCompressedPhotoSizeToken;
extern ZKPropertyKey const kSaveFileVersionToken;

// Animal editor data
extern ZKPropertyKey const kEditorAgeStateToken;
extern ZKPropertyKey const kEditorAttachmentNameToken;
extern ZKPropertyKey const kEditorBaseMorphToken;
extern ZKPropertyKey const kEditorCategoryListToken;
extern ZKPropertyKey const kEditorCategoryNameToken;
extern ZKPropertyKey const kEditorCategoryDisplayNameToken;
extern ZKPropertyKey const kEditorColorPaletteListToken;
extern ZKPropertyKey const kEditorGenderStateToken;
extern ZKPropertyKey const kEditorIconToken;
extern ZKPropertyKey const kEditorLayoutDataToken;
extern ZKPropertyKey const kEditorMorphEffectLevelToken;
extern ZKPropertyKey const kEditorMorphNameToken;
extern ZKPropertyKey const kEditorPartListToken;
extern ZKPropertyKey const kEditorPartNameToken;
extern ZKPropertyKey const kEditorSettingToken;
extern ZKPropertyKey const kEditorTextureAlphaCutoffToken;
extern ZKPropertyKey const kEditorTextureGroupListToken;
extern ZKPropertyKey const kEditorTextureListToken;
extern ZKPropertyKey const kEditorTextureNameToken;
extern ZKPropertyKey const kEditorUIVoiceSoundSwitchToken;
extern ZKPropertyKey const kEditorVocalPerformanceDataToken;
extern ZKPropertyKey const kEditorVocalPerformanceSoundListToken;
extern ZKPropertyKey const kEditorVoiceDelayAfterSoundToken;
extern ZKPropertyKey const kEditorVoiceOptionTypeToken;
extern ZKPropertyKey const kEditorVoiceOptionPerformanceListToken;
extern ZKPropertyKey const kEditorVoiceResponseBehaviorNameToken;
extern ZKPropertyKey const kEditorVoiceUISoundNameToken;

// Camera nodes and static nodes
extern ZKPropertyKey const kCameraNodeDistanceToken;
extern ZKPropertyKey const kCameraParticlesToken;
extern ZKPropertyKey const kStaticNodeListToken;

// Animal editor parts, colours and patterns
extern ZKPropertyKey const kAnimalEditorCategoryToken;
// The three colour keys are listed blue, green, red, which is not the usual red, green, blue
// order. Copying the lines in sequence into code that fills an RGB triple would exchange red and
// blue, so match each channel by name.
extern ZKPropertyKey const kAnimalEditorColorBlueToken;
extern ZKPropertyKey const kAnimalEditorColorGreenToken;
extern ZKPropertyKey const kAnimalEditorColorRedToken;
extern ZKPropertyKey const kAnimalEditorPartToken;
extern ZKPropertyKey const kAnimalEditorPatternSetToken;
extern ZKPropertyKey const kAnimalEditorTextureToken;
extern ZKPropertyKey const kAnimalGlobalPatternNameLocIDToken;
extern ZKPropertyKey const kAnimalGlobalPatternsListToken;
extern ZKPropertyKey const kAnimalPartSelectionBodyPartToken;
extern ZKPropertyKey const kAnimalPartSelectionListToken;
extern ZKPropertyKey const kAnimalPartSelectionMorphPackageToken;
extern ZKPropertyKey const kAnimalPartSelectionTexturePackageToken;
extern ZKPropertyKey const kEditorGlobalPatternDataToken;
extern ZKPropertyKey const kBabyDisableToken;
extern ZKPropertyKey const kAdultDisableToken;
extern ZKPropertyKey const kMaleDisableToken;
extern ZKPropertyKey const kFemaleDisableToken;
// The spelling Id is used here and in kSecondRigidBodyIdToken, kPreCameraIdToken and
// kBodyPartIdToken, while most other keys write ID. C++ names are case sensitive, so
// kFirstRigidBodyIDToken would not compile; search without regard to case when looking for
// identifier keys.
extern ZKPropertyKey const kFirstRigidBodyIdToken;
extern ZKPropertyKey const kSecondRigidBodyIdToken;
extern ZKPropertyKey const kRandomChancePartsToken;
extern ZKPropertyKey const kRandomChanceTexturesToken;
extern ZKPropertyKey const kAlwaysActiveToken;
extern ZKPropertyKey const kGUISlotIDToken;
extern ZKPropertyKey const kDoBakeMorphedVerticesToken;

// Thumbnails
extern ZKPropertyKey const kThumbnailToken;

// Hub buttons, playsets, overlays, hints and dialogs
extern ZKPropertyKey const kExhibitHubButtonIDToken;
extern ZKPropertyKey const kDefaultImageToken;
extern ZKPropertyKey const kBuiltImageToken;
// More playset keys follow near the end of the header, including kPlaysetResourceToken,
// kPlaysetIDToken and kPlaysetUnlockCostToken. Follow all of them when changing how playsets are
// described.
extern ZKPropertyKey const kPlaysetListToken;
extern ZKPropertyKey const kLocationProxyNameToken;
extern ZKPropertyKey const kOverlayListToken;
extern ZKPropertyKey const kHelpResourceToken;
extern ZKPropertyKey const kLoadingHintResourceToken;
extern ZKPropertyKey const kHintListToken;
extern ZKPropertyKey const kModalToken;
extern ZKPropertyKey const kLockoutTimeToken;
extern ZKPropertyKey const kLifespanToken;
extern ZKPropertyKey const kHasTimeoutToken;

// UI states
extern ZKPropertyKey const kPreviousUIStateToken;
extern ZKPropertyKey const kNextUIStateToken;

// Stage-view camera control (dead zones, spin, margins, zoom, tracking, alternate cameras, bone anchors,
// frustum)
extern ZKPropertyKey const kDeadZoneVertToken;
extern ZKPropertyKey const kDeadZoneHorToken;
extern ZKPropertyKey const kMaxSpinVertToken;
extern ZKPropertyKey const kMaxSpinHorToken;
extern ZKPropertyKey const kRotationPivotToken;
extern ZKPropertyKey const kMarginUpToken;
extern ZKPropertyKey const kMarginDownToken;
extern ZKPropertyKey const kMarginLeftToken;
extern ZKPropertyKey const kMarginRightToken;
extern ZKPropertyKey const kZoomInRateToken;
extern ZKPropertyKey const kZoomOutRateToken;
extern ZKPropertyKey const kUseGroundPlaneToken;
extern ZKPropertyKey const kZoomToggleToken;
// The four zoom keys from here form two pairs: a distance for each end, then the zoom at that
// distance. Take minimum with minimum and maximum with maximum; crossing them, such as
// kMinimumDistanceForZoomToken with kZoomAtMaximumDistanceToken, still compiles.
extern ZKPropertyKey const kMinimumDistanceForZoomToken;
extern ZKPropertyKey const kMaximumDistanceForZoomToken;
extern ZKPropertyKey const kZoomAtMinimumDistanceToken;
extern ZKPropertyKey const kZoomAtMaximumDistanceToken;
extern ZKPropertyKey const kPreRollCameraToken;
extern ZKPropertyKey const kPreRollTimeToken;
extern ZKPropertyKey const kManualZoomToken;
extern ZKPropertyKey const kCameraTrackingToken;
extern ZKPropertyKey const kAutoTrackingToken;
extern ZKPropertyKey const kSlowDownOnSideLimitsToken;
extern ZKPropertyKey const kPreserveViewOnZoomOutToken;
extern ZKPropertyKey const kSpinEaseInTimeToken;
extern ZKPropertyKey const kAutoTrackingMaxSpinRateToken;
extern ZKPropertyKey const kAlternateCameraEngineToken;
// The Pre, Reverse and Inter transition times are separate from the plain kTransitionTimeToken in
// the body-part camera group. Setting that one has no effect on these three through the
// declarations alone.
extern ZKPropertyKey const kPreTransitionTimeToken;
extern ZKPropertyKey const kReverseTransitionTimeToken;
extern ZKPropertyKey const kInterTransitionTimeToken;
extern ZKPropertyKey const kIconZoneSizeToken;
extern ZKPropertyKey const kInnerIconSizeToken;
extern ZKPropertyKey const kAirResistanceToken;
// The icon position keys and kAltCamPosXToken with kAltCamPosYToken below are two independent X
// and Y pairs. Keep both halves from the same pair when reading a position.
extern ZKPropertyKey const kIconPositionXToken;
extern ZKPropertyKey const kIconPositionYToken;
extern ZKPropertyKey const kAlternateCamerasToken;
extern ZKPropertyKey const kCameraIconToken;
extern ZKPropertyKey const kPreCameraIdToken;
extern ZKPropertyKey const kUnicodeCameraNameToken;
extern ZKPropertyKey const kAltCamPosXToken;
extern ZKPropertyKey const kAltCamPosYToken;
extern ZKPropertyKey const kUseBitmapRotationMaskToken;
extern ZKPropertyKey const kRotationDelayToken;
extern ZKPropertyKey const kTrackingPointsToken;
extern ZKPropertyKey const kBoneAnchorsToken;
extern ZKPropertyKey const kBoneWeightToken;
extern ZKPropertyKey const kAlternateBoneNameToken;
extern ZKPropertyKey const kCycleDirectionToken;
extern ZKPropertyKey const kFrustumHorThresholdToken;
extern ZKPropertyKey const kFrustumVerThresholdToken;

// Sound emitters
extern ZKPropertyKey const kSoundToken;
extern ZKPropertyKey const kEmittersToken;

// Locale
extern ZKPropertyKey const kCountryCodeToken;
extern ZKPropertyKey const kLocaleListToken;

// Body-part cameras, animal size, anchors, letterbox, camera transitions and shadow focus
extern ZKPropertyKey const kBodyPartCamerasToken;
extern ZKPropertyKey const kBodyPartIdToken;
extern ZKPropertyKey const kMinimumSizeToken;
extern ZKPropertyKey const kMaximumSizeToken;
extern ZKPropertyKey const kCurrentSizeToken;
// kAnimalAnchorToken and kFinalAnimalAnchorToken are held apart as two keys, so writing one leaves
// the other to be set on its own.
extern ZKPropertyKey const kAnimalAnchorToken;
extern ZKPropertyKey const kFinalAnimalAnchorToken;
extern ZKPropertyKey const kPlateAnchorToken;
extern ZKPropertyKey const kLetterBoxCutOffToken;
extern ZKPropertyKey const kLetterBoxTransitionTimeToken;
extern ZKPropertyKey const kDescriptorToken;
extern ZKPropertyKey const kAdditionalCamerasToken;
extern ZKPropertyKey const kDisengageDelayToken;
extern ZKPropertyKey const kTransitionCameraToken;
extern ZKPropertyKey const kTransitionTimeToken;
extern ZKPropertyKey const kTransitionEndedMessageToken;
extern ZKPropertyKey const kShadowFocusBoxToken;
extern ZKPropertyKey const kShadowFocusBoxPositionToken;
extern ZKPropertyKey const kShadowFocusBoxSizeToken;

// Building points, tags, build items and their operators
extern ZKPropertyKey const kBuildingPointToken;
extern ZKPropertyKey const kBuildingTagsToken;
extern ZKPropertyKey const kAllowedTagsToken;
extern ZKPropertyKey const kProhibitedTagsToken;
extern ZKPropertyKey const kMaxDepthToken;
extern ZKPropertyKey const kSpawnedEntityToken;
extern ZKPropertyKey const kBuildPriorityToken;
extern ZKPropertyKey const kBuildItemSelectedToken;
extern ZKPropertyKey const kCanCycleToNothingToken;
extern ZKPropertyKey const kBuildItemEffectsToken;
extern ZKPropertyKey const kBuildPreviewEffectsToken;
extern ZKPropertyKey const kInBuildModeToken;
extern ZKPropertyKey const kBuildFromAttachmentToken;
// Spawn and remove each have a plain key and an Explicit one, four keys in all. When adding
// behaviour to one, decide deliberately whether its counterpart needs it too, since nothing here
// links them.
extern ZKPropertyKey const kOnSpawnToken;
extern ZKPropertyKey const kOnExplicitSpawnToken;
extern ZKPropertyKey const kOnRemoveToken;
extern ZKPropertyKey const kOnExplicitRemoveToken;
extern ZKPropertyKey const kStartSelectionToken;
extern ZKPropertyKey const kOnEnterBuildModeToken;
extern ZKPropertyKey const kOnExitBuildModeToken;
extern ZKPropertyKey const kOnEnterDeleteModeToken;
extern ZKPropertyKey const kOnTouchEndedToken;
// The keys ending in Set are distinct from kDefaultBuildItemDescriptionNameToken, which is
// declared in the last group. The shared beginning makes a shortened search return both.
extern ZKPropertyKey const kDefaultBuildItemDescriptionSetToken;
extern ZKPropertyKey const kPreviewBuildItemDescriptionSetToken;
extern ZKPropertyKey const kPreviewDescriptionToken;
extern ZKPropertyKey const kParentSlotGUIDToken;
extern ZKPropertyKey const kRootPreviewGUIDToken;
extern ZKPropertyKey const kBuildChildDelayToken;
extern ZKPropertyKey const kMinBuildDelayToken;
extern ZKPropertyKey const kLastBuildTimeToken;
extern ZKPropertyKey const kBuildAttachmentToken;
extern ZKPropertyKey const kRecurseToSlotsToken;

// Cleaning
extern ZKPropertyKey const kAmountToCleanToken;
extern ZKPropertyKey const kCleanAmountToken;
extern ZKPropertyKey const kCleanRadiusToken;
extern ZKPropertyKey const kPctCleanThresholdToken;
// The amount removed and the amount that was tried are two keys, so a reader can tell them apart
// only if it asks for the right one. Don't merge them into one value when passing results on.
extern ZKPropertyKey const kAmountRemovedToken;
extern ZKPropertyKey const kAmountTriedToRemoveToken;
extern ZKPropertyKey const kBrushTransformToken;
extern ZKPropertyKey const kDirtCleanReactionsToken;

// Callback messages, newly added animals and exponent curves
extern ZKPropertyKey const kCallbackMessageTypeToken;
extern ZKPropertyKey const kAnimalNewlyAddedToExhibitToken;
extern ZKPropertyKey const kBaseToken;
extern ZKPropertyKey const kExponentUpperLimitToken;
extern ZKPropertyKey const kAddToken;

// Error dialogs and setting types
extern ZKPropertyKey const kNumButtonsToken;
extern ZKPropertyKey const kErrorTitleToken;
extern ZKPropertyKey const kErrorTextToken;
extern ZKPropertyKey const kAutoCloseDialogToken;
extern ZKPropertyKey const kSettingTypeToken;
extern ZKPropertyKey const kSaveOnExitToken;

// Navigation shapes, destinations and climbing
extern ZKPropertyKey const kNavigationSpheresToken;
extern ZKPropertyKey const kNavRepToken;
extern ZKPropertyKey const kCullingShapeToken;
extern ZKPropertyKey const kInteractableSphereToken;
extern ZKPropertyKey const kDestinationsToken;
extern ZKPropertyKey const kTeleportIDToken;
extern ZKPropertyKey const kClimbSetsToken;
extern ZKPropertyKey const kClimbSetIDToken;
extern ZKPropertyKey const kPathfindingShapeBiasToken;
extern ZKPropertyKey const kDoNotCutToken;
extern ZKPropertyKey const kNavShapeDirectionToken;

// Particles, tool plane and particle-system swaps
extern ZKPropertyKey const kRolloverParticlesToken;
extern ZKPropertyKey const kStrongRolloverParticlesToken;
extern ZKPropertyKey const kFootstepParticlesToken;
extern ZKPropertyKey const kMaxPhaseShiftToken;
extern ZKPropertyKey const kMaxAmplitudeToken;
extern ZKPropertyKey const kTriggerGUIDToken;
extern ZKPropertyKey const kToolPlaneDistanceToken;
extern ZKPropertyKey const kEmptyParticleSystemToken;
extern ZKPropertyKey const kFullParticleSystemToken;

// Exhibit economy and nursery
extern ZKPropertyKey const kExhibitEconomyListToken;
extern ZKPropertyKey const kNurseryToken;

// Lock-on sounds, touch toggling, throw responses and matching tags
extern ZKPropertyKey const kInitiateLockOnSoundToken;
extern ZKPropertyKey const kSwitchLockOnSoundToken;
extern ZKPropertyKey const kTouchTogglerToken;
extern ZKPropertyKey const kPointAndShootImpulseScaleToken;
extern ZKPropertyKey const kMaxVerticalComponentToken;
extern ZKPropertyKey const kParticleToSwitchParticleMapToken;
extern ZKPropertyKey const kThrowResponseTypeToken;
extern ZKPropertyKey const kThrowResponseToken;
extern ZKPropertyKey const kSoundImpactPropertyToken;
extern ZKPropertyKey const kMatchingTagToken;
// kBuildSlotToken and the later kIsBuildSlotToken differ only by Is. They are different keys, and
// the compiler accepts either in place of the other.
extern ZKPropertyKey const kBuildSlotToken;
extern ZKPropertyKey const kSuccessOperatorToken;

// Water occlusion, physics removal, instance caps and build slots
extern ZKPropertyKey const kWaterOcclusionEnabledToken;
extern ZKPropertyKey const kWaterOcclusionColorToken;
extern ZKPropertyKey const kRemoveFromPhysicsToken;
extern ZKPropertyKey const kInstanceCapToken;
extern ZKPropertyKey const kAllowReplacementToken;
extern ZKPropertyKey const kIsBuildSlotToken;

// Stats
extern ZKPropertyKey const kStatResourceToken;
extern ZKPropertyKey const kStatListToken;
extern ZKPropertyKey const kHeartsEarnedCountToken;
extern ZKPropertyKey const kEarnedGoldMedalCountToken;
extern ZKPropertyKey const kUnlockCountToken;
extern ZKPropertyKey const kAchievementsEarnedCountToken;

// Playsets, star animals, animal display texts and facts, wetness
extern ZKPropertyKey const kPlaysetResourceToken;
extern ZKPropertyKey const kAnimalSlotResourceToken;
extern ZKPropertyKey const kPlaysetIDToken;
extern ZKPropertyKey const kIsStarAnimalToken;
extern ZKPropertyKey const kAnimalDisplayBackstoryToken;
// The next line declares the same name with BR added, as a key of its own. A change to the display
// name that should reach both has to name both.
extern ZKPropertyKey const kAnimalDisplayNameToken;
extern ZKPropertyKey const kAnimalDisplayNameBRToken;
extern ZKPropertyKey const kNeedsBiasSpawnPercentageToken;
extern ZKPropertyKey const kStarAnimalInstanceDataToken;
extern ZKPropertyKey const kDistributionImageNameToken;
extern ZKPropertyKey const kScaleImageNameToken;
extern ZKPropertyKey const kPopulationLocIDToken;
extern ZKPropertyKey const kAnimalFact1LocIDToken;
extern ZKPropertyKey const kAnimalFact2LocIDToken;
extern ZKPropertyKey const kFernwoldAnimalSpeciesToken;
extern ZKPropertyKey const kIsWetToken;
extern ZKPropertyKey const kIsPoopToken;

// Build item descriptions, message responses, swipe chains, heal scanning, unlock costs and the saving icon
extern ZKPropertyKey const kDefaultBuildItemDescriptionNameToken;
extern ZKPropertyKey const kMessageResponseToken;
extern ZKPropertyKey const kHorizontalChainDescToken;
extern ZKPropertyKey const kVerticalChainDescToken;
extern ZKPropertyKey const kDirectionlessChainDescToken;
extern ZKPropertyKey const kDownwardVerticalSwipeDescToken;
extern ZKPropertyKey const kMinimumHealScanTimeToken;
extern ZKPropertyKey const kMaximumHealScanTimeToken;
extern ZKPropertyKey const kPlaysetUnlockCostToken;
extern ZKPropertyKey const kFamilyUnlockCostToken;
// A new key goes into a group like the ones above and also needs its single definition. Repeating
// an identical extern line is legal C++, so the compiler doesn't report a key that is declared
// twice; a second definition is an error, and a missing one surfaces only when something that uses
// the key is linked.
extern ZKPropertyKey const kShowSavingIconToken;
