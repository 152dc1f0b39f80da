/*
 * Defines the shared keys that name properties, each built from a ZKStringToken of a literal.
 * Nothing here reads or stores a property: a definition supplies just the name, and the heading
 * over its group tells which value type goes with it. Identifiers are k, the literal and Token,
 * with the literal's letter case kept, so "Speed" gives kSpeedToken and "msg" gives kmsgToken. No
 * key refers to another. Order against statics in other units is not guaranteed, so their
 * initialisers must not rely on these keys.
 */
#include "property/keys/ZKPropKeys.h"

// Built in declaration order by this unit's static initialiser.

// float
ZKPropertyKey const kPctDirtyToken{ZKStringToken("PctDirty")};
// The literal is what identifies the key; the C++ name is never passed on. Renaming the constant
// is an edit the compiler checks, but changing the text makes a different key, and whatever still
// uses the old text stops matching without a compile error.
ZKPropertyKey const kPercentDirtRemovedToken{ZKStringToken("PercentDirtRemoved")};
// The constructor gets a name and no type, so the float heading is the one record here of what the
// value is. Take the type from the heading when using a key, and put a new key under the heading
// that fits.
ZKPropertyKey const kWaveAmplitudeToken{ZKStringToken("WaveAmplitude")};
// Speed is a float, while MovementSpeed, near the end of the list, stands under eMovementSpeed.
// One cannot replace the other.
ZKPropertyKey const kSpeedToken{ZKStringToken("Speed")};
ZKPropertyKey const kAntiGravityAmountToken{ZKStringToken("AntiGravityAmount")};
ZKPropertyKey const kChanceToHitToken{ZKStringToken("ChanceToHit")};
ZKPropertyKey const kFrictionToken{ZKStringToken("Friction")};
ZKPropertyKey const kRestitutionToken{ZKStringToken("Restitution")};
ZKPropertyKey const kMassToken{ZKStringToken("Mass")};
ZKPropertyKey const kInertiaTensorToken{ZKStringToken("InertiaTensor")};
ZKPropertyKey const kAngularDampeningToken{ZKStringToken("AngularDampening")};
ZKPropertyKey const kTimeSinceLastAnimEdgeToken{ZKStringToken("TimeSinceLastAnimEdge")};
// The two BlockingTime keys are floats. MinimumBlockingMS is a separate key in the UnsignedInt
// group, and it has no Maximum partner.
ZKPropertyKey const kMinimumBlockingTimeToken{ZKStringToken("MinimumBlockingTime")};
ZKPropertyKey const kMaximumBlockingTimeToken{ZKStringToken("MaximumBlockingTime")};
// The literal begins with a small d and the identifier copies it. Leave the case alone in both,
// since the token is made from the characters exactly as typed here.
ZKPropertyKey const kdistanceYRequiredForFallToken{ZKStringToken("distanceYRequiredForFall")};
// The adult and baby scales each have a Min and a Max key. Nothing here ties a pair together, so a
// minimum that stays below its maximum has to come from the values themselves.
ZKPropertyKey const kAdultAnimalMinScaleToken{ZKStringToken("AdultAnimalMinScale")};
ZKPropertyKey const kAdultAnimalMaxScaleToken{ZKStringToken("AdultAnimalMaxScale")};
ZKPropertyKey const kBabyAnimalMinScaleToken{ZKStringToken("BabyAnimalMinScale")};
ZKPropertyKey const kBabyAnimalMaxScaleToken{ZKStringToken("BabyAnimalMaxScale")};
ZKPropertyKey const kYawToken{ZKStringToken("Yaw")};
// One of a family split by type: TestValueFloat here, TestValueBool under bool and TestValueString
// under stringtoken. Plain TestValue is under PropertyKey, so what it holds is a key and not the
// number to test.
ZKPropertyKey const kTestValueFloatToken{ZKStringToken("TestValueFloat")};
// VarValue has four typed forms, in the float, bool, stringtoken and int groups. Plain VarValue,
// VarValueUp and VarValueDown are under PropertyKey and hold keys instead.
ZKPropertyKey const kVarValueFloatToken{ZKStringToken("VarValueFloat")};
// The bounds follow the same split: with the Float ending they are numbers, while MinVarValue and
// MaxVarValue are under PropertyKey.
ZKPropertyKey const kMinVarValueFloatToken{ZKStringToken("MinVarValueFloat")};
ZKPropertyKey const kMaxVarValueFloatToken{ZKStringToken("MaxVarValueFloat")};
ZKPropertyKey const kPanMaxToken{ZKStringToken("PanMax")};
ZKPropertyKey const kTiltMaxToken{ZKStringToken("TiltMax")};
ZKPropertyKey const kBoidsRadiusToken{ZKStringToken("BoidsRadius")};
ZKPropertyKey const kBoidsLookAheadToken{ZKStringToken("BoidsLookAhead")};
ZKPropertyKey const kBoidsSafetyFactorToken{ZKStringToken("BoidsSafetyFactor")};
ZKPropertyKey const kTerrainBiasAmountToken{ZKStringToken("TerrainBiasAmount")};
ZKPropertyKey const kSwimRadiusToken{ZKStringToken("SwimRadius")};
ZKPropertyKey const kStandRadiusToken{ZKStringToken("StandRadius")};
// PersonalityTrust is a separate key in the UnsignedInt group; this one is a float.
ZKPropertyKey const kTrustToken{ZKStringToken("Trust")};
ZKPropertyKey const kEnergyToken{ZKStringToken("Energy")};
ZKPropertyKey const kSwipeMagnitudeToken{ZKStringToken("SwipeMagnitude")};
ZKPropertyKey const kExhibitDistanceScaleToken{ZKStringToken("ExhibitDistanceScale")};
// TrustBaseline has a capital T, but the Low, Medium and High keys below start with a small t. A
// name put together at run time would miss them: "TrustBaseline" plus "Low" gives
// "TrustBaselineLow", while the text used here is "trustBaselineLow".
ZKPropertyKey const kTrustBaselineToken{ZKStringToken("TrustBaseline")};
ZKPropertyKey const kEnergyBaselineToken{ZKStringToken("EnergyBaseline")};
ZKPropertyKey const ktrustBaselineLowToken{ZKStringToken("trustBaselineLow")};
ZKPropertyKey const ktrustBaselineMediumToken{ZKStringToken("trustBaselineMedium")};
ZKPropertyKey const ktrustBaselineHighToken{ZKStringToken("trustBaselineHigh")};
ZKPropertyKey const kTimeoutToken{ZKStringToken("Timeout")};
ZKPropertyKey const kThresholdSampleMagnitudeToken{ZKStringToken("ThresholdSampleMagnitude")};
ZKPropertyKey const kMinSwipeStrengthToken{ZKStringToken("MinSwipeStrength")};
ZKPropertyKey const kChallengePointsToken{ZKStringToken("ChallengePoints")};
ZKPropertyKey const kChallengeMultiplierToken{ZKStringToken("ChallengeMultiplier")};
// The same four operands appear in three sets: Float here, Int in the int group, and DividendKey,
// DivisorKey, CoefficientKey and MultiplicandKey in the PropertyKey group. A new operand meant for
// all three forms needs a definition in each.
ZKPropertyKey const kFloatDividendToken{ZKStringToken("FloatDividend")};
ZKPropertyKey const kFloatDivisorToken{ZKStringToken("FloatDivisor")};
ZKPropertyKey const kFloatCoefficientToken{ZKStringToken("FloatCoefficient")};
ZKPropertyKey const kFloatMultiplicandToken{ZKStringToken("FloatMultiplicand")};
// This float has its unit in its name. The int key Delay has none, so find out what unit its
// reader expects before moving a number from one to the other.
ZKPropertyKey const kDelayInSecondsToken{ZKStringToken("DelayInSeconds")};
ZKPropertyKey const kScaleTimeToken{ZKStringToken("ScaleTime")};
ZKPropertyKey const kNumOscillationsToken{ZKStringToken("NumOscillations")};
ZKPropertyKey const kBouncyFactorToken{ZKStringToken("BouncyFactor")};
ZKPropertyKey const kStartAlphaToken{ZKStringToken("StartAlpha")};
ZKPropertyKey const kEndAlphaToken{ZKStringToken("EndAlpha")};
// The Fade keys are spread by type: FadeTime is a float, FadeLoop and FadeBiDirectional are bools,
// and FadeBlendMode is an int.
ZKPropertyKey const kFadeTimeToken{ZKStringToken("FadeTime")};
// The OWQSparkle keys are spread over the float, bool and Resource groups. This literal is also
// the start of "OWQSparklePSysSpawnRatePercent", so a plain text search for it finds both.
ZKPropertyKey const kOWQSparklePSysSpawnRateToken{ZKStringToken("OWQSparklePSysSpawnRate")};
ZKPropertyKey const kOWQSparklePSysSpeedToken{ZKStringToken("OWQSparklePSysSpeed")};
ZKPropertyKey const kOWQSparklePSysSpawnRatePercentToken{ZKStringToken("OWQSparklePSysSpawnRatePercent")};
ZKPropertyKey const kMaxTimeModifiedToken{ZKStringToken("MaxTimeModified")};
ZKPropertyKey const kMeshModificationAmountToken{ZKStringToken("MeshModificationAmount")};
// A float, whereas Velocity is a vector3; the two are stored under separate keys.
ZKPropertyKey const kVelocitySqrToken{ZKStringToken("VelocitySqr")};
ZKPropertyKey const kActorCollisionScaleFactorToken{ZKStringToken("ActorCollisionScaleFactor")};
ZKPropertyKey const kFallingDistanceThresholdToken{ZKStringToken("FallingDistanceThreshold")};
ZKPropertyKey const kImpactToken{ZKStringToken("Impact")};
// Bare names such as Radius, Length, Width and Height do not say whose they are. Unrelated
// property sets can share one key, so look at all its users before changing the text.
ZKPropertyKey const kRadiusToken{ZKStringToken("Radius")};
ZKPropertyKey const kForceMultiplierToken{ZKStringToken("ForceMultiplier")};
ZKPropertyKey const kUpwardPercentageToken{ZKStringToken("UpwardPercentage")};
ZKPropertyKey const kMaxForceToken{ZKStringToken("MaxForce")};
ZKPropertyKey const kLengthToken{ZKStringToken("Length")};
ZKPropertyKey const kWidthToken{ZKStringToken("Width")};
ZKPropertyKey const kHeightToken{ZKStringToken("Height")};
ZKPropertyKey const kMinChangeToken{ZKStringToken("MinChange")};
ZKPropertyKey const kImpactThresholdToken{ZKStringToken("ImpactThreshold")};
ZKPropertyKey const kMinSpeedToken{ZKStringToken("MinSpeed")};
ZKPropertyKey const kMaxSpeedToken{ZKStringToken("MaxSpeed")};
ZKPropertyKey const kFastSpeedToken{ZKStringToken("FastSpeed")};
// Max comes before Min here, the reverse of MinSpeed and MaxSpeed above. The order only sets which
// key is constructed first, so it carries no meaning for the values.
ZKPropertyKey const kMaxDistanceToken{ZKStringToken("MaxDistance")};
ZKPropertyKey const kMinDistanceToken{ZKStringToken("MinDistance")};
// These two start with a small b, unlike BabyAnimalMinScale and BabyAnimalMaxScale above. A search
// for the family has to ignore case.
ZKPropertyKey const kbabyAnimalHeadScaleToken{ZKStringToken("babyAnimalHeadScale")};
ZKPropertyKey const kbabyAnimalEarScaleToken{ZKStringToken("babyAnimalEarScale")};
ZKPropertyKey const kWobbleAmountToken{ZKStringToken("WobbleAmount")};
// Bounds are spelled both Min and Minimum in this list. The spelling is part of the key, so
// "MinSymptomSpawnTime" would be a different one.
ZKPropertyKey const kMinimumSymptomSpawnTimeToken{ZKStringToken("MinimumSymptomSpawnTime")};
ZKPropertyKey const kMaximumSymptomSpawnTimeToken{ZKStringToken("MaximumSymptomSpawnTime")};

// propertyvector
ZKPropertyKey const kDanceDescriptionsToken{ZKStringToken("DanceDescriptions")};
// A List ending does not prove that a key belongs in this propertyvector group. EscapePointsList
// is under propertymap, PlayerIDList under IntList and responseList under PropertyMapOperator.
ZKPropertyKey const kRigidBodyPropertiesListToken{ZKStringToken("RigidBodyPropertiesList")};
ZKPropertyKey const kAttachmentDescriptionListToken{ZKStringToken("AttachmentDescriptionList")};
ZKPropertyKey const kFavoritesListToken{ZKStringToken("FavoritesList")};
ZKPropertyKey const kControllerDescriptionToken{ZKStringToken("ControllerDescription")};
ZKPropertyKey const kSubControllersToken{ZKStringToken("SubControllers")};
ZKPropertyKey const kResourcesToken{ZKStringToken("Resources")};
ZKPropertyKey const kAnimalFamilyListToken{ZKStringToken("AnimalFamilyList")};
ZKPropertyKey const kEconomyInventoryDataListToken{ZKStringToken("EconomyInventoryDataList")};
ZKPropertyKey const kEntitiesToken{ZKStringToken("Entities")};
// EscapePoints is a propertyvector and EscapePointsList is a propertymap, the opposite of what the
// List ending suggests.
ZKPropertyKey const kEscapePointsToken{ZKStringToken("EscapePoints")};
ZKPropertyKey const kRankListToken{ZKStringToken("RankList")};
// SpecificRankData is a propertyvector, while RankData is a propertymap and RankIndex an
// UnsignedInt.
ZKPropertyKey const kSpecificRankDataToken{ZKStringToken("SpecificRankData")};
ZKPropertyKey const kGameStoryListToken{ZKStringToken("GameStoryList")};
// The three StartupGameStories keys are lists. GameStoriesRunAtStartup, with the words in another
// order, is a propertymap.
ZKPropertyKey const kRetailStartupGameStoriesToken{ZKStringToken("RetailStartupGameStories")};
ZKPropertyKey const kToolStartupGameStoriesToken{ZKStringToken("ToolStartupGameStories")};
ZKPropertyKey const kFastIntroGameStoriesToken{ZKStringToken("FastIntroGameStories")};
// Four keys are built from the same words: ComparisonActionList, ComparisonActionPairs,
// ComparisonList and ActionList. Since "ActionList" is also the tail of "ComparisonActionList",
// search for the literal with its quotes.
ZKPropertyKey const kComparisonActionListToken{ZKStringToken("ComparisonActionList")};
ZKPropertyKey const kTrackedReactionListToken{ZKStringToken("TrackedReactionList")};
ZKPropertyKey const kComparisonActionPairsToken{ZKStringToken("ComparisonActionPairs")};
ZKPropertyKey const kComparisonListToken{ZKStringToken("ComparisonList")};
ZKPropertyKey const kActionListToken{ZKStringToken("ActionList")};
ZKPropertyKey const kOnEnterEventsToken{ZKStringToken("OnEnterEvents")};
ZKPropertyKey const kOnExitEventsToken{ZKStringToken("OnExitEvents")};
ZKPropertyKey const kDynamicDataToken{ZKStringToken("DynamicData")};
// PackfileList and PreloadingPackfileList are lists, PackfileListGroups is a propertymap, and the
// single Packfile is a unicodestringtoken.
ZKPropertyKey const kPackfileListToken{ZKStringToken("PackfileList")};
ZKPropertyKey const kPreloadingPackfileListToken{ZKStringToken("PreloadingPackfileList")};
// State ids do not share one type. This key holds a propertyvector, StateID is an Identifier,
// OutStateID and StartStateID are stringtokens, and StoryStateID is an UnsignedInt. Convert on
// purpose when passing an id from one to another.
ZKPropertyKey const kNextStateIDsToken{ZKStringToken("NextStateIDs")};
ZKPropertyKey const kStoryStateDataToken{ZKStringToken("StoryStateData")};
// The list form; a single PerceptionInfoType has its own key under ePerceptionInfoType.
ZKPropertyKey const kPerceptionInfoTypeListToken{ZKStringToken("PerceptionInfoTypeList")};
ZKPropertyKey const kPerceptionInfoEventsToken{ZKStringToken("PerceptionInfoEvents")};
ZKPropertyKey const kPreferencesSetListToken{ZKStringToken("PreferencesSetList")};
ZKPropertyKey const kPreferenceListToken{ZKStringToken("PreferenceList")};
ZKPropertyKey const kDisabledPassesToken{ZKStringToken("DisabledPasses")};
// Map is part of the name only: the heading makes this a propertyvector, not a propertymap.
ZKPropertyKey const kEntityGroupIDToDescMapToken{ZKStringToken("EntityGroupIDToDescMap")};
ZKPropertyKey const kEntityDescriptionNameListToken{ZKStringToken("EntityDescriptionNameList")};
ZKPropertyKey const kMagicMomentTaskDataToken{ZKStringToken("MagicMomentTaskData")};
ZKPropertyKey const kTaskDataListToken{ZKStringToken("TaskDataList")};
ZKPropertyKey const kTaskCompletedListToken{ZKStringToken("TaskCompletedList")};
ZKPropertyKey const kCategoryListToken{ZKStringToken("CategoryList")};
ZKPropertyKey const kTaskSearchTagsToken{ZKStringToken("TaskSearchTags")};
ZKPropertyKey const kChallengeScoreElementsToken{ZKStringToken("ChallengeScoreElements")};
ZKPropertyKey const kHighScoreListToken{ZKStringToken("HighScoreList")};
ZKPropertyKey const kHighScoreTableListToken{ZKStringToken("HighScoreTableList")};
// The plural form is a propertyvector, while the single UnlockableID is an Identifier.
ZKPropertyKey const kUnlockableIDListToken{ZKStringToken("UnlockableIDList")};
ZKPropertyKey const kUnlockDataToken{ZKStringToken("UnlockData")};
ZKPropertyKey const kNewListToken{ZKStringToken("NewList")};
// TaskGameStateOperators is not a list like this one but a Resource.
ZKPropertyKey const kGameStateOperatorsToken{ZKStringToken("GameStateOperators")};
// One letter separates this propertyvector from OperatorComponent, which is a propertymap. Mixing
// them up still compiles as far as the key goes, because both are plain ZKPropertyKey constants.
ZKPropertyKey const kOperatorComponentsToken{ZKStringToken("OperatorComponents")};
ZKPropertyKey const kFamilyGameStateListToken{ZKStringToken("FamilyGameStateList")};
ZKPropertyKey const kPropertiesToTrackToken{ZKStringToken("PropertiesToTrack")};
ZKPropertyKey const kStoppableParticleSystemsToken{ZKStringToken("StoppableParticleSystems")};
ZKPropertyKey const kChildBuildItemsToken{ZKStringToken("ChildBuildItems")};
ZKPropertyKey const kBuildOptionsToken{ZKStringToken("BuildOptions")};
// StarAnimalSaveToInstanceData is a key of its own, not a part of this one, although its text ends
// with this literal.
ZKPropertyKey const kSaveToInstanceDataToken{ZKStringToken("SaveToInstanceData")};
ZKPropertyKey const kCopyFromTemplateDataToken{ZKStringToken("CopyFromTemplateData")};
ZKPropertyKey const kStarAnimalSaveToInstanceDataToken{ZKStringToken("StarAnimalSaveToInstanceData")};
// Begin, Running and End do not match the names in ZKInteractionMessageType, which are Begin, End
// and Interrupt. Appending the enumerator's name to "OnEntityInteraction" would give
// "OnEntityInteractionInterrupt", which is not defined here, and would never give the Running key.
ZKPropertyKey const kOnEntityInteractionBeginToken{ZKStringToken("OnEntityInteractionBegin")};
ZKPropertyKey const kOnEntityInteractionRunningToken{ZKStringToken("OnEntityInteractionRunning")};
ZKPropertyKey const kOnEntityInteractionEndToken{ZKStringToken("OnEntityInteractionEnd")};
ZKPropertyKey const kRedirectionToken{ZKStringToken("Redirection")};
ZKPropertyKey const kTransitionListToken{ZKStringToken("TransitionList")};
ZKPropertyKey const kStateListToken{ZKStringToken("StateList")};
ZKPropertyKey const kExhibitTypesToken{ZKStringToken("ExhibitTypes")};
// The plural is a propertyvector; triggerMessage, without the s, is a stringtoken. Both start with
// a small t.
ZKPropertyKey const ktriggerMessagesToken{ZKStringToken("triggerMessages")};
ZKPropertyKey const kPlayerInventoryToolsToken{ZKStringToken("PlayerInventoryTools")};
ZKPropertyKey const kInstanceCappedNonInventoryListToken{ZKStringToken("InstanceCappedNonInventoryList")};
ZKPropertyKey const kPlayerInventoryFoodToken{ZKStringToken("PlayerInventoryFood")};
ZKPropertyKey const kPlayerInventoryToysToken{ZKStringToken("PlayerInventoryToys")};

// bool
ZKPropertyKey const kAllowTriggersToken{ZKStringToken("AllowTriggers")};
ZKPropertyKey const kPropagateTransformToken{ZKStringToken("PropagateTransform")};
ZKPropertyKey const kIsRandomToken{ZKStringToken("IsRandom")};
ZKPropertyKey const kOnCursorToken{ZKStringToken("OnCursor")};
ZKPropertyKey const kCopyAllToken{ZKStringToken("CopyAll")};
// The bools mix positive and negative wording. False under Enabled reads as off, but false under
// PhysicsDisabled or InteractionDisabled reads as on, so one default does not suit them all.
ZKPropertyKey const kEnabledToken{ZKStringToken("Enabled")};
ZKPropertyKey const kPhysicsDisabledToken{ZKStringToken("PhysicsDisabled")};
ZKPropertyKey const kFavoriteDiscoveredToken{ZKStringToken("FavoriteDiscovered")};
ZKPropertyKey const kInteractionDisabledToken{ZKStringToken("InteractionDisabled")};
ZKPropertyKey const kIsTriggerToken{ZKStringToken("IsTrigger")};
// Attached and AttachedToAnotherAnimal are separate bools; nothing here makes one follow from the
// other.
ZKPropertyKey const kAttachedToken{ZKStringToken("Attached")};
ZKPropertyKey const kAttachedToAnotherAnimalToken{ZKStringToken("AttachedToAnotherAnimal")};
// DefaultBus, AnchorSphere and BlockingShape sound like objects, but their heading makes them
// bools. Do not expect a bus, sphere or shape under them.
ZKPropertyKey const kDefaultBusToken{ZKStringToken("DefaultBus")};
ZKPropertyKey const kIsBabyAnimalToken{ZKStringToken("IsBabyAnimal")};
ZKPropertyKey const kIsFemaleAnimalToken{ZKStringToken("IsFemaleAnimal")};
ZKPropertyKey const kAnchorSphereToken{ZKStringToken("AnchorSphere")};
ZKPropertyKey const kBlockingShapeToken{ZKStringToken("BlockingShape")};
ZKPropertyKey const kTestValueBoolToken{ZKStringToken("TestValueBool")};
ZKPropertyKey const kThresholdTestToken{ZKStringToken("ThresholdTest")};
ZKPropertyKey const kNotEqualTestToken{ZKStringToken("NotEqualTest")};
ZKPropertyKey const kVarValueBoolToken{ZKStringToken("VarValueBool")};
// ApplyValuePerSecond, AddValueToCurrent and ResetValue are separate flags rather than one choice,
// so more than one can be true at once. The code that reads them decides which wins.
ZKPropertyKey const kApplyValuePerSecondToken{ZKStringToken("ApplyValuePerSecond")};
ZKPropertyKey const kAddValueToCurrentToken{ZKStringToken("AddValueToCurrent")};
ZKPropertyKey const kResetValueToken{ZKStringToken("ResetValue")};
ZKPropertyKey const kApplyBuoyancyToken{ZKStringToken("ApplyBuoyancy")};
ZKPropertyKey const kUseTransitionDockingToken{ZKStringToken("UseTransitionDocking")};
ZKPropertyKey const kDelegateHeadlookToHavokToken{ZKStringToken("DelegateHeadlookToHavok")};
ZKPropertyKey const kIsClimberToken{ZKStringToken("IsClimber")};
ZKPropertyKey const kIsSwimmerToken{ZKStringToken("IsSwimmer")};
ZKPropertyKey const kDoMMBlurToken{ZKStringToken("DoMMBlur")};
ZKPropertyKey const kUseTargetedJumpingToken{ZKStringToken("UseTargetedJumping")};
ZKPropertyKey const kExclusiveToken{ZKStringToken("Exclusive")};
ZKPropertyKey const kNoDrawToken{ZKStringToken("NoDraw")};
ZKPropertyKey const kCurrentlyMovingToken{ZKStringToken("CurrentlyMoving")};
ZKPropertyKey const kFallingToken{ZKStringToken("Falling")};
ZKPropertyKey const kInWaterToken{ZKStringToken("InWater")};
// Unlocked is a bool; UnlockData is a propertyvector and UnlockRequirement an Identifier.
ZKPropertyKey const kUnlockedToken{ZKStringToken("Unlocked")};
ZKPropertyKey const kIsNewToken{ZKStringToken("IsNew")};
ZKPropertyKey const kIgnoreInitialMinTimeToken{ZKStringToken("IgnoreInitialMinTime")};
// The single flag; StoppableParticleSystems is a propertyvector.
ZKPropertyKey const kStoppableToken{ZKStringToken("Stoppable")};
ZKPropertyKey const kForceClearToken{ZKStringToken("ForceClear")};
ZKPropertyKey const kFadeLoopToken{ZKStringToken("FadeLoop")};
ZKPropertyKey const kFadeBiDirectionalToken{ZKStringToken("FadeBiDirectional")};
ZKPropertyKey const kOWQSparkleUseRandomPatternToken{ZKStringToken("OWQSparkleUseRandomPattern")};
ZKPropertyKey const kAnimalFlagToken{ZKStringToken("AnimalFlag")};
ZKPropertyKey const kBuildItemsRememberedToken{ZKStringToken("BuildItemsRemembered")};
ZKPropertyKey const kSettingHasBeenRunToken{ZKStringToken("SettingHasBeenRun")};
ZKPropertyKey const kIncludeMyInteractionToken{ZKStringToken("IncludeMyInteraction")};
// A bool property by its heading, not a lock. No synchronisation object is created here.
ZKPropertyKey const kStateMutexToken{ZKStringToken("StateMutex")};
ZKPropertyKey const kSelfDestructToken{ZKStringToken("SelfDestruct")};
ZKPropertyKey const kDestroyParentToken{ZKStringToken("DestroyParent")};
ZKPropertyKey const kAssociateWithParentToken{ZKStringToken("AssociateWithParent")};
ZKPropertyKey const kUsesToyToken{ZKStringToken("UsesToy")};
// The definition is wrapped inside the braces and not inside the quotes, so the literal remains
// one unbroken string. Keep it so when reformatting, as a stray space would make another key.
ZKPropertyKey const kDisqualifyInventoryItemFromThoughtBubbleToken{
    ZKStringToken("DisqualifyInventoryItemFromThoughtBubble")};
ZKPropertyKey const kShownInInventoryToken{ZKStringToken("ShownInInventory")};
ZKPropertyKey const kStageFrontCollisionProxyToken{ZKStringToken("StageFrontCollisionProxy")};
// InMagicMoment and IsInMagicMoment are two keys that differ only by "Is". Setting one does not
// set the other, so use the spelling that the reader of the value uses.
ZKPropertyKey const kInMagicMomentToken{ZKStringToken("InMagicMoment")};
ZKPropertyKey const kIsInMagicMomentToken{ZKStringToken("IsInMagicMoment")};
ZKPropertyKey const kOtherAnimalInMagicMomentToken{ZKStringToken("OtherAnimalInMagicMoment")};
ZKPropertyKey const kInsideRadiusCheckToken{ZKStringToken("InsideRadiusCheck")};
ZKPropertyKey const kUseRandomToken{ZKStringToken("UseRandom")};
ZKPropertyKey const kUseEntityToken{ZKStringToken("UseEntity")};
ZKPropertyKey const kIgnoreScaleToken{ZKStringToken("IgnoreScale")};
ZKPropertyKey const kSingleFrameToken{ZKStringToken("SingleFrame")};
ZKPropertyKey const kAdultsProhibitedFromExhibitToken{ZKStringToken("AdultsProhibitedFromExhibit")};
ZKPropertyKey const kAllowElevatedCameraToken{ZKStringToken("AllowElevatedCamera")};

// stringtoken
ZKPropertyKey const kRigidBodyNameToken{ZKStringToken("RigidBodyName")};
// Two tokens are in play in this group. The literal here is the token that names the property,
// while the stringtoken stored under the key is the value.
ZKPropertyKey const kCameraViewNameToken{ZKStringToken("CameraViewName")};
// Camera keys differ in type: CameraViewName, CameraId and CameraType are stringtokens, CameraName
// and GameCameraID are strings, and DefaultCamera is a propertymap. Note also Id here against ID
// in GameCameraID.
ZKPropertyKey const kCameraIdToken{ZKStringToken("CameraId")};
// Description and DescriptionLocID are stringtokens, DescriptionName is a unicodestring and
// DescriptionResource is a Resource.
ZKPropertyKey const kDescriptionToken{ZKStringToken("Description")};
ZKPropertyKey const kPlayerProxyPointNameToken{ZKStringToken("PlayerProxyPointName")};
ZKPropertyKey const kAnimalFamilyToken{ZKStringToken("AnimalFamily")};
// Starts a run of keys that share the AnimalFamily prefix and the LocID ending, so only the middle
// tells them apart. Following the same pattern keeps a new one easy to find.
ZKPropertyKey const kAnimalFamilyDisplayNameLocIDToken{ZKStringToken("AnimalFamilyDisplayNameLocID")};
ZKPropertyKey const kAnimalFamilyPluralDisplayNameLocIDToken{
    ZKStringToken("AnimalFamilyPluralDisplayNameLocID")};
ZKPropertyKey const kAnimalFamilyGalleryBannerLocIDToken{ZKStringToken("AnimalFamilyGalleryBannerLocID")};
ZKPropertyKey const kAnimalFamilyGroupNameLocIDToken{ZKStringToken("AnimalFamilyGroupNameLocID")};
ZKPropertyKey const kAnimalFamilyUnlockMeLocIDToken{ZKStringToken("AnimalFamilyUnlockMeLocID")};
ZKPropertyKey const kAnimalFamilyRewardTextLocIDToken{ZKStringToken("AnimalFamilyRewardTextLocID")};
ZKPropertyKey const kAnimalFamilyNewAnimalHintLocIDToken{ZKStringToken("AnimalFamilyNewAnimalHintLocID")};
ZKPropertyKey const kAnimalFamilyAddToExhibitLocIDToken{ZKStringToken("AnimalFamilyAddToExhibitLocID")};
ZKPropertyKey const kAnimalFamilyBabyGalleryLocIDToken{ZKStringToken("AnimalFamilyBabyGalleryLocID")};
ZKPropertyKey const kAnimalFamilyAwardsTitleLocIDToken{ZKStringToken("AnimalFamilyAwardsTitleLocID")};
ZKPropertyKey const kAnimalFamilyImportTitleLocIDToken{ZKStringToken("AnimalFamilyImportTitleLocID")};
ZKPropertyKey const kAttachmentNameToken{ZKStringToken("AttachmentName")};
// The String ending marks the stringtoken form. VariableToTest, without it, is under PropertyKey.
ZKPropertyKey const kVariableToTestStringToken{ZKStringToken("VariableToTestString")};
ZKPropertyKey const kTestValueStringToken{ZKStringToken("TestValueString")};
ZKPropertyKey const kReactionToSendToken{ZKStringToken("ReactionToSend")};
// Here the two forms differ by abbreviation and not by a String ending: VariableToSet is the
// stringtoken and VarToSet is under PropertyKey. They are easy to swap by mistake.
ZKPropertyKey const kVariableToSetToken{ZKStringToken("VariableToSet")};
ZKPropertyKey const kVarValueStringToken{ZKStringToken("VarValueString")};
ZKPropertyKey const kEventToSendToken{ZKStringToken("EventToSend")};
ZKPropertyKey const kClimberBaseBoneNameToken{ZKStringToken("ClimberBaseBoneName")};
ZKPropertyKey const kClimberHeadBoneNameToken{ZKStringToken("ClimberHeadBoneName")};
// EntityByName, EntityName and ParentEntityName hold stringtokens, not entities. Entities
// themselves go with the EntityHandle keys and with Entity, under EntityPointer.
ZKPropertyKey const kEntityByNameToken{ZKStringToken("EntityByName")};
ZKPropertyKey const kDestinationStringToken{ZKStringToken("DestinationString")};
ZKPropertyKey const kControllerNameToken{ZKStringToken("ControllerName")};
ZKPropertyKey const kStoryStateActionToken{ZKStringToken("StoryStateAction")};
// StoryID and NextStoryID are stringtokens, but StoryStateID is an UnsignedInt.
ZKPropertyKey const kStoryIDToken{ZKStringToken("StoryID")};
ZKPropertyKey const kNextStoryIDToken{ZKStringToken("NextStoryID")};
ZKPropertyKey const kInitialBehaviorToken{ZKStringToken("InitialBehavior")};
ZKPropertyKey const kOperatorTargetToken{ZKStringToken("OperatorTarget")};
ZKPropertyKey const kTitleLocIDToken{ZKStringToken("TitleLocID")};
ZKPropertyKey const kDescriptionLocIDToken{ZKStringToken("DescriptionLocID")};
ZKPropertyKey const kSelectionTypeToken{ZKStringToken("SelectionType")};
ZKPropertyKey const kVariableNameToken{ZKStringToken("VariableName")};
ZKPropertyKey const kPredicateTypeToken{ZKStringToken("PredicateType")};
ZKPropertyKey const kArchetypeIDToken{ZKStringToken("ArchetypeID")};
ZKPropertyKey const kParentEntityNameToken{ZKStringToken("ParentEntityName")};
ZKPropertyKey const kBoneForHeadPositionToken{ZKStringToken("BoneForHeadPosition")};
ZKPropertyKey const kEntityNameToken{ZKStringToken("EntityName")};
ZKPropertyKey const kCameraTypeToken{ZKStringToken("CameraType")};
ZKPropertyKey const kMouseoverCursorNameToken{ZKStringToken("MouseoverCursorName")};
ZKPropertyKey const kOutStateIDToken{ZKStringToken("OutStateID")};
ZKPropertyKey const kStartStateIDToken{ZKStringToken("StartStateID")};
ZKPropertyKey const kDialogTypeToken{ZKStringToken("DialogType")};
ZKPropertyKey const ktriggerMessageToken{ZKStringToken("triggerMessage")};
ZKPropertyKey const kPlayerInventoryItemDescriptionToken{ZKStringToken("PlayerInventoryItemDescription")};
ZKPropertyKey const kInvestigateToyPerformanceReactionToken{
    ZKStringToken("InvestigateToyPerformanceReaction")};

// PropertyKey
ZKPropertyKey const kOperatorKeyToken{ZKStringToken("OperatorKey")};
// What is stored under the keys of this group is itself a property key, so using one takes two
// steps. If FirstPropertyKey holds the key for "Speed", the first lookup yields that key, and only
// a second one, made with it, reaches the float.
ZKPropertyKey const kFirstPropertyKeyToken{ZKStringToken("FirstPropertyKey")};
ZKPropertyKey const kSecondPropertyKeyToken{ZKStringToken("SecondPropertyKey")};
ZKPropertyKey const kVariableToTestToken{ZKStringToken("VariableToTest")};
ZKPropertyKey const kTestValueToken{ZKStringToken("TestValue")};
// Under PropertyKey despite the Name ending, so it holds a key and not text.
ZKPropertyKey const kTestValueNameToken{ZKStringToken("TestValueName")};
ZKPropertyKey const kVarToSetToken{ZKStringToken("VarToSet")};
ZKPropertyKey const kVarValueToken{ZKStringToken("VarValue")};
ZKPropertyKey const kVarValueUpToken{ZKStringToken("VarValueUp")};
ZKPropertyKey const kVarValueDownToken{ZKStringToken("VarValueDown")};
ZKPropertyKey const kMinVarValueToken{ZKStringToken("MinVarValue")};
ZKPropertyKey const kMaxVarValueToken{ZKStringToken("MaxVarValue")};
// Right is defined before left, so do not take the order here for the order of the operands. Only
// the name tells the sides apart.
ZKPropertyKey const kRightHandSideKeyToken{ZKStringToken("RightHandSideKey")};
ZKPropertyKey const kLeftHandSideKeyToken{ZKStringToken("LeftHandSideKey")};
ZKPropertyKey const kListKeyToken{ZKStringToken("ListKey")};
ZKPropertyKey const kIncrementKeyToken{ZKStringToken("IncrementKey")};
ZKPropertyKey const kSourceKeyToken{ZKStringToken("SourceKey")};
ZKPropertyKey const kKeyToSetToken{ZKStringToken("KeyToSet")};
ZKPropertyKey const kDividendKeyToken{ZKStringToken("DividendKey")};
ZKPropertyKey const kDivisorKeyToken{ZKStringToken("DivisorKey")};
ZKPropertyKey const kCoefficientKeyToken{ZKStringToken("CoefficientKey")};
ZKPropertyKey const kMultiplicandKeyToken{ZKStringToken("MultiplicandKey")};
ZKPropertyKey const kProgressThresholdKeyToken{ZKStringToken("ProgressThresholdKey")};
ZKPropertyKey const kPropertyToUpdateToken{ZKStringToken("PropertyToUpdate")};
// A bound given through a key: the value stored here is the key of the property to look at, not
// the limit itself.
ZKPropertyKey const kMinimumValueToken{ZKStringToken("MinimumValue")};
ZKPropertyKey const kMaximumValueToken{ZKStringToken("MaximumValue")};
ZKPropertyKey const kInterpolantToken{ZKStringToken("Interpolant")};
ZKPropertyKey const kScaleValueToken{ZKStringToken("ScaleValue")};
ZKPropertyKey const kSourceValueToken{ZKStringToken("SourceValue")};
ZKPropertyKey const kMinThresholdValueToken{ZKStringToken("MinThresholdValue")};
ZKPropertyKey const kMaxThresholdValueToken{ZKStringToken("MaxThresholdValue")};
ZKPropertyKey const kDefaultValuePropertyToken{ZKStringToken("DefaultValueProperty")};
// MinTime, MaxTime, Amplitude, Frequency and Offset read like plain numbers, but they are in the
// PropertyKey group. A float stored directly under them would not fit the heading; the plain float
// WaveAmplitude, for one, is a key of its own.
ZKPropertyKey const kMinTimeToken{ZKStringToken("MinTime")};
ZKPropertyKey const kMaxTimeToken{ZKStringToken("MaxTime")};
ZKPropertyKey const kAmplitudeToken{ZKStringToken("Amplitude")};
ZKPropertyKey const kFrequencyToken{ZKStringToken("Frequency")};
ZKPropertyKey const kOffsetToken{ZKStringToken("Offset")};
// The text "PropertyKey" is here the name of a property. It is not the class ZKPropertyKey, nor
// the heading of this group.
ZKPropertyKey const kPropertyKeyToken{ZKStringToken("PropertyKey")};
ZKPropertyKey const kSettingCategoryToken{ZKStringToken("SettingCategory")};
ZKPropertyKey const kSettingBehaviorKeyToken{ZKStringToken("SettingBehaviorKey")};
// EnterActionReference and ConditionReference hold keys, while EnterAction and Condition, in the
// propertymap group, hold the maps directly.
ZKPropertyKey const kEnterActionReferenceToken{ZKStringToken("EnterActionReference")};
ZKPropertyKey const kConditionReferenceToken{ZKStringToken("ConditionReference")};
ZKPropertyKey const kActiveStateReferenceToken{ZKStringToken("ActiveStateReference")};
// The partner TaskVariableValue is in the int group, so this pair is a key and a number rather
// than two keys.
ZKPropertyKey const kTaskVariableKeyToken{ZKStringToken("TaskVariableKey")};
ZKPropertyKey const kTokenAwardKeyToken{ZKStringToken("TokenAwardKey")};
ZKPropertyKey const kTokenCostKeyToken{ZKStringToken("TokenCostKey")};
// Differs from SourceKey above only in the case of the first letter, as do the C++ names
// ksourceKeyToken and kSourceKeyToken. Both names compile wherever either does, so a slip in the
// case goes unnoticed. This one and destKey share the small first letter.
ZKPropertyKey const ksourceKeyToken{ZKStringToken("sourceKey")};
ZKPropertyKey const kdestKeyToken{ZKStringToken("destKey")};

// int
ZKPropertyKey const kcleanAmountWhileInWaterToken{ZKStringToken("cleanAmountWhileInWater")};
ZKPropertyKey const kTerrainTypeToken{ZKStringToken("TerrainType")};
ZKPropertyKey const kResetLastValueTimeToken{ZKStringToken("ResetLastValueTime")};
ZKPropertyKey const kVarValueIntToken{ZKStringToken("VarValueInt")};
// TerrainBias is an int and TerrainBiasAmount a float.
ZKPropertyKey const kTerrainBiasToken{ZKStringToken("TerrainBias")};
ZKPropertyKey const kAnimalSizeToken{ZKStringToken("AnimalSize")};
ZKPropertyKey const kMinAnimalSizeToken{ZKStringToken("MinAnimalSize")};
// An int, unlike PersonalityTrust, PersonalityNeeds and PersonalityAudio, which are unsigned.
// Mixing the two in a comparison turns a negative int into a large unsigned number.
ZKPropertyKey const kPersonalityPriorityNeedToken{ZKStringToken("PersonalityPriorityNeed")};
ZKPropertyKey const kSubModeToken{ZKStringToken("SubMode")};
ZKPropertyKey const kThresholdSamplesToConfirmToken{ZKStringToken("ThresholdSamplesToConfirm")};
ZKPropertyKey const kThresholdSamplesToResetToken{ZKStringToken("ThresholdSamplesToReset")};
ZKPropertyKey const kMinChainLengthToken{ZKStringToken("MinChainLength")};
ZKPropertyKey const kMinSwipePointerDeltaToken{ZKStringToken("MinSwipePointerDelta")};
// The three medal scores are independent ints, and nothing here makes bronze lower than silver or
// silver lower than gold. ChallengePoints is a float, so turning it into an int score drops the
// fraction: 12.7 becomes 12.
ZKPropertyKey const kChallengeBronzeScoreToken{ZKStringToken("ChallengeBronzeScore")};
ZKPropertyKey const kChallengeSilverScoreToken{ZKStringToken("ChallengeSilverScore")};
ZKPropertyKey const kChallengeGoldScoreToken{ZKStringToken("ChallengeGoldScore")};
// As an int it can hold 90 but not 90.5.
ZKPropertyKey const kChallengeSecondsToken{ZKStringToken("ChallengeSeconds")};
ZKPropertyKey const kTimerIncrementToken{ZKStringToken("TimerIncrement")};
ZKPropertyKey const kCurrentMedalToken{ZKStringToken("CurrentMedal")};
ZKPropertyKey const kNewChildrenCountToken{ZKStringToken("NewChildrenCount")};
// The choice between the Int and Float sets can change a result. In C++ 7 divided by 2 is 3 with
// ints and 3.5 with floats, and an int divisor of zero is undefined behaviour.
ZKPropertyKey const kIntDividendToken{ZKStringToken("IntDividend")};
ZKPropertyKey const kIntDivisorToken{ZKStringToken("IntDivisor")};
ZKPropertyKey const kIntCoefficientToken{ZKStringToken("IntCoefficient")};
ZKPropertyKey const kIntMultiplicandToken{ZKStringToken("IntMultiplicand")};
ZKPropertyKey const kDelayToken{ZKStringToken("Delay")};
ZKPropertyKey const kFadeBlendModeToken{ZKStringToken("FadeBlendMode")};
ZKPropertyKey const kTaskVariableValueToken{ZKStringToken("TaskVariableValue")};
// PercentChance is an int while ChanceToHit is a float. No scale is recorded for either, so check
// what each reader expects before copying a number across.
ZKPropertyKey const kPercentChanceToken{ZKStringToken("PercentChance")};
ZKPropertyKey const kHeartsForCuredMinorSymptomToken{ZKStringToken("HeartsForCuredMinorSymptom")};
ZKPropertyKey const kPlayerInventoryTotalInstanceCapToken{ZKStringToken("PlayerInventoryTotalInstanceCap")};
ZKPropertyKey const kPlayerInventoryDefaultInstanceCapToken{
    ZKStringToken("PlayerInventoryDefaultInstanceCap")};

// propertymap
ZKPropertyKey const kRotationConfigToken{ZKStringToken("RotationConfig")};
// The values of this group are property maps, which are themselves looked up by key. A key names
// an entry within one map and not a path, so the same key at an outer and an inner level means two
// entries.
ZKPropertyKey const kScaleConfigToken{ZKStringToken("ScaleConfig")};
ZKPropertyKey const kPredicateToken{ZKStringToken("Predicate")};
ZKPropertyKey const kTouchVariablesToken{ZKStringToken("TouchVariables")};
ZKPropertyKey const kDefaultCameraToken{ZKStringToken("DefaultCamera")};
ZKPropertyKey const kEscapePointsListToken{ZKStringToken("EscapePointsList")};
ZKPropertyKey const kRankDataToken{ZKStringToken("RankData")};
ZKPropertyKey const kStarsDataToken{ZKStringToken("StarsData")};
ZKPropertyKey const kGameStoriesRunAtStartupToken{ZKStringToken("GameStoriesRunAtStartup")};
ZKPropertyKey const kActionDescriptionToken{ZKStringToken("ActionDescription")};
ZKPropertyKey const kPropMapToken{ZKStringToken("PropMap")};
ZKPropertyKey const kPackfileListGroupsToken{ZKStringToken("PackfileListGroups")};
ZKPropertyKey const kInteractionAdditionalPropertiesToken{ZKStringToken("InteractionAdditionalProperties")};
ZKPropertyKey const kObjectParametersToken{ZKStringToken("ObjectParameters")};
ZKPropertyKey const kButtonHoldToken{ZKStringToken("ButtonHold")};
ZKPropertyKey const kButtonClickToken{ZKStringToken("ButtonClick")};
ZKPropertyKey const kChallengeProgressElementToken{ZKStringToken("ChallengeProgressElement")};
// Total sounds like a count, but the value is a propertymap, just as for ChallengeProgressElement.
ZKPropertyKey const kChallengeProgressTotalToken{ZKStringToken("ChallengeProgressTotal")};
ZKPropertyKey const kOperatorComponentToken{ZKStringToken("OperatorComponent")};
ZKPropertyKey const kGameStateTrackingDataToken{ZKStringToken("GameStateTrackingData")};
ZKPropertyKey const kMessageDescriptionToken{ZKStringToken("MessageDescription")};
ZKPropertyKey const kMeshModificationParamsToken{ZKStringToken("MeshModificationParams")};
ZKPropertyKey const kEntityVariablesToken{ZKStringToken("EntityVariables")};
ZKPropertyKey const kSettingBehaviorMapToken{ZKStringToken("SettingBehaviorMap")};
// EnterAction has a Reference partner in the PropertyKey group; UpdateAction and ExitAction have
// none there.
ZKPropertyKey const kEnterActionToken{ZKStringToken("EnterAction")};
ZKPropertyKey const kUpdateActionToken{ZKStringToken("UpdateAction")};
ZKPropertyKey const kExitActionToken{ZKStringToken("ExitAction")};
ZKPropertyKey const kConditionToken{ZKStringToken("Condition")};
ZKPropertyKey const kExtraDataToken{ZKStringToken("ExtraData")};
ZKPropertyKey const kSettingOverridesToken{ZKStringToken("SettingOverrides")};

// UnsignedInt
ZKPropertyKey const kMaxDropsToken{ZKStringToken("MaxDrops")};
// The GUID keys hold unsigned numbers. CollidedGUID and CollidedEntity are separate keys, the
// latter an EntityHandle, so code that fills one has not filled the other.
ZKPropertyKey const kClosestEntityGUIDToken{ZKStringToken("ClosestEntityGUID")};
ZKPropertyKey const kParentGUIDToken{ZKStringToken("ParentGUID")};
ZKPropertyKey const kMinimumBlockingMSToken{ZKStringToken("MinimumBlockingMS")};
ZKPropertyKey const kCollidedGUIDToken{ZKStringToken("CollidedGUID")};
// Unsigned values cannot go below zero: taking 1 from a total of 0 wraps round to the largest
// value. Compare before subtracting.
ZKPropertyKey const kHeartsTotalToken{ZKStringToken("HeartsTotal")};
ZKPropertyKey const kRankIndexToken{ZKStringToken("RankIndex")};
ZKPropertyKey const kStoryStateIDToken{ZKStringToken("StoryStateID")};
ZKPropertyKey const kNumStarsToken{ZKStringToken("NumStars")};
ZKPropertyKey const kEntityInHandGUIDToken{ZKStringToken("EntityInHandGUID")};
ZKPropertyKey const kVariationToken{ZKStringToken("Variation")};
ZKPropertyKey const kTotalQuantityToken{ZKStringToken("TotalQuantity")};
// With a 32-bit unsigned int, milliseconds reach 4,294,967,295, about 49.7 days, before they wrap
// to 0.
ZKPropertyKey const kTimeInMsToken{ZKStringToken("TimeInMs")};
ZKPropertyKey const kPersonalityTrustToken{ZKStringToken("PersonalityTrust")};
ZKPropertyKey const kPersonalityNeedsToken{ZKStringToken("PersonalityNeeds")};
ZKPropertyKey const kPersonalityAudioToken{ZKStringToken("PersonalityAudio")};
ZKPropertyKey const kStarsTotalToken{ZKStringToken("StarsTotal")};
ZKPropertyKey const kHeartDeltaForTokenAwardToken{ZKStringToken("HeartDeltaForTokenAward")};
ZKPropertyKey const kTokensAwardedOnHeartDeltaToken{ZKStringToken("TokensAwardedOnHeartDelta")};
ZKPropertyKey const kMaxSymptomsToken{ZKStringToken("MaxSymptoms")};

// Identifier
ZKPropertyKey const kSettingIDToken{ZKStringToken("SettingID")};
ZKPropertyKey const kFavoriteObjectToken{ZKStringToken("FavoriteObject")};
ZKPropertyKey const kInteractionModeToken{ZKStringToken("InteractionMode")};
ZKPropertyKey const kIdentifierToken{ZKStringToken("Identifier")};
// An Identifier, and spelled with a small i. EntityInteractionType is the key listed under the
// eInteractionType enum.
ZKPropertyKey const kinteractionTypeToken{ZKStringToken("interactionType")};
ZKPropertyKey const kEntityGroupIDToken{ZKStringToken("EntityGroupID")};
ZKPropertyKey const kCategoryTagToken{ZKStringToken("CategoryTag")};
ZKPropertyKey const kTaskIDToken{ZKStringToken("TaskID")};
ZKPropertyKey const kUnlockableIDToken{ZKStringToken("UnlockableID")};
ZKPropertyKey const kUnlockRequirementToken{ZKStringToken("UnlockRequirement")};
// Three keys point to a parent in different ways: ParentID is an Identifier, ParentGUID an
// UnsignedInt and ParentEntityName a stringtoken.
ZKPropertyKey const kParentIDToken{ZKStringToken("ParentID")};
ZKPropertyKey const kOperatorIDToken{ZKStringToken("OperatorID")};
ZKPropertyKey const kStateIDToken{ZKStringToken("StateID")};
ZKPropertyKey const kBehaviorIDToken{ZKStringToken("BehaviorID")};
ZKPropertyKey const kToolIDToken{ZKStringToken("ToolID")};
ZKPropertyKey const kFamilyGroomingToolIDToken{ZKStringToken("FamilyGroomingToolID")};

// NotSerialized
ZKPropertyKey const kInteractingEntityToken{ZKStringToken("InteractingEntity")};
// The heading marks this group as not serialised. Code that restores a saved property set must not
// count on finding these entries, and has to fill them in again at run time.
ZKPropertyKey const kBehaviorComponentToken{ZKStringToken("BehaviorComponent")};
ZKPropertyKey const kHeadlookInfoToken{ZKStringToken("HeadlookInfo")};
ZKPropertyKey const kMovementInfoToken{ZKStringToken("MovementInfo")};
ZKPropertyKey const kTouchReactionInfoToken{ZKStringToken("TouchReactionInfo")};
ZKPropertyKey const kPerceptionInfoContainerToken{ZKStringToken("PerceptionInfoContainer")};
ZKPropertyKey const kVariableTableToken{ZKStringToken("VariableTable")};
// A key is made from a name alone and holds no link to the object stored under it. It neither
// keeps that object alive nor tells whether it still exists.
ZKPropertyKey const kCollisionGroupPtrToken{ZKStringToken("CollisionGroupPtr")};
ZKPropertyKey const kPhysicsComponentToken{ZKStringToken("PhysicsComponent")};
ZKPropertyKey const kModelComponentToken{ZKStringToken("ModelComponent")};
ZKPropertyKey const kTopologyComponentToken{ZKStringToken("TopologyComponent")};
ZKPropertyKey const kAttachmentComponentToken{ZKStringToken("AttachmentComponent")};
ZKPropertyKey const kAnimationComponentToken{ZKStringToken("AnimationComponent")};
// Listed as not serialised, and so not a propertymap like the keys of that group, in spite of the
// name.
ZKPropertyKey const kGUIDMapToken{ZKStringToken("GUIDMap")};

// unicodestring
ZKPropertyKey const kMorphDataToken{ZKStringToken("MorphData")};
// There are four text headings: unicodestring, string, stringtoken and unicodestringtoken. Go by
// the heading, since the key's name rarely tells which one applies.
ZKPropertyKey const kDescriptionNameToken{ZKStringToken("DescriptionName")};
ZKPropertyKey const kParentFolderToken{ZKStringToken("ParentFolder")};
// Holds text, unlike the keys of the Resource group below.
ZKPropertyKey const kResourceNameToken{ZKStringToken("ResourceName")};
ZKPropertyKey const kAssetFolderToken{ZKStringToken("AssetFolder")};
ZKPropertyKey const kAnimationPrefixToken{ZKStringToken("AnimationPrefix")};
ZKPropertyKey const kBehavioralFileNameToken{ZKStringToken("BehavioralFileName")};
ZKPropertyKey const kGameStoryDirectoryToken{ZKStringToken("GameStoryDirectory")};
ZKPropertyKey const kDisplayNameToken{ZKStringToken("DisplayName")};
// From and To are such common words that a search needs the quotes or the Token ending to be of
// use.
ZKPropertyKey const kFromToken{ZKStringToken("From")};
ZKPropertyKey const kToToken{ZKStringToken("To")};
ZKPropertyKey const kAssociatedEntityTypeToken{ZKStringToken("AssociatedEntityType")};

// Resource
ZKPropertyKey const kModelNameToken{ZKStringToken("ModelName")};
// In this group the Name ending of ModelName, CursorPSysName, CollisionPSysName and
// OWQSparklePSysName does not mean text: the values are Resources.
ZKPropertyKey const kMaterialOverrideToken{ZKStringToken("MaterialOverride")};
ZKPropertyKey const kCursorPSysNameToken{ZKStringToken("CursorPSysName")};
ZKPropertyKey const kCollisionPSysNameToken{ZKStringToken("CollisionPSysName")};
ZKPropertyKey const kTaskStateMachineToken{ZKStringToken("TaskStateMachine")};
ZKPropertyKey const kTaskGameStateOperatorsToken{ZKStringToken("TaskGameStateOperators")};
ZKPropertyKey const kOWQSparklePSysNameToken{ZKStringToken("OWQSparklePSysName")};
ZKPropertyKey const kBuildItemResourceToken{ZKStringToken("BuildItemResource")};
ZKPropertyKey const kDescriptionResourceToken{ZKStringToken("DescriptionResource")};
ZKPropertyKey const khighlightMaterialToken{ZKStringToken("highlightMaterial")};
ZKPropertyKey const kInventoryResourceToken{ZKStringToken("InventoryResource")};

// vector3
ZKPropertyKey const kPositionToken{ZKStringToken("Position")};
ZKPropertyKey const kLookAtVectorToken{ZKStringToken("LookAtVector")};
ZKPropertyKey const kHeadBoneOffsetToken{ZKStringToken("HeadBoneOffset")};
// SwipeVector and SwipeDirection are vector3 values and SwipeMagnitude is a float. They are
// separate entries, so changing one leaves the others as they were.
ZKPropertyKey const kSwipeVectorToken{ZKStringToken("SwipeVector")};
ZKPropertyKey const kSwipeDirectionToken{ZKStringToken("SwipeDirection")};
// Its companions are elsewhere: MeshModificationAmount is a float and MeshModificationParams a
// propertymap.
ZKPropertyKey const kMeshModificationDirectionToken{ZKStringToken("MeshModificationDirection")};
ZKPropertyKey const kVelocityToken{ZKStringToken("Velocity")};
ZKPropertyKey const kAxisToken{ZKStringToken("Axis")};
ZKPropertyKey const kImpulseToken{ZKStringToken("Impulse")};

// string
ZKPropertyKey const kDebugToken{ZKStringToken("Debug")};
ZKPropertyKey const kLookAtBoneNameToken{ZKStringToken("LookAtBoneName")};
ZKPropertyKey const kIconNameToken{ZKStringToken("IconName")};
ZKPropertyKey const kCameraNameToken{ZKStringToken("CameraName")};
ZKPropertyKey const kGameCameraIDToken{ZKStringToken("GameCameraID")};
// The icon and template are strings, but PlayerInventoryItemDescription is a stringtoken.
ZKPropertyKey const kPlayerInventoryItemIconToken{ZKStringToken("PlayerInventoryItemIcon")};
ZKPropertyKey const kPlayerInventoryItemTemplateToken{ZKStringToken("PlayerInventoryItemTemplate")};

// EntityHandle
ZKPropertyKey const kOtherEntityToken{ZKStringToken("OtherEntity")};
// Two ways of naming a pair are in use, Our with Other and First with Second. They make four keys,
// so a reader that asks for FirstEntity will not find what was stored under OurEntity.
ZKPropertyKey const kOurEntityToken{ZKStringToken("OurEntity")};
ZKPropertyKey const kFirstEntityToken{ZKStringToken("FirstEntity")};
ZKPropertyKey const kSecondEntityToken{ZKStringToken("SecondEntity")};
ZKPropertyKey const kCollidedEntityToken{ZKStringToken("CollidedEntity")};
ZKPropertyKey const kInitiatorToken{ZKStringToken("Initiator")};

// PropertyMapOperator
ZKPropertyKey const kOperatorToken{ZKStringToken("Operator")};
ZKPropertyKey const kCollisionResponsesToken{ZKStringToken("CollisionResponses")};
// Plurals do not separate the operator groups. ActiveOperators, InactiveOperators and
// ReadyOperators are under PropertyMapOperator, while PropertyMapOperators is under
// PropertyMapOperatorList.
ZKPropertyKey const kActiveOperatorsToken{ZKStringToken("ActiveOperators")};
ZKPropertyKey const kInactiveOperatorsToken{ZKStringToken("InactiveOperators")};
ZKPropertyKey const kReadyOperatorsToken{ZKStringToken("ReadyOperators")};
ZKPropertyKey const kresponseListToken{ZKStringToken("responseList")};

// ePerceptionInfoType
ZKPropertyKey const kPerceptionInfoTypeToken{ZKStringToken("PerceptionInfoType")};
ZKPropertyKey const kPerceptionInfoTestTypeToken{ZKStringToken("PerceptionInfoTestType")};
ZKPropertyKey const kPerceptionInfoSlotToSetToken{ZKStringToken("PerceptionInfoSlotToSet")};
ZKPropertyKey const kPerceptionInfoSetToToken{ZKStringToken("PerceptionInfoSetTo")};
// Grouped under ePerceptionInfoType although its name speaks of an entity type.
// AssociatedEntityType is a unicodestring, so the two cannot be compared directly.
ZKPropertyKey const kSecondEntityTypeToken{ZKStringToken("SecondEntityType")};

// PropCopier
ZKPropertyKey const kPropCopierToken{ZKStringToken("PropCopier")};
ZKPropertyKey const kOurPropCopierToken{ZKStringToken("OurPropCopier")};
// The partner of Our is Their for these keys, but Other for the entity keys.
ZKPropertyKey const kTheirPropCopierToken{ZKStringToken("TheirPropCopier")};

// MessageTypeID
ZKPropertyKey const kResetMessageTypeToken{ZKStringToken("ResetMessageType")};
ZKPropertyKey const kSubscriptionSettingMessageToken{ZKStringToken("SubscriptionSettingMessage")};
// The literal ends in Id, while the group's type is written MessageTypeID. Copy the spelling from
// the literal.
ZKPropertyKey const kMessageTypeIdToken{ZKStringToken("MessageTypeId")};

// PropertyMapOperatorList
ZKPropertyKey const kPropertyMapOperatorsToken{ZKStringToken("PropertyMapOperators")};
// Deactivate and Activate read like flags, but their heading makes them operator lists and not
// bools.
ZKPropertyKey const kDeactivateToken{ZKStringToken("Deactivate")};
ZKPropertyKey const kActivateToken{ZKStringToken("Activate")};

// unicodestringtoken
ZKPropertyKey const kPackfileToken{ZKStringToken("Packfile")};
// Setting is a unicodestringtoken, SettingID an Identifier and SettingCategory a property key; the
// shared word does not make them interchangeable.
ZKPropertyKey const kSettingToken{ZKStringToken("Setting")};
ZKPropertyKey const kLoadedSettingFileToken{ZKStringToken("LoadedSettingFile")};

// Texture
ZKPropertyKey const kDirtyTextureToken{ZKStringToken("DirtyTexture")};
// Fully and Completely make two separate keys, and the words do not tell which is the stronger.
// Look at how each is used before choosing.
ZKPropertyKey const kFullyDirtyTextureToken{ZKStringToken("FullyDirtyTexture")};
ZKPropertyKey const kCompletelyDirtyTextureToken{ZKStringToken("CompletelyDirtyTexture")};

// eHighLevelBehaviorsEnum
ZKPropertyKey const kLastHighLevelBehaviorToken{ZKStringToken("LastHighLevelBehavior")};
// ZKHighLevelBehaviors registers its names with the leading e, so that enum's text for sleep is
// "eSleep" and not "Sleep".
ZKPropertyKey const kCurrentHighLevelBehaviorToken{ZKStringToken("CurrentHighLevelBehavior")};
ZKPropertyKey const kHighLevelBehaviorToTestToken{ZKStringToken("HighLevelBehaviorToTest")};

// eDataSource
ZKPropertyKey const kDataSourceToken{ZKStringToken("DataSource")};
// In ZKDataSourceType zero is kDataSourceTypeGlobal and "none" is -1, so a zeroed value is a real
// source. SecondDataSource is a separate entry and has to be set by itself.
ZKPropertyKey const kSecondDataSourceToken{ZKStringToken("SecondDataSource")};
ZKPropertyKey const kCurrentAnimalDataSourceToken{ZKStringToken("CurrentAnimalDataSource")};

// IntList
ZKPropertyKey const kPlayerIDListToken{ZKStringToken("PlayerIDList")};
// By its heading a flat list of ints. Row length and order are not recorded with the key, so
// whoever writes the list and whoever reads it must agree on them.
ZKPropertyKey const kCollisionMatrixToken{ZKStringToken("CollisionMatrix")};

// ZKUTransform
ZKPropertyKey const kRenderTransformToken{ZKStringToken("RenderTransform")};
ZKPropertyKey const kClickTransformToken{ZKStringToken("ClickTransform")};

// Message
ZKPropertyKey const kMessageToken{ZKStringToken("Message")};
// Message and msg are both under the Message heading, yet they are two keys; a message stored
// under one is not found under the other.
ZKPropertyKey const kmsgToken{ZKStringToken("msg")};

// eNeedType
ZKPropertyKey const kTopNeedToken{ZKStringToken("TopNeed")};
// In ZKNeedTypeEnum zero is kNone, so a zeroed need tests for none rather than for kHunger, which
// is 1.
ZKPropertyKey const kNeedToTestToken{ZKStringToken("NeedToTest")};

// InputMode
ZKPropertyKey const kInputModeToken{ZKStringToken("InputMode")};
// Nothing here copies InputMode into this entry. Code that keeps both up to date has to save the
// old mode before it overwrites the current one, or the old mode is lost.
ZKPropertyKey const kPreviousInputModeToken{ZKStringToken("PreviousInputMode")};

// AttentionEventTypeEnum
ZKPropertyKey const kAttentionActionToken{ZKStringToken("AttentionAction")};
// AttentionAction shares this key's enum heading, so it is not an action like those under
// ActionType. From here down each heading covers a single key, and the two names can differ:
// ImpulseType is under eImpulseGeneratorType and Entity under EntityPointer.
ZKPropertyKey const kAttentionEventTypeToken{ZKStringToken("AttentionEventType")};

// eAttachmentType
ZKPropertyKey const kAttachmentTypeToken{ZKStringToken("AttachmentType")};

// eArithmeticTestType
ZKPropertyKey const kArithmeticTestTypeToken{ZKStringToken("ArithmeticTestType")};

// eControllerType
ZKPropertyKey const kControllerTypeToken{ZKStringToken("ControllerType")};

// eControllerFactoryTypes
ZKPropertyKey const kControllerFactoryTypeToken{ZKStringToken("ControllerFactoryType")};

// eMotionType
ZKPropertyKey const kMotionTypeToken{ZKStringToken("MotionType")};

// eCollisionLayer
ZKPropertyKey const kCollisionLayerToken{ZKStringToken("CollisionLayer")};

// Interactable
ZKPropertyKey const kInteractableToken{ZKStringToken("Interactable")};

// eInteractionType
ZKPropertyKey const kEntityInteractionTypeToken{ZKStringToken("EntityInteractionType")};

// eInteractionMessageType
ZKPropertyKey const kEntityInteractionMessageTypeToken{ZKStringToken("EntityInteractionMessageType")};

// EntityPointer
ZKPropertyKey const kEntityToken{ZKStringToken("Entity")};

// ComparisonFactoryType
ZKPropertyKey const kComparisonTypeToken{ZKStringToken("ComparisonType")};

// ActionFactoryType
ZKPropertyKey const kActionTypeToken{ZKStringToken("ActionType")};

// eMovementSpeed
ZKPropertyKey const kMovementSpeedToken{ZKStringToken("MovementSpeed")};

// eEntityFacing
ZKPropertyKey const kEntityFacingToken{ZKStringToken("EntityFacing")};

// ePropertyType
ZKPropertyKey const kPropertyTypeToken{ZKStringToken("PropertyType")};

// eGameStateOperatorType
ZKPropertyKey const kGameStateOperatorTypeToken{ZKStringToken("GameStateOperatorType")};

// eOperatorComponentType
ZKPropertyKey const kOperatorComponentTypeToken{ZKStringToken("OperatorComponentType")};

// eImpulseGeneratorType
ZKPropertyKey const kImpulseTypeToken{ZKStringToken("ImpulseType")};

// SurfaceTypeEnum
ZKPropertyKey const kSurfaceTypeToken{ZKStringToken("SurfaceType")};

// SoundSurfaceTypeEnum
ZKPropertyKey const kSoundSurfaceTypeToken{ZKStringToken("SoundSurfaceType")};

// DirectionEnum
ZKPropertyKey const kDirectionToken{ZKStringToken("Direction")};

// ResourceType
ZKPropertyKey const kResourceTypeToken{ZKStringToken("ResourceType")};
