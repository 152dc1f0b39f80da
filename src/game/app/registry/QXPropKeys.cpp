/*
 * Defines the game's property keys as namespace-scope constants, each built from a ZKStringToken
 * made from a literal. The literal alone decides which key a constant holds. Constants follow one
 * pattern, a k, the literal, then Token, so "ZooName" gives kZooNameToken. The keys are const and
 * do not change once built. Static initialisers in other units may run before this one, so they
 * must not read these keys.
 */
#include "game/app/registry/QXPropKeys.h"

// Built in declaration order by this unit's static initialiser.

// Cursors, flight and collision flags, mesh and hose effects
ZKPropertyKey const kOffsetDirectionToken{ZKStringToken("OffsetDirection")};
// A const at namespace scope is private to its unit unless an extern declaration comes first. A
// key added here can therefore be used elsewhere only if the header declares it extern.
ZKPropertyKey const kOnTimeoutOperatorToken{ZKStringToken("OnTimeoutOperator")};
ZKPropertyKey const kActiveCursorToken{ZKStringToken("ActiveCursor")};
// Renaming a constant leaves its key as it was, while editing the literal makes a different key
// even if the constant keeps its name. Treat the two edits as different kinds of change.
ZKPropertyKey const kIdleCursorToken{ZKStringToken("IdleCursor")};
ZKPropertyKey const kTreasureFinderMouseoverCursorToken{ZKStringToken("TreasureFinderMouseoverCursor")};
ZKPropertyKey const kAllowFlyingToken{ZKStringToken("AllowFlying")};
ZKPropertyKey const kPenetrationKillEnabledToken{ZKStringToken("PenetrationKillEnabled")};
ZKPropertyKey const kWaterWakeSoundToken{ZKStringToken("WaterWakeSound")};
ZKPropertyKey const kEffectsOnMeshModificationToken{ZKStringToken("EffectsOnMeshModification")};
// Only the length splits this definition over two lines. A search that expects constant and
// literal on one line will miss it, and likewise kAnimalPartSelectionTexturePackageToken.
ZKPropertyKey const kApplyOrientationToCollisionParticlesToken{
    ZKStringToken("ApplyOrientationToCollisionParticles")};
ZKPropertyKey const kHoseRolloverParticlesToken{ZKStringToken("HoseRolloverParticles")};

// Zoo, animal families, instances and animal slots
ZKPropertyKey const kZooNameToken{ZKStringToken("ZooName")};
ZKPropertyKey const kZooRankToken{ZKStringToken("ZooRank")};
ZKPropertyKey const kZooVectorToken{ZKStringToken("ZooVector")};
ZKPropertyKey const kTokenUnlockQuantityToken{ZKStringToken("TokenUnlockQuantity")};
// A key is its whole text, not a path. AnimalFamilyData is no parent of AnimalFamilyInstanceData
// or AnimalFamilyTaskData, in spite of the shared beginning.
ZKPropertyKey const kAnimalFamilyDataToken{ZKStringToken("AnimalFamilyData")};
ZKPropertyKey const kAnimalFamilyInstanceDataToken{ZKStringToken("AnimalFamilyInstanceData")};
ZKPropertyKey const kAnimalFamilyTaskDataToken{ZKStringToken("AnimalFamilyTaskData")};
ZKPropertyKey const kAdultInstanceToken{ZKStringToken("AdultInstance")};
ZKPropertyKey const kBabyInstanceToken{ZKStringToken("BabyInstance")};
ZKPropertyKey const kSettingMaxAnimalSlotCountToken{ZKStringToken("SettingMaxAnimalSlotCount")};
ZKPropertyKey const kAnimalSlotListToken{ZKStringToken("AnimalSlotList")};
// Two of the three FullyLoad keys end with their scope, ForFamily and ForExhibit, while the third
// has NonGallery in the middle. Composing a name by analogy would give a key that is not defined
// here.
ZKPropertyKey const kFullyLoadInstanceDataForFamilyToken{ZKStringToken("FullyLoadInstanceDataForFamily")};
ZKPropertyKey const kFullyLoadInstanceDataForExhibitToken{ZKStringToken("FullyLoadInstanceDataForExhibit")};
ZKPropertyKey const kFullyLoadNonGalleryInstanceDataToken{ZKStringToken("FullyLoadNonGalleryInstanceData")};
ZKPropertyKey const kPrecacheStarAnimalDataToken{ZKStringToken("PrecacheStarAnimalData")};

// Slot index, rollover and attack tuning, launching, goals
ZKPropertyKey const kSlotIndexToken{ZKStringToken("SlotIndex")};
// Separate from RolloverResponseTimer, which stands with the play modes; setting one does not set
// the other.
ZKPropertyKey const kClickTimeoutToRolloverToken{ZKStringToken("ClickTimeoutToRollover")};
ZKPropertyKey const kAttackSwipeCountModifierToken{ZKStringToken("AttackSwipeCountModifier")};
// LaunchScale and JumpScale are keys of their own beside ImpulseScale, AccelerometerImpulseScale
// and PointAndShootImpulseScale, which are defined in two later groups.
ZKPropertyKey const kLaunchScaleToken{ZKStringToken("LaunchScale")};
ZKPropertyKey const kJumpScaleToken{ZKStringToken("JumpScale")};
ZKPropertyKey const kAdditionalSceneNodesToken{ZKStringToken("AdditionalSceneNodes")};
ZKPropertyKey const kGoalTagToken{ZKStringToken("GoalTag")};
ZKPropertyKey const kDirectionMultiplierToken{ZKStringToken("DirectionMultiplier")};

// Setting instances and entity resources
ZKPropertyKey const kSettingInstancesToken{ZKStringToken("SettingInstances")};
// Differs from SettingInstances by the single word Entity, so check which of the two a caller
// means before changing either.
ZKPropertyKey const kSettingEntityInstancesToken{ZKStringToken("SettingEntityInstances")};
ZKPropertyKey const kInstanceNameToken{ZKStringToken("InstanceName")};
ZKPropertyKey const kEntityResourceListToken{ZKStringToken("EntityResourceList")};
ZKPropertyKey const kInExhibitBuildingEntityInstancesToken{ZKStringToken("InExhibitBuildingEntityInstances")};
// The literal ends in Data, while the next one, AnimalInstanceTemplateList, ends in List; the
// endings are part of the keys and cannot be swapped.
ZKPropertyKey const kGalleryInstanceTemplateDataToken{ZKStringToken("GalleryInstanceTemplateData")};
ZKPropertyKey const kAnimalInstanceTemplateListToken{ZKStringToken("AnimalInstanceTemplateList")};
// Worded as a prohibition, like NoBuildEscape and DoNotCut further down, so its sense runs
// opposite to AllowFlying or AllowReplacement.
ZKPropertyKey const kDoNotDupeEntityInstanceToken{ZKStringToken("DoNotDupeEntityInstance")};
ZKPropertyKey const kCreateInPreviewToken{ZKStringToken("CreateInPreview")};

// Sounds and rumble events of interactive objects
ZKPropertyKey const kStartSoundToken{ZKStringToken("StartSound")};
// StopSound and EndSound are two keys, not two spellings of one. Code that reads the first finds
// nothing stored under the second.
ZKPropertyKey const kStopSoundToken{ZKStringToken("StopSound")};
ZKPropertyKey const kEndSoundToken{ZKStringToken("EndSound")};
ZKPropertyKey const kResponseSoundToken{ZKStringToken("ResponseSound")};
ZKPropertyKey const kRolloverSoundToken{ZKStringToken("RolloverSound")};
ZKPropertyKey const kRolloverRumbleEventIDToken{ZKStringToken("RolloverRumbleEventID")};
ZKPropertyKey const kOnCursorActionRumbleEventIDToken{ZKStringToken("OnCursorActionRumbleEventID")};
// Rolloff and Rollover differ only in their endings, and each has a sound key. The rumble key
// above is for Rollover.
ZKPropertyKey const kRolloffSoundToken{ZKStringToken("RolloffSound")};
ZKPropertyKey const kSwitchSoundToken{ZKStringToken("SwitchSound")};
// Sound keys are spread over several groups: here, the sound data, the emitters, the lock-on
// sounds, and SoundImpactProperty among the throw responses. Look through them all before adding
// another, so that one meaning does not end up under two texts.
ZKPropertyKey const kSoundSpeedPropertyToken{ZKStringToken("SoundSpeedProperty")};
ZKPropertyKey const kSoundMaterialListToken{ZKStringToken("SoundMaterialList")};

// Cleaning and build particles
ZKPropertyKey const kCleanParticlesToken{ZKStringToken("CleanParticles")};
ZKPropertyKey const kDirtyParticlesToken{ZKStringToken("DirtyParticles")};
ZKPropertyKey const kBuildParticlesToken{ZKStringToken("BuildParticles")};
// Spelled with Dirt, not Dirty as in DirtyParticles. DirtCleanReactions, in the later cleaning
// group, follows this spelling.
ZKPropertyKey const kDirtCleanerToken{ZKStringToken("DirtCleaner")};

// Play modes, exhibits and rollover timers
ZKPropertyKey const kPlayModesToken{ZKStringToken("PlayModes")};
// PlayModes is plural and PlayModeID singular, the same pattern as ClimbSets and ClimbSetID.
ZKPropertyKey const kPlayModeIDToken{ZKStringToken("PlayModeID")};
ZKPropertyKey const kExhibitResourceToken{ZKStringToken("ExhibitResource")};
ZKPropertyKey const kRolloverResponseTimerToken{ZKStringToken("RolloverResponseTimer")};
ZKPropertyKey const kFamiliesForExhibitToken{ZKStringToken("FamiliesForExhibit")};

// Switchable particles, build flags, launch and pool messages, grooming
ZKPropertyKey const kSwitchableParticleTransformToken{ZKStringToken("SwitchableParticleTransform")};
ZKPropertyKey const kOverridesActionButtonClickToken{ZKStringToken("OverridesActionButtonClick")};
ZKPropertyKey const kRolloverMeshTransformModifiedToken{ZKStringToken("RolloverMeshTransformModified")};
ZKPropertyKey const kNoBuildEscapeToken{ZKStringToken("NoBuildEscape")};
ZKPropertyKey const kSpawnNodeListToken{ZKStringToken("SpawnNodeList")};
// LaunchOperator and LaunchMessageType share a stem, and only the ending separates them. Read the
// constant to its end when choosing one.
ZKPropertyKey const kLaunchOperatorToken{ZKStringToken("LaunchOperator")};
ZKPropertyKey const kLaunchMessageTypeToken{ZKStringToken("LaunchMessageType")};
// The pool keys put the action first and MessageType last, as CallbackMessageType does later; a
// new key of this kind should keep that order.
ZKPropertyKey const kAddToPoolMessageTypeToken{ZKStringToken("AddToPoolMessageType")};
ZKPropertyKey const kSpawnFromPoolMessageTypeToken{ZKStringToken("SpawnFromPoolMessageType")};
ZKPropertyKey const kFolderNameToken{ZKStringToken("FolderName")};
ZKPropertyKey const kGroomableToken{ZKStringToken("Groomable")};
ZKPropertyKey const kGroomOccluderToken{ZKStringToken("GroomOccluder")};
// A single everyday word, like Base, Add, Sound and Modal below. The text carries no hint of the
// group it belongs to, so a second use with another meaning would share this key.
ZKPropertyKey const kTreeToken{ZKStringToken("Tree")};

// Cameras, light rigs, environment and backdrops
ZKPropertyKey const kCamerasToken{ZKStringToken("Cameras")};
ZKPropertyKey const kNearClipToken{ZKStringToken("NearClip")};
ZKPropertyKey const kFarClipToken{ZKStringToken("FarClip")};
ZKPropertyKey const kFOVYToken{ZKStringToken("FOVY")};
// Only FOVY carries the Y. The multiplier's text has plain FOV, so replacing one with the other
// throughout would alter this key.
ZKPropertyKey const kFOVMultiplierToken{ZKStringToken("FOVMultiplier")};
ZKPropertyKey const kLookAtPositionToken{ZKStringToken("LookAtPosition")};
ZKPropertyKey const kAspectRatioToken{ZKStringToken("AspectRatio")};
ZKPropertyKey const kNonSwitchableToken{ZKStringToken("NonSwitchable")};
ZKPropertyKey const kExhibitLightRigToken{ZKStringToken("ExhibitLightRig")};
// Not the same as AlwaysActive, which is defined with the editor keys.
ZKPropertyKey const kInitiallyActiveToken{ZKStringToken("InitiallyActive")};
// The abbreviation Mgr is in the literal itself. Writing the word out would produce another key.
ZKPropertyKey const kEnvironmentalMgrToken{ZKStringToken("EnvironmentalMgr")};
ZKPropertyKey const kBackdropToken{ZKStringToken("Backdrop")};
// Backdrop and BackdropEntity are separate keys, and the longer one is not a field inside the
// shorter.
ZKPropertyKey const kBackdropEntityToken{ZKStringToken("BackdropEntity")};
ZKPropertyKey const kSensitivityMapToken{ZKStringToken("SensitivityMap")};
ZKPropertyKey const kUseCameraSpaceToken{ZKStringToken("UseCameraSpace")};

// Triggers, teleporters, forces and pointer impulses
ZKPropertyKey const kRigidBodyTriggerToken{ZKStringToken("RigidBodyTrigger")};
ZKPropertyKey const kTeleportPointsToken{ZKStringToken("TeleportPoints")};
// TeleportPoints and Teleporter stand here, but TeleportID is with the navigation keys.
ZKPropertyKey const kTeleporterToken{ZKStringToken("Teleporter")};
ZKPropertyKey const kForceMagnitudeToken{ZKStringToken("ForceMagnitude")};
ZKPropertyKey const kMaxLengthToken{ZKStringToken("MaxLength")};
ZKPropertyKey const kNumSecondsToken{ZKStringToken("NumSeconds")};
ZKPropertyKey const kImpulseScaleToken{ZKStringToken("ImpulseScale")};
// The axis letter sits in the middle here, PointerXScale, whereas IconPositionX and AltCamPosX
// have it at the end. Each axis is its own key, so the three scales can be set apart.
ZKPropertyKey const kPointerXScaleToken{ZKStringToken("PointerXScale")};
ZKPropertyKey const kPointerYScaleToken{ZKStringToken("PointerYScale")};
ZKPropertyKey const kPointerZScaleToken{ZKStringToken("PointerZScale")};
ZKPropertyKey const kAccelerometerImpulseScaleToken{ZKStringToken("AccelerometerImpulseScale")};

// Tool well, stars and hearts
ZKPropertyKey const kToolWellSourceToken{ZKStringToken("ToolWellSource")};
ZKPropertyKey const kStarsToNextRankToken{ZKStringToken("StarsToNextRank")};
ZKPropertyKey const kHeartsPerStarToken{ZKStringToken("HeartsPerStar")};

// Sound data and silent settings
ZKPropertyKey const kSoundDataToken{ZKStringToken("SoundData")};
// SoundObstruction and SoundOcclusion look alike but are distinct, and WaterOcclusionEnabled
// further down is a third, unrelated text.
ZKPropertyKey const kSoundObstructionToken{ZKStringToken("SoundObstruction")};
ZKPropertyKey const kSoundOcclusionToken{ZKStringToken("SoundOcclusion")};
ZKPropertyKey const kSoundSetsToken{ZKStringToken("SoundSets")};
ZKPropertyKey const kSoundGlobalEventNameToken{ZKStringToken("SoundGlobalEventName")};
ZKPropertyKey const kSoundGlobalEventValueToken{ZKStringToken("SoundGlobalEventValue")};
ZKPropertyKey const kSoundGlobalPropertyValueToken{ZKStringToken("SoundGlobalPropertyValue")};
ZKPropertyKey const kSoundSilentSettingListToken{ZKStringToken("SoundSilentSettingList")};

// GUI list filters and hub buttons
ZKPropertyKey const kGUIListboxContentFilterIDToken{ZKStringToken("GUIListboxContentFilterID")};
// These literals end in ID with two capitals. FirstRigidBodyId, SecondRigidBodyId, PreCameraId and
// BodyPartId are written with Id, so copy the ending from the definition and not from habit.
ZKPropertyKey const kChallengesIDToken{ZKStringToken("ChallengesID")};
ZKPropertyKey const kAchievementsIDToken{ZKStringToken("AchievementsID")};
ZKPropertyKey const kAnimalsIDToken{ZKStringToken("AnimalsID")};
// AnimalsID and NewAnimalsID are both needed: the shorter text does not stand for the longer.
ZKPropertyKey const kNewAnimalsIDToken{ZKStringToken("NewAnimalsID")};
ZKPropertyKey const kPhotosIDToken{ZKStringToken("PhotosID")};
ZKPropertyKey const kHintsIDToken{ZKStringToken("HintsID")};
ZKPropertyKey const kLeaveExhibitIDToken{ZKStringToken("LeaveExhibitID")};
ZKPropertyKey const kFamilyUnlockedIDToken{ZKStringToken("FamilyUnlockedID")};

// Photographs and save version
ZKPropertyKey const kPhotoIDToken{ZKStringToken("PhotoID")};
ZKPropertyKey const kPhotoLabelToken{ZKStringToken("PhotoLabel")};
ZKPropertyKey const kPhotoCountToken{ZKStringToken("PhotoCount")};
ZKPropertyKey const kLoadPhotosToken{ZKStringToken("LoadPhotos")};
// Exhibit and gallery photographs have a limit key each, so raising one leaves the other as it
// was.
ZKPropertyKey const kMaxExhibitPhotosToken{ZKStringToken("MaxExhibitPhotos")};
ZKPropertyKey const kMaxGalleryPhotosToken{ZKStringToken("MaxGalleryPhotos")};
ZKPropertyKey const kPhotoWidthToken{ZKStringToken("PhotoWidth")};
ZKPropertyKey const kPhotoHeightToken{ZKStringToken("PhotoHeight")};
// The text does not mention photographs, unlike MaxCompressedPhotoSize after it; only the place in
// this list ties it to them.
ZKPropertyKey const kCompressionQualityToken{ZKStringToken("CompressionQuality")};
ZKPropertyKey const kMaxCompressedPhotoSizeToken{ZKStringToken("MaxCompressedPhotoSize")};
ZKPropertyKey const kSaveFileVersionToken{ZKStringToken("SaveFileVersion")};

// Animal editor data
ZKPropertyKey const kEditorAgeStateToken{ZKStringToken("EditorAgeState")};
// No initialiser in this unit reads another key, so the roughly alphabetical order of this group
// is for the reader only and keys can be moved without changing their values.
ZKPropertyKey const kEditorAttachmentNameToken{ZKStringToken("EditorAttachmentName")};
ZKPropertyKey const kEditorBaseMorphToken{ZKStringToken("EditorBaseMorph")};
ZKPropertyKey const kEditorCategoryListToken{ZKStringToken("EditorCategoryList")};
ZKPropertyKey const kEditorCategoryNameToken{ZKStringToken("EditorCategoryName")};
// EditorCategoryName and EditorCategoryDisplayName are separate keys, so changing a shown name
// need not touch the name stored under the first.
ZKPropertyKey const kEditorCategoryDisplayNameToken{ZKStringToken("EditorCategoryDisplayName")};
ZKPropertyKey const kEditorColorPaletteListToken{ZKStringToken("EditorColorPaletteList")};
ZKPropertyKey const kEditorGenderStateToken{ZKStringToken("EditorGenderState")};
ZKPropertyKey const kEditorIconToken{ZKStringToken("EditorIcon")};
ZKPropertyKey const kEditorLayoutDataToken{ZKStringToken("EditorLayoutData")};
ZKPropertyKey const kEditorMorphEffectLevelToken{ZKStringToken("EditorMorphEffectLevel")};
ZKPropertyKey const kEditorMorphNameToken{ZKStringToken("EditorMorphName")};
ZKPropertyKey const kEditorPartListToken{ZKStringToken("EditorPartList")};
ZKPropertyKey const kEditorPartNameToken{ZKStringToken("EditorPartName")};
ZKPropertyKey const kEditorSettingToken{ZKStringToken("EditorSetting")};
ZKPropertyKey const kEditorTextureAlphaCutoffToken{ZKStringToken("EditorTextureAlphaCutoff")};
ZKPropertyKey const kEditorTextureGroupListToken{ZKStringToken("EditorTextureGroupList")};
// EditorTextureGroupList and EditorTextureList differ by the word Group; they are two lists under
// two keys.
ZKPropertyKey const kEditorTextureListToken{ZKStringToken("EditorTextureList")};
ZKPropertyKey const kEditorTextureNameToken{ZKStringToken("EditorTextureName")};
// UIVoice here, but VoiceUI in EditorVoiceUISoundName at the end of the group: the same two words
// in opposite order, in two different keys.
ZKPropertyKey const kEditorUIVoiceSoundSwitchToken{ZKStringToken("EditorUIVoiceSoundSwitch")};
// Vocal and Voice are both in use. EditorVocalPerformanceSoundList and
// EditorVoiceOptionPerformanceList are separate keys, so neither word can be replaced by the other
// throughout the group.
ZKPropertyKey const kEditorVocalPerformanceDataToken{ZKStringToken("EditorVocalPerformanceData")};
ZKPropertyKey const kEditorVocalPerformanceSoundListToken{ZKStringToken("EditorVocalPerformanceSoundList")};
ZKPropertyKey const kEditorVoiceDelayAfterSoundToken{ZKStringToken("EditorVoiceDelayAfterSound")};
ZKPropertyKey const kEditorVoiceOptionTypeToken{ZKStringToken("EditorVoiceOptionType")};
ZKPropertyKey const kEditorVoiceOptionPerformanceListToken{ZKStringToken("EditorVoiceOptionPerformanceList")};
ZKPropertyKey const kEditorVoiceResponseBehaviorNameToken{ZKStringToken("EditorVoiceResponseBehaviorName")};
ZKPropertyKey const kEditorVoiceUISoundNameToken{ZKStringToken("EditorVoiceUISoundName")};

// Camera nodes and static nodes
ZKPropertyKey const kCameraNodeDistanceToken{ZKStringToken("CameraNodeDistance")};
ZKPropertyKey const kCameraParticlesToken{ZKStringToken("CameraParticles")};
ZKPropertyKey const kStaticNodeListToken{ZKStringToken("StaticNodeList")};

// Animal editor parts, colours and patterns
ZKPropertyKey const kAnimalEditorCategoryToken{ZKStringToken("AnimalEditorCategory")};
// Blue, green and red stand in alphabetical order, not in the usual colour order. A component is
// found by its key and never by its position here.
ZKPropertyKey const kAnimalEditorColorBlueToken{ZKStringToken("AnimalEditorColorBlue")};
ZKPropertyKey const kAnimalEditorColorGreenToken{ZKStringToken("AnimalEditorColorGreen")};
ZKPropertyKey const kAnimalEditorColorRedToken{ZKStringToken("AnimalEditorColorRed")};
// The prefix AnimalEditor marks a different set from plain Editor: this key is not EditorPartName
// or EditorPartList from the group above.
ZKPropertyKey const kAnimalEditorPartToken{ZKStringToken("AnimalEditorPart")};
ZKPropertyKey const kAnimalEditorPatternSetToken{ZKStringToken("AnimalEditorPatternSet")};
ZKPropertyKey const kAnimalEditorTextureToken{ZKStringToken("AnimalEditorTexture")};
ZKPropertyKey const kAnimalGlobalPatternNameLocIDToken{ZKStringToken("AnimalGlobalPatternNameLocID")};
// Patterns is plural in this list key and singular in AnimalGlobalPatternNameLocID and
// EditorGlobalPatternData.
ZKPropertyKey const kAnimalGlobalPatternsListToken{ZKStringToken("AnimalGlobalPatternsList")};
ZKPropertyKey const kAnimalPartSelectionBodyPartToken{ZKStringToken("AnimalPartSelectionBodyPart")};
ZKPropertyKey const kAnimalPartSelectionListToken{ZKStringToken("AnimalPartSelectionList")};
ZKPropertyKey const kAnimalPartSelectionMorphPackageToken{ZKStringToken("AnimalPartSelectionMorphPackage")};
ZKPropertyKey const kAnimalPartSelectionTexturePackageToken{
    ZKStringToken("AnimalPartSelectionTexturePackage")};
ZKPropertyKey const kEditorGlobalPatternDataToken{ZKStringToken("EditorGlobalPatternData")};
// Four independent keys, two for age and two for sex. Any combination can be stored, since nothing
// at this level makes one exclude another.
ZKPropertyKey const kBabyDisableToken{ZKStringToken("BabyDisable")};
ZKPropertyKey const kAdultDisableToken{ZKStringToken("AdultDisable")};
ZKPropertyKey const kMaleDisableToken{ZKStringToken("MaleDisable")};
ZKPropertyKey const kFemaleDisableToken{ZKStringToken("FemaleDisable")};
ZKPropertyKey const kFirstRigidBodyIdToken{ZKStringToken("FirstRigidBodyId")};
ZKPropertyKey const kSecondRigidBodyIdToken{ZKStringToken("SecondRigidBodyId")};
ZKPropertyKey const kRandomChancePartsToken{ZKStringToken("RandomChanceParts")};
ZKPropertyKey const kRandomChanceTexturesToken{ZKStringToken("RandomChanceTextures")};
ZKPropertyKey const kAlwaysActiveToken{ZKStringToken("AlwaysActive")};
// A different key from SlotIndex, which is defined near the top.
ZKPropertyKey const kGUISlotIDToken{ZKStringToken("GUISlotID")};
ZKPropertyKey const kDoBakeMorphedVerticesToken{ZKStringToken("DoBakeMorphedVertices")};

// Thumbnails
ZKPropertyKey const kThumbnailToken{ZKStringToken("Thumbnail")};

// Hub buttons, playsets, overlays, hints and dialogs
ZKPropertyKey const kExhibitHubButtonIDToken{ZKStringToken("ExhibitHubButtonID")};
ZKPropertyKey const kDefaultImageToken{ZKStringToken("DefaultImage")};
ZKPropertyKey const kBuiltImageToken{ZKStringToken("BuiltImage")};
// The other playset keys, PlaysetResource, PlaysetID and PlaysetUnlockCost, are in later groups,
// so a change to playsets has to look there too.
ZKPropertyKey const kPlaysetListToken{ZKStringToken("PlaysetList")};
ZKPropertyKey const kLocationProxyNameToken{ZKStringToken("LocationProxyName")};
ZKPropertyKey const kOverlayListToken{ZKStringToken("OverlayList")};
ZKPropertyKey const kHelpResourceToken{ZKStringToken("HelpResource")};
// LoadingHintResource, HelpResource and HintList are three keys; the word Hint does not make the
// first an entry of the last.
ZKPropertyKey const kLoadingHintResourceToken{ZKStringToken("LoadingHintResource")};
ZKPropertyKey const kHintListToken{ZKStringToken("HintList")};
ZKPropertyKey const kModalToken{ZKStringToken("Modal")};
ZKPropertyKey const kLockoutTimeToken{ZKStringToken("LockoutTime")};
ZKPropertyKey const kLifespanToken{ZKStringToken("Lifespan")};
// OnTimeoutOperator stands in the first group, away from this key.
ZKPropertyKey const kHasTimeoutToken{ZKStringToken("HasTimeout")};

// UI states
ZKPropertyKey const kPreviousUIStateToken{ZKStringToken("PreviousUIState")};
ZKPropertyKey const kNextUIStateToken{ZKStringToken("NextUIState")};

// Stage-view camera control (dead zones, spin, margins, zoom, tracking, alternate cameras, bone anchors,
// frustum)
ZKPropertyKey const kDeadZoneVertToken{ZKStringToken("DeadZoneVert")};
// Vert and Hor are abbreviated in the literals. The frustum keys at the end of the group use Hor
// and Ver, without the t, so the vertical ending is not the same throughout.
ZKPropertyKey const kDeadZoneHorToken{ZKStringToken("DeadZoneHor")};
ZKPropertyKey const kMaxSpinVertToken{ZKStringToken("MaxSpinVert")};
ZKPropertyKey const kMaxSpinHorToken{ZKStringToken("MaxSpinHor")};
ZKPropertyKey const kRotationPivotToken{ZKStringToken("RotationPivot")};
ZKPropertyKey const kMarginUpToken{ZKStringToken("MarginUp")};
// The margins are called Up and Down, not Top and Bottom. Each side has its own key, so the four
// need not be equal.
ZKPropertyKey const kMarginDownToken{ZKStringToken("MarginDown")};
ZKPropertyKey const kMarginLeftToken{ZKStringToken("MarginLeft")};
ZKPropertyKey const kMarginRightToken{ZKStringToken("MarginRight")};
ZKPropertyKey const kZoomInRateToken{ZKStringToken("ZoomInRate")};
// Zooming in and zooming out have separate rates, so the two directions can be tuned
// independently.
ZKPropertyKey const kZoomOutRateToken{ZKStringToken("ZoomOutRate")};
ZKPropertyKey const kUseGroundPlaneToken{ZKStringToken("UseGroundPlane")};
ZKPropertyKey const kZoomToggleToken{ZKStringToken("ZoomToggle")};
// The words change places between this pair and the next: MinimumDistanceForZoom here,
// ZoomAtMinimumDistance below. Take care to pair each Minimum with the Minimum and each Maximum
// with the Maximum.
ZKPropertyKey const kMinimumDistanceForZoomToken{ZKStringToken("MinimumDistanceForZoom")};
ZKPropertyKey const kMaximumDistanceForZoomToken{ZKStringToken("MaximumDistanceForZoom")};
ZKPropertyKey const kZoomAtMinimumDistanceToken{ZKStringToken("ZoomAtMinimumDistance")};
ZKPropertyKey const kZoomAtMaximumDistanceToken{ZKStringToken("ZoomAtMaximumDistance")};
ZKPropertyKey const kPreRollCameraToken{ZKStringToken("PreRollCamera")};
ZKPropertyKey const kPreRollTimeToken{ZKStringToken("PreRollTime")};
ZKPropertyKey const kManualZoomToken{ZKStringToken("ManualZoom")};
ZKPropertyKey const kCameraTrackingToken{ZKStringToken("CameraTracking")};
ZKPropertyKey const kAutoTrackingToken{ZKStringToken("AutoTracking")};
ZKPropertyKey const kSlowDownOnSideLimitsToken{ZKStringToken("SlowDownOnSideLimits")};
ZKPropertyKey const kPreserveViewOnZoomOutToken{ZKStringToken("PreserveViewOnZoomOut")};
ZKPropertyKey const kSpinEaseInTimeToken{ZKStringToken("SpinEaseInTime")};
// AutoTracking and AutoTrackingMaxSpinRate are separate keys, and MaxSpinVert and MaxSpinHor are
// separate again from this rate.
ZKPropertyKey const kAutoTrackingMaxSpinRateToken{ZKStringToken("AutoTrackingMaxSpinRate")};
ZKPropertyKey const kAlternateCameraEngineToken{ZKStringToken("AlternateCameraEngine")};
// PreTransitionTime, ReverseTransitionTime and InterTransitionTime stand here, while the plain
// TransitionTime is with the body-part cameras.
ZKPropertyKey const kPreTransitionTimeToken{ZKStringToken("PreTransitionTime")};
ZKPropertyKey const kReverseTransitionTimeToken{ZKStringToken("ReverseTransitionTime")};
ZKPropertyKey const kInterTransitionTimeToken{ZKStringToken("InterTransitionTime")};
ZKPropertyKey const kIconZoneSizeToken{ZKStringToken("IconZoneSize")};
ZKPropertyKey const kInnerIconSizeToken{ZKStringToken("InnerIconSize")};
ZKPropertyKey const kAirResistanceToken{ZKStringToken("AirResistance")};
ZKPropertyKey const kIconPositionXToken{ZKStringToken("IconPositionX")};
ZKPropertyKey const kIconPositionYToken{ZKStringToken("IconPositionY")};
ZKPropertyKey const kAlternateCamerasToken{ZKStringToken("AlternateCameras")};
ZKPropertyKey const kCameraIconToken{ZKStringToken("CameraIcon")};
ZKPropertyKey const kPreCameraIdToken{ZKStringToken("PreCameraId")};
ZKPropertyKey const kUnicodeCameraNameToken{ZKStringToken("UnicodeCameraName")};
// Shortened to AltCam, whereas AlternateCameras and AlternateCameraEngine are written out. A
// search for Alternate does not find the two position keys.
ZKPropertyKey const kAltCamPosXToken{ZKStringToken("AltCamPosX")};
ZKPropertyKey const kAltCamPosYToken{ZKStringToken("AltCamPosY")};
ZKPropertyKey const kUseBitmapRotationMaskToken{ZKStringToken("UseBitmapRotationMask")};
ZKPropertyKey const kRotationDelayToken{ZKStringToken("RotationDelay")};
ZKPropertyKey const kTrackingPointsToken{ZKStringToken("TrackingPoints")};
ZKPropertyKey const kBoneAnchorsToken{ZKStringToken("BoneAnchors")};
ZKPropertyKey const kBoneWeightToken{ZKStringToken("BoneWeight")};
ZKPropertyKey const kAlternateBoneNameToken{ZKStringToken("AlternateBoneName")};
ZKPropertyKey const kCycleDirectionToken{ZKStringToken("CycleDirection")};
ZKPropertyKey const kFrustumHorThresholdToken{ZKStringToken("FrustumHorThreshold")};
ZKPropertyKey const kFrustumVerThresholdToken{ZKStringToken("FrustumVerThreshold")};

// Sound emitters
ZKPropertyKey const kSoundToken{ZKStringToken("Sound")};
ZKPropertyKey const kEmittersToken{ZKStringToken("Emitters")};

// Locale
ZKPropertyKey const kCountryCodeToken{ZKStringToken("CountryCode")};
ZKPropertyKey const kLocaleListToken{ZKStringToken("LocaleList")};

// Body-part cameras, animal size, anchors, letterbox, camera transitions and shadow focus
ZKPropertyKey const kBodyPartCamerasToken{ZKStringToken("BodyPartCameras")};
ZKPropertyKey const kBodyPartIdToken{ZKStringToken("BodyPartId")};
// These three sizes are listed with the animal keys, but their texts do not say Animal. Only the
// surrounding data tells whose size is meant.
ZKPropertyKey const kMinimumSizeToken{ZKStringToken("MinimumSize")};
ZKPropertyKey const kMaximumSizeToken{ZKStringToken("MaximumSize")};
ZKPropertyKey const kCurrentSizeToken{ZKStringToken("CurrentSize")};
ZKPropertyKey const kAnimalAnchorToken{ZKStringToken("AnimalAnchor")};
ZKPropertyKey const kFinalAnimalAnchorToken{ZKStringToken("FinalAnimalAnchor")};
ZKPropertyKey const kPlateAnchorToken{ZKStringToken("PlateAnchor")};
// CutOff has a capital O here, while EditorTextureAlphaCutoff has a small one. The two spellings
// are part of the keys and should not be made uniform in passing.
ZKPropertyKey const kLetterBoxCutOffToken{ZKStringToken("LetterBoxCutOff")};
ZKPropertyKey const kLetterBoxTransitionTimeToken{ZKStringToken("LetterBoxTransitionTime")};
ZKPropertyKey const kDescriptorToken{ZKStringToken("Descriptor")};
// AdditionalCameras is not AlternateCameras, which belongs to the stage-view group.
ZKPropertyKey const kAdditionalCamerasToken{ZKStringToken("AdditionalCameras")};
ZKPropertyKey const kDisengageDelayToken{ZKStringToken("DisengageDelay")};
ZKPropertyKey const kTransitionCameraToken{ZKStringToken("TransitionCamera")};
ZKPropertyKey const kTransitionTimeToken{ZKStringToken("TransitionTime")};
ZKPropertyKey const kTransitionEndedMessageToken{ZKStringToken("TransitionEndedMessage")};
ZKPropertyKey const kShadowFocusBoxToken{ZKStringToken("ShadowFocusBox")};
// Position and size are keys beside ShadowFocusBox, not texts nested under it, so each of the
// three is looked up by its own full name.
ZKPropertyKey const kShadowFocusBoxPositionToken{ZKStringToken("ShadowFocusBoxPosition")};
ZKPropertyKey const kShadowFocusBoxSizeToken{ZKStringToken("ShadowFocusBoxSize")};

// Building points, tags, build items and their operators
ZKPropertyKey const kBuildingPointToken{ZKStringToken("BuildingPoint")};
ZKPropertyKey const kBuildingTagsToken{ZKStringToken("BuildingTags")};
ZKPropertyKey const kAllowedTagsToken{ZKStringToken("AllowedTags")};
// AllowedTags and ProhibitedTags are two lists under two keys; leaving a tag out of one does not
// enter it in the other.
ZKPropertyKey const kProhibitedTagsToken{ZKStringToken("ProhibitedTags")};
ZKPropertyKey const kMaxDepthToken{ZKStringToken("MaxDepth")};
ZKPropertyKey const kSpawnedEntityToken{ZKStringToken("SpawnedEntity")};
ZKPropertyKey const kBuildPriorityToken{ZKStringToken("BuildPriority")};
ZKPropertyKey const kBuildItemSelectedToken{ZKStringToken("BuildItemSelected")};
ZKPropertyKey const kCanCycleToNothingToken{ZKStringToken("CanCycleToNothing")};
ZKPropertyKey const kBuildItemEffectsToken{ZKStringToken("BuildItemEffects")};
ZKPropertyKey const kBuildPreviewEffectsToken{ZKStringToken("BuildPreviewEffects")};
ZKPropertyKey const kInBuildModeToken{ZKStringToken("InBuildMode")};
ZKPropertyKey const kBuildFromAttachmentToken{ZKStringToken("BuildFromAttachment")};
ZKPropertyKey const kOnSpawnToken{ZKStringToken("OnSpawn")};
// Spawning and removal have a plain key and an Explicit one each. They are distinct, so an
// operator stored under OnSpawn is not found under OnExplicitSpawn.
ZKPropertyKey const kOnExplicitSpawnToken{ZKStringToken("OnExplicitSpawn")};
ZKPropertyKey const kOnRemoveToken{ZKStringToken("OnRemove")};
ZKPropertyKey const kOnExplicitRemoveToken{ZKStringToken("OnExplicitRemove")};
ZKPropertyKey const kStartSelectionToken{ZKStringToken("StartSelection")};
// The On keys of this group have no Operator at the end, unlike OnTimeoutOperator, LaunchOperator
// and SuccessOperator.
ZKPropertyKey const kOnEnterBuildModeToken{ZKStringToken("OnEnterBuildMode")};
ZKPropertyKey const kOnExitBuildModeToken{ZKStringToken("OnExitBuildMode")};
ZKPropertyKey const kOnEnterDeleteModeToken{ZKStringToken("OnEnterDeleteMode")};
ZKPropertyKey const kOnTouchEndedToken{ZKStringToken("OnTouchEnded")};
// Ends in Set. DefaultBuildItemDescriptionName, near the end of the list, is a different key with
// the same beginning.
ZKPropertyKey const kDefaultBuildItemDescriptionSetToken{ZKStringToken("DefaultBuildItemDescriptionSet")};
ZKPropertyKey const kPreviewBuildItemDescriptionSetToken{ZKStringToken("PreviewBuildItemDescriptionSet")};
ZKPropertyKey const kPreviewDescriptionToken{ZKStringToken("PreviewDescription")};
ZKPropertyKey const kParentSlotGUIDToken{ZKStringToken("ParentSlotGUID")};
ZKPropertyKey const kRootPreviewGUIDToken{ZKStringToken("RootPreviewGUID")};
ZKPropertyKey const kBuildChildDelayToken{ZKStringToken("BuildChildDelay")};
// Min is shortened here, as Max is in MaxDepth, but MinimumSize and MinimumHealScanTime are
// written out; the form has to be taken from each literal.
ZKPropertyKey const kMinBuildDelayToken{ZKStringToken("MinBuildDelay")};
ZKPropertyKey const kLastBuildTimeToken{ZKStringToken("LastBuildTime")};
// BuildAttachment and BuildFromAttachment, earlier in this group, differ by one word and are
// separate keys.
ZKPropertyKey const kBuildAttachmentToken{ZKStringToken("BuildAttachment")};
ZKPropertyKey const kRecurseToSlotsToken{ZKStringToken("RecurseToSlots")};

// Cleaning
ZKPropertyKey const kAmountToCleanToken{ZKStringToken("AmountToClean")};
// AmountToClean and CleanAmount are made of nearly the same words but are two keys. Swapping them
// still compiles, because both constants have the type ZKPropertyKey.
ZKPropertyKey const kCleanAmountToken{ZKStringToken("CleanAmount")};
ZKPropertyKey const kCleanRadiusToken{ZKStringToken("CleanRadius")};
ZKPropertyKey const kPctCleanThresholdToken{ZKStringToken("PctCleanThreshold")};
ZKPropertyKey const kAmountRemovedToken{ZKStringToken("AmountRemoved")};
// Kept apart from AmountRemoved, so the amount attempted and the amount taken away can both be
// stored and may differ.
ZKPropertyKey const kAmountTriedToRemoveToken{ZKStringToken("AmountTriedToRemove")};
ZKPropertyKey const kBrushTransformToken{ZKStringToken("BrushTransform")};
ZKPropertyKey const kDirtCleanReactionsToken{ZKStringToken("DirtCleanReactions")};

// Callback messages, newly added animals and exponent curves
ZKPropertyKey const kCallbackMessageTypeToken{ZKStringToken("CallbackMessageType")};
ZKPropertyKey const kAnimalNewlyAddedToExhibitToken{ZKStringToken("AnimalNewlyAddedToExhibit")};
ZKPropertyKey const kBaseToken{ZKStringToken("Base")};
ZKPropertyKey const kExponentUpperLimitToken{ZKStringToken("ExponentUpperLimit")};
ZKPropertyKey const kAddToken{ZKStringToken("Add")};

// Error dialogs and setting types
ZKPropertyKey const kNumButtonsToken{ZKStringToken("NumButtons")};
ZKPropertyKey const kErrorTitleToken{ZKStringToken("ErrorTitle")};
ZKPropertyKey const kErrorTextToken{ZKStringToken("ErrorText")};
ZKPropertyKey const kAutoCloseDialogToken{ZKStringToken("AutoCloseDialog")};
ZKPropertyKey const kSettingTypeToken{ZKStringToken("SettingType")};
ZKPropertyKey const kSaveOnExitToken{ZKStringToken("SaveOnExit")};

// Navigation shapes, destinations and climbing
ZKPropertyKey const kNavigationSpheresToken{ZKStringToken("NavigationSpheres")};
// The texts mix Nav and Navigation: NavRep and NavShapeDirection against NavigationSpheres. A
// search for the long word finds only part of the group.
ZKPropertyKey const kNavRepToken{ZKStringToken("NavRep")};
ZKPropertyKey const kCullingShapeToken{ZKStringToken("CullingShape")};
ZKPropertyKey const kInteractableSphereToken{ZKStringToken("InteractableSphere")};
ZKPropertyKey const kDestinationsToken{ZKStringToken("Destinations")};
ZKPropertyKey const kTeleportIDToken{ZKStringToken("TeleportID")};
ZKPropertyKey const kClimbSetsToken{ZKStringToken("ClimbSets")};
ZKPropertyKey const kClimbSetIDToken{ZKStringToken("ClimbSetID")};
ZKPropertyKey const kPathfindingShapeBiasToken{ZKStringToken("PathfindingShapeBias")};
ZKPropertyKey const kDoNotCutToken{ZKStringToken("DoNotCut")};
ZKPropertyKey const kNavShapeDirectionToken{ZKStringToken("NavShapeDirection")};

// Particles, tool plane and particle-system swaps
ZKPropertyKey const kRolloverParticlesToken{ZKStringToken("RolloverParticles")};
// RolloverParticles, StrongRolloverParticles and the HoseRolloverParticles of the first group are
// three keys, with no fallback from one to another at this level.
ZKPropertyKey const kStrongRolloverParticlesToken{ZKStringToken("StrongRolloverParticles")};
ZKPropertyKey const kFootstepParticlesToken{ZKStringToken("FootstepParticles")};
ZKPropertyKey const kMaxPhaseShiftToken{ZKStringToken("MaxPhaseShift")};
ZKPropertyKey const kMaxAmplitudeToken{ZKStringToken("MaxAmplitude")};
ZKPropertyKey const kTriggerGUIDToken{ZKStringToken("TriggerGUID")};
ZKPropertyKey const kToolPlaneDistanceToken{ZKStringToken("ToolPlaneDistance")};
ZKPropertyKey const kEmptyParticleSystemToken{ZKStringToken("EmptyParticleSystem")};
ZKPropertyKey const kFullParticleSystemToken{ZKStringToken("FullParticleSystem")};

// Exhibit economy and nursery
ZKPropertyKey const kExhibitEconomyListToken{ZKStringToken("ExhibitEconomyList")};
ZKPropertyKey const kNurseryToken{ZKStringToken("Nursery")};

// Lock-on sounds, touch toggling, throw responses and matching tags
ZKPropertyKey const kInitiateLockOnSoundToken{ZKStringToken("InitiateLockOnSound")};
ZKPropertyKey const kSwitchLockOnSoundToken{ZKStringToken("SwitchLockOnSound")};
ZKPropertyKey const kTouchTogglerToken{ZKStringToken("TouchToggler")};
ZKPropertyKey const kPointAndShootImpulseScaleToken{ZKStringToken("PointAndShootImpulseScale")};
ZKPropertyKey const kMaxVerticalComponentToken{ZKStringToken("MaxVerticalComponent")};
ZKPropertyKey const kParticleToSwitchParticleMapToken{ZKStringToken("ParticleToSwitchParticleMap")};
// ThrowResponseType and ThrowResponse are keys, which name properties. The property types of
// similar name in QXLoaderRegistrarXML.cpp choose the loader for a value instead, and renaming one
// side does not rename the other.
ZKPropertyKey const kThrowResponseTypeToken{ZKStringToken("ThrowResponseType")};
ZKPropertyKey const kThrowResponseToken{ZKStringToken("ThrowResponse")};
ZKPropertyKey const kSoundImpactPropertyToken{ZKStringToken("SoundImpactProperty")};
ZKPropertyKey const kMatchingTagToken{ZKStringToken("MatchingTag")};
// BuildSlot and IsBuildSlot, in the next group, are separate keys; the Is is part of the text.
ZKPropertyKey const kBuildSlotToken{ZKStringToken("BuildSlot")};
ZKPropertyKey const kSuccessOperatorToken{ZKStringToken("SuccessOperator")};

// Water occlusion, physics removal, instance caps and build slots
ZKPropertyKey const kWaterOcclusionEnabledToken{ZKStringToken("WaterOcclusionEnabled")};
ZKPropertyKey const kWaterOcclusionColorToken{ZKStringToken("WaterOcclusionColor")};
ZKPropertyKey const kRemoveFromPhysicsToken{ZKStringToken("RemoveFromPhysics")};
ZKPropertyKey const kInstanceCapToken{ZKStringToken("InstanceCap")};
ZKPropertyKey const kAllowReplacementToken{ZKStringToken("AllowReplacement")};
ZKPropertyKey const kIsBuildSlotToken{ZKStringToken("IsBuildSlot")};

// Stats
ZKPropertyKey const kStatResourceToken{ZKStringToken("StatResource")};
ZKPropertyKey const kStatListToken{ZKStringToken("StatList")};
// The word Earned moves about: HeartsEarnedCount and AchievementsEarnedCount, but
// EarnedGoldMedalCount. A name composed from the pattern of its neighbours would miss this group's
// middle key.
ZKPropertyKey const kHeartsEarnedCountToken{ZKStringToken("HeartsEarnedCount")};
ZKPropertyKey const kEarnedGoldMedalCountToken{ZKStringToken("EarnedGoldMedalCount")};
ZKPropertyKey const kUnlockCountToken{ZKStringToken("UnlockCount")};
ZKPropertyKey const kAchievementsEarnedCountToken{ZKStringToken("AchievementsEarnedCount")};

// Playsets, star animals, animal display texts and facts, wetness
ZKPropertyKey const kPlaysetResourceToken{ZKStringToken("PlaysetResource")};
ZKPropertyKey const kAnimalSlotResourceToken{ZKStringToken("AnimalSlotResource")};
ZKPropertyKey const kPlaysetIDToken{ZKStringToken("PlaysetID")};
ZKPropertyKey const kIsStarAnimalToken{ZKStringToken("IsStarAnimal")};
ZKPropertyKey const kAnimalDisplayBackstoryToken{ZKStringToken("AnimalDisplayBackstory")};
// AnimalDisplayName and AnimalDisplayNameBR are independent keys, so a change to the value of one
// leaves the other unchanged.
ZKPropertyKey const kAnimalDisplayNameToken{ZKStringToken("AnimalDisplayName")};
ZKPropertyKey const kAnimalDisplayNameBRToken{ZKStringToken("AnimalDisplayNameBR")};
ZKPropertyKey const kNeedsBiasSpawnPercentageToken{ZKStringToken("NeedsBiasSpawnPercentage")};
ZKPropertyKey const kStarAnimalInstanceDataToken{ZKStringToken("StarAnimalInstanceData")};
ZKPropertyKey const kDistributionImageNameToken{ZKStringToken("DistributionImageName")};
ZKPropertyKey const kScaleImageNameToken{ZKStringToken("ScaleImageName")};
ZKPropertyKey const kPopulationLocIDToken{ZKStringToken("PopulationLocID")};
// Facts are numbered keys and not entries of a list. The number stands before LocID, so a further
// fact would need a constant and a literal of its own, such as AnimalFact3LocID.
ZKPropertyKey const kAnimalFact1LocIDToken{ZKStringToken("AnimalFact1LocID")};
ZKPropertyKey const kAnimalFact2LocIDToken{ZKStringToken("AnimalFact2LocID")};
ZKPropertyKey const kFernwoldAnimalSpeciesToken{ZKStringToken("FernwoldAnimalSpecies")};
ZKPropertyKey const kIsWetToken{ZKStringToken("IsWet")};
ZKPropertyKey const kIsPoopToken{ZKStringToken("IsPoop")};

// Build item descriptions, message responses, swipe chains, heal scanning, unlock costs and the saving icon
ZKPropertyKey const kDefaultBuildItemDescriptionNameToken{ZKStringToken("DefaultBuildItemDescriptionName")};
ZKPropertyKey const kMessageResponseToken{ZKStringToken("MessageResponse")};
ZKPropertyKey const kHorizontalChainDescToken{ZKStringToken("HorizontalChainDesc")};
ZKPropertyKey const kVerticalChainDescToken{ZKStringToken("VerticalChainDesc")};
ZKPropertyKey const kDirectionlessChainDescToken{ZKStringToken("DirectionlessChainDesc")};
// Ends in SwipeDesc, while the three before it end in ChainDesc.
ZKPropertyKey const kDownwardVerticalSwipeDescToken{ZKStringToken("DownwardVerticalSwipeDesc")};
ZKPropertyKey const kMinimumHealScanTimeToken{ZKStringToken("MinimumHealScanTime")};
ZKPropertyKey const kMaximumHealScanTimeToken{ZKStringToken("MaximumHealScanTime")};
// Playsets and families have a cost key each; TokenUnlockQuantity, in the zoo group, is a third
// key and not a total of these.
ZKPropertyKey const kPlaysetUnlockCostToken{ZKStringToken("PlaysetUnlockCost")};
ZKPropertyKey const kFamilyUnlockCostToken{ZKStringToken("FamilyUnlockCost")};
ZKPropertyKey const kShowSavingIconToken{ZKStringToken("ShowSavingIcon")};
