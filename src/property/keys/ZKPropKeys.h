/*
 * Declares the shared constants by which code names a property, one ZKPropertyKey object for each.
 * Every source file that includes these lines refers to the same objects, and each key used needs
 * exactly one definition in the program. All the keys have the same C++ type, so the compiler
 * can't tell a float key from a bool key; the value type holds only as far as the registration and
 * the code using the key agree. Unless the keys are constant-initialised, code that runs during
 * static initialisation can't count on them being constructed yet. A new key needs its
 * declaration, its definition and its registered type.
 */
#pragma once
#include "property/keys/ZKPropertyKey.h"

// The property keys of the engine library, 541 of them, grouped by their registered type.
// ZKRegisterPropertyTypes gives each its type.

// float
extern ZKPropertyKey const kPctDirtyToken;
// The group a key stands in is a note to the reader; moving the line changes nothing in the
// program. To change a value type, change the registration and the code that reads or writes the
// value, then move the line so that the note stays true.
extern ZKPropertyKey const kPercentDirtRemovedToken;
// `extern` matters on these lines: a const object at namespace scope has internal linkage by
// default, so without it each source file would have its own key in place of the shared one.
extern ZKPropertyKey const kWaveAmplitudeToken;
extern ZKPropertyKey const kSpeedToken;
extern ZKPropertyKey const kAntiGravityAmountToken;
extern ZKPropertyKey const kChanceToHitToken;
extern ZKPropertyKey const kFrictionToken;
extern ZKPropertyKey const kRestitutionToken;
extern ZKPropertyKey const kMassToken;
extern ZKPropertyKey const kInertiaTensorToken;
extern ZKPropertyKey const kAngularDampeningToken;
extern ZKPropertyKey const kTimeSinceLastAnimEdgeToken;
// Distinct from kMinimumBlockingMSToken, which is listed under UnsignedInt. The value types
// differ, so swapping one name for the other also calls for converting the value.
extern ZKPropertyKey const kMinimumBlockingTimeToken;
extern ZKPropertyKey const kMaximumBlockingTimeToken;
// Some keys have a lower-case letter after the k, as here and in ktrustBaselineLowToken or
// kbabyAnimalHeadScaleToken. C++ names are case-sensitive, so they must be spelled exactly so, and
// a case-sensitive search for the capitalised word misses them.
extern ZKPropertyKey const kdistanceYRequiredForFallToken;
extern ZKPropertyKey const kAdultAnimalMinScaleToken;
extern ZKPropertyKey const kAdultAnimalMaxScaleToken;
extern ZKPropertyKey const kBabyAnimalMinScaleToken;
extern ZKPropertyKey const kBabyAnimalMaxScaleToken;
extern ZKPropertyKey const kYawToken;
// The value to test has one key per type: float here, kTestValueBoolToken and
// kTestValueStringToken in their own groups, and kTestValueToken, whose value is itself a property
// key. There is no int form, though the kVarValue family has one.
extern ZKPropertyKey const kTestValueFloatToken;
extern ZKPropertyKey const kVarValueFloatToken;
// The lower and upper bounds come in two forms: these float keys, and kMinVarValueToken and
// kMaxVarValueToken, which hold property keys. Int values have no bound keys of their own.
extern ZKPropertyKey const kMinVarValueFloatToken;
extern ZKPropertyKey const kMaxVarValueFloatToken;
extern ZKPropertyKey const kPanMaxToken;
extern ZKPropertyKey const kTiltMaxToken;
extern ZKPropertyKey const kBoidsRadiusToken;
extern ZKPropertyKey const kBoidsLookAheadToken;
extern ZKPropertyKey const kBoidsSafetyFactorToken;
extern ZKPropertyKey const kTerrainBiasAmountToken;
extern ZKPropertyKey const kSwimRadiusToken;
extern ZKPropertyKey const kStandRadiusToken;
extern ZKPropertyKey const kTrustToken;
extern ZKPropertyKey const kEnergyToken;
extern ZKPropertyKey const kSwipeMagnitudeToken;
extern ZKPropertyKey const kExhibitDistanceScaleToken;
extern ZKPropertyKey const kTrustBaselineToken;
extern ZKPropertyKey const kEnergyBaselineToken;
extern ZKPropertyKey const ktrustBaselineLowToken;
extern ZKPropertyKey const ktrustBaselineMediumToken;
extern ZKPropertyKey const ktrustBaselineHighToken;
extern ZKPropertyKey const kTimeoutToken;
extern ZKPropertyKey const kThresholdSampleMagnitudeToken;
extern ZKPropertyKey const kMinSwipeStrengthToken;
extern ZKPropertyKey const kChallengePointsToken;
extern ZKPropertyKey const kChallengeMultiplierToken;
// Dividend, divisor, coefficient and multiplicand each come in three forms: a float, an int such
// as kIntDividendToken, and a property key such as kDividendKeyToken. The first two hold the
// number, while the third holds the name of another property, so its value can't be used in
// arithmetic directly.
extern ZKPropertyKey const kFloatDividendToken;
extern ZKPropertyKey const kFloatDivisorToken;
extern ZKPropertyKey const kFloatCoefficientToken;
extern ZKPropertyKey const kFloatMultiplicandToken;
// A float, while kDelayToken is an int whose name gives no unit. Check what the readers of
// kDelayToken expect before moving a value between the two.
extern ZKPropertyKey const kDelayInSecondsToken;
extern ZKPropertyKey const kScaleTimeToken;
extern ZKPropertyKey const kNumOscillationsToken;
extern ZKPropertyKey const kBouncyFactorToken;
// Grouping by type splits up keys that share a subject. The other fade keys are kFadeLoopToken and
// kFadeBiDirectionalToken under bool and kFadeBlendModeToken under int, so a change to fading
// should look at those groups as well.
extern ZKPropertyKey const kStartAlphaToken;
extern ZKPropertyKey const kEndAlphaToken;
extern ZKPropertyKey const kFadeTimeToken;
extern ZKPropertyKey const kOWQSparklePSysSpawnRateToken;
extern ZKPropertyKey const kOWQSparklePSysSpeedToken;
// Both this and kOWQSparklePSysSpawnRateToken are floats, so using one for the other passes a
// check of the value type. The related pattern switch is under bool and the particle system name
// under Resource.
extern ZKPropertyKey const kOWQSparklePSysSpawnRatePercentToken;
extern ZKPropertyKey const kMaxTimeModifiedToken;
extern ZKPropertyKey const kMeshModificationAmountToken;
// A single float, whereas kVelocityToken holds a vector3. The two can't stand in for each other.
extern ZKPropertyKey const kVelocitySqrToken;
extern ZKPropertyKey const kActorCollisionScaleFactorToken;
extern ZKPropertyKey const kFallingDistanceThresholdToken;
extern ZKPropertyKey const kImpactToken;
extern ZKPropertyKey const kRadiusToken;
extern ZKPropertyKey const kForceMultiplierToken;
extern ZKPropertyKey const kUpwardPercentageToken;
extern ZKPropertyKey const kMaxForceToken;
extern ZKPropertyKey const kLengthToken;
extern ZKPropertyKey const kWidthToken;
extern ZKPropertyKey const kHeightToken;
extern ZKPropertyKey const kMinChangeToken;
extern ZKPropertyKey const kImpactThresholdToken;
// The speed limits here are plain floats. kMovementSpeedToken is listed under eMovementSpeed, so
// it takes a value of that type and not a number in the range these keys describe.
extern ZKPropertyKey const kMinSpeedToken;
extern ZKPropertyKey const kMaxSpeedToken;
extern ZKPropertyKey const kFastSpeedToken;
extern ZKPropertyKey const kMaxDistanceToken;
extern ZKPropertyKey const kMinDistanceToken;
extern ZKPropertyKey const kbabyAnimalHeadScaleToken;
extern ZKPropertyKey const kbabyAnimalEarScaleToken;
extern ZKPropertyKey const kWobbleAmountToken;
extern ZKPropertyKey const kMinimumSymptomSpawnTimeToken;
extern ZKPropertyKey const kMaximumSymptomSpawnTimeToken;

// propertyvector
extern ZKPropertyKey const kDanceDescriptionsToken;
extern ZKPropertyKey const kRigidBodyPropertiesListToken;
extern ZKPropertyKey const kAttachmentDescriptionListToken;
extern ZKPropertyKey const kFavoritesListToken;
extern ZKPropertyKey const kControllerDescriptionToken;
extern ZKPropertyKey const kSubControllersToken;
extern ZKPropertyKey const kResourcesToken;
extern ZKPropertyKey const kAnimalFamilyListToken;
extern ZKPropertyKey const kEconomyInventoryDataListToken;
extern ZKPropertyKey const kEntitiesToken;
// The name with List in it is not the vector: kEscapePointsToken is the propertyvector, and
// kEscapePointsListToken is listed under propertymap.
extern ZKPropertyKey const kEscapePointsToken;
extern ZKPropertyKey const kRankListToken;
// Rank data appears in several shapes: this key and kRankListToken are vectors, kRankDataToken is
// a propertymap and kRankIndexToken an UnsignedInt.
extern ZKPropertyKey const kSpecificRankDataToken;
extern ZKPropertyKey const kGameStoryListToken;
// The three startup story keys hold vectors, while kGameStoriesRunAtStartupToken holds a
// propertymap, so a reader written for one kind can't be pointed at the other.
extern ZKPropertyKey const kRetailStartupGameStoriesToken;
extern ZKPropertyKey const kToolStartupGameStoriesToken;
extern ZKPropertyKey const kFastIntroGameStoriesToken;
// Comparisons and actions have separate list keys as well as the combined
// kComparisonActionListToken and kComparisonActionPairsToken. All four are propertyvectors, so
// only the layout of the elements tells whether the right one was read.
extern ZKPropertyKey const kComparisonActionListToken;
extern ZKPropertyKey const kTrackedReactionListToken;
extern ZKPropertyKey const kComparisonActionPairsToken;
extern ZKPropertyKey const kComparisonListToken;
extern ZKPropertyKey const kActionListToken;
extern ZKPropertyKey const kOnEnterEventsToken;
extern ZKPropertyKey const kOnExitEventsToken;
extern ZKPropertyKey const kDynamicDataToken;
// Packfile keys use three value types: vectors here, a propertymap for kPackfileListGroupsToken,
// and a unicodestringtoken for the single kPackfileToken.
extern ZKPropertyKey const kPackfileListToken;
extern ZKPropertyKey const kPreloadingPackfileListToken;
extern ZKPropertyKey const kNextStateIDsToken;
extern ZKPropertyKey const kStoryStateDataToken;
extern ZKPropertyKey const kPerceptionInfoTypeListToken;
extern ZKPropertyKey const kPerceptionInfoEventsToken;
extern ZKPropertyKey const kPreferencesSetListToken;
extern ZKPropertyKey const kPreferenceListToken;
extern ZKPropertyKey const kDisabledPassesToken;
extern ZKPropertyKey const kEntityGroupIDToDescMapToken;
extern ZKPropertyKey const kEntityDescriptionNameListToken;
extern ZKPropertyKey const kMagicMomentTaskDataToken;
extern ZKPropertyKey const kTaskDataListToken;
extern ZKPropertyKey const kTaskCompletedListToken;
extern ZKPropertyKey const kCategoryListToken;
extern ZKPropertyKey const kTaskSearchTagsToken;
extern ZKPropertyKey const kChallengeScoreElementsToken;
extern ZKPropertyKey const kHighScoreListToken;
extern ZKPropertyKey const kHighScoreTableListToken;
extern ZKPropertyKey const kUnlockableIDListToken;
extern ZKPropertyKey const kUnlockDataToken;
extern ZKPropertyKey const kNewListToken;
// A vector held in the property itself. kTaskGameStateOperatorsToken, despite the close name, is
// listed under Resource.
extern ZKPropertyKey const kGameStateOperatorsToken;
// The plural is the vector; the singular kOperatorComponentToken holds a propertymap. One letter
// decides the shape of the value, and the compiler accepts either name.
extern ZKPropertyKey const kOperatorComponentsToken;
extern ZKPropertyKey const kFamilyGameStateListToken;
extern ZKPropertyKey const kPropertiesToTrackToken;
extern ZKPropertyKey const kStoppableParticleSystemsToken;
extern ZKPropertyKey const kChildBuildItemsToken;
extern ZKPropertyKey const kBuildOptionsToken;
extern ZKPropertyKey const kSaveToInstanceDataToken;
extern ZKPropertyKey const kCopyFromTemplateDataToken;
extern ZKPropertyKey const kStarAnimalSaveToInstanceDataToken;
extern ZKPropertyKey const kOnEntityInteractionBeginToken;
extern ZKPropertyKey const kOnEntityInteractionRunningToken;
extern ZKPropertyKey const kOnEntityInteractionEndToken;
extern ZKPropertyKey const kRedirectionToken;
extern ZKPropertyKey const kTransitionListToken;
extern ZKPropertyKey const kStateListToken;
extern ZKPropertyKey const kExhibitTypesToken;
// Differs by one letter from ktriggerMessageToken, which holds a stringtoken. This one holds a
// vector, so reading it as a single message gives the wrong type.
extern ZKPropertyKey const ktriggerMessagesToken;
// The inventory keys are spread over several groups: the lists of tools, food and toys are here,
// the instance caps under int, the item description under stringtoken, and the item icon and
// template under string.
extern ZKPropertyKey const kPlayerInventoryToolsToken;
extern ZKPropertyKey const kInstanceCappedNonInventoryListToken;
extern ZKPropertyKey const kPlayerInventoryFoodToken;
extern ZKPropertyKey const kPlayerInventoryToysToken;

// bool
extern ZKPropertyKey const kAllowTriggersToken;
extern ZKPropertyKey const kPropagateTransformToken;
extern ZKPropertyKey const kIsRandomToken;
extern ZKPropertyKey const kOnCursorToken;
extern ZKPropertyKey const kCopyAllToken;
extern ZKPropertyKey const kEnabledToken;
// The names in this group run in both senses, such as kEnabledToken against kPhysicsDisabledToken
// and kInteractionDisabledToken. Check which sense a key has before choosing a default or copying
// a flag from one to another.
extern ZKPropertyKey const kPhysicsDisabledToken;
extern ZKPropertyKey const kFavoriteDiscoveredToken;
extern ZKPropertyKey const kInteractionDisabledToken;
extern ZKPropertyKey const kIsTriggerToken;
extern ZKPropertyKey const kAttachedToken;
extern ZKPropertyKey const kAttachedToAnotherAnimalToken;
extern ZKPropertyKey const kDefaultBusToken;
extern ZKPropertyKey const kIsBabyAnimalToken;
extern ZKPropertyKey const kIsFemaleAnimalToken;
extern ZKPropertyKey const kAnchorSphereToken;
extern ZKPropertyKey const kBlockingShapeToken;
extern ZKPropertyKey const kTestValueBoolToken;
extern ZKPropertyKey const kThresholdTestToken;
extern ZKPropertyKey const kNotEqualTestToken;
extern ZKPropertyKey const kVarValueBoolToken;
extern ZKPropertyKey const kApplyValuePerSecondToken;
extern ZKPropertyKey const kAddValueToCurrentToken;
extern ZKPropertyKey const kResetValueToken;
extern ZKPropertyKey const kApplyBuoyancyToken;
extern ZKPropertyKey const kUseTransitionDockingToken;
extern ZKPropertyKey const kDelegateHeadlookToHavokToken;
extern ZKPropertyKey const kIsClimberToken;
extern ZKPropertyKey const kIsSwimmerToken;
extern ZKPropertyKey const kDoMMBlurToken;
extern ZKPropertyKey const kUseTargetedJumpingToken;
extern ZKPropertyKey const kExclusiveToken;
extern ZKPropertyKey const kNoDrawToken;
extern ZKPropertyKey const kCurrentlyMovingToken;
extern ZKPropertyKey const kFallingToken;
extern ZKPropertyKey const kInWaterToken;
extern ZKPropertyKey const kUnlockedToken;
extern ZKPropertyKey const kIsNewToken;
extern ZKPropertyKey const kIgnoreInitialMinTimeToken;
extern ZKPropertyKey const kStoppableToken;
extern ZKPropertyKey const kForceClearToken;
extern ZKPropertyKey const kFadeLoopToken;
extern ZKPropertyKey const kFadeBiDirectionalToken;
extern ZKPropertyKey const kOWQSparkleUseRandomPatternToken;
extern ZKPropertyKey const kAnimalFlagToken;
extern ZKPropertyKey const kBuildItemsRememberedToken;
extern ZKPropertyKey const kSettingHasBeenRunToken;
extern ZKPropertyKey const kIncludeMyInteractionToken;
extern ZKPropertyKey const kStateMutexToken;
extern ZKPropertyKey const kSelfDestructToken;
extern ZKPropertyKey const kDestroyParentToken;
extern ZKPropertyKey const kAssociateWithParentToken;
extern ZKPropertyKey const kUsesToyToken;
extern ZKPropertyKey const kDisqualifyInventoryItemFromThoughtBubbleToken;
extern ZKPropertyKey const kShownInInventoryToken;
extern ZKPropertyKey const kStageFrontCollisionProxyToken;
extern ZKPropertyKey const kInMagicMomentToken;
// Separate from kInMagicMomentToken, with the same value type, so a mix-up raises no type error.
// Look at the readers and writers of both names before changing either.
extern ZKPropertyKey const kIsInMagicMomentToken;
extern ZKPropertyKey const kOtherAnimalInMagicMomentToken;
extern ZKPropertyKey const kInsideRadiusCheckToken;
extern ZKPropertyKey const kUseRandomToken;
extern ZKPropertyKey const kUseEntityToken;
extern ZKPropertyKey const kIgnoreScaleToken;
extern ZKPropertyKey const kSingleFrameToken;
extern ZKPropertyKey const kAdultsProhibitedFromExhibitToken;
extern ZKPropertyKey const kAllowElevatedCameraToken;

// stringtoken
extern ZKPropertyKey const kRigidBodyNameToken;
// Camera names and IDs use two text types. This key and kCameraIdToken hold stringtokens, while
// kCameraNameToken and kGameCameraIDToken hold strings. Note also the two spellings, Id and ID.
extern ZKPropertyKey const kCameraViewNameToken;
extern ZKPropertyKey const kCameraIdToken;
// Descriptions have a key for each kind of text: a stringtoken here and for
// kDescriptionLocIDToken, a unicodestring for kDescriptionNameToken, and a Resource for
// kDescriptionResourceToken.
extern ZKPropertyKey const kDescriptionToken;
extern ZKPropertyKey const kPlayerProxyPointNameToken;
extern ZKPropertyKey const kAnimalFamilyToken;
// The LocID keys, here and in kTitleLocIDToken and kDescriptionLocIDToken, hold stringtokens. The
// ID in their names doesn't put them under Identifier or an integer type.
extern ZKPropertyKey const kAnimalFamilyDisplayNameLocIDToken;
extern ZKPropertyKey const kAnimalFamilyPluralDisplayNameLocIDToken;
extern ZKPropertyKey const kAnimalFamilyGalleryBannerLocIDToken;
extern ZKPropertyKey const kAnimalFamilyGroupNameLocIDToken;
extern ZKPropertyKey const kAnimalFamilyUnlockMeLocIDToken;
extern ZKPropertyKey const kAnimalFamilyRewardTextLocIDToken;
extern ZKPropertyKey const kAnimalFamilyNewAnimalHintLocIDToken;
extern ZKPropertyKey const kAnimalFamilyAddToExhibitLocIDToken;
extern ZKPropertyKey const kAnimalFamilyBabyGalleryLocIDToken;
extern ZKPropertyKey const kAnimalFamilyAwardsTitleLocIDToken;
extern ZKPropertyKey const kAnimalFamilyImportTitleLocIDToken;
extern ZKPropertyKey const kAttachmentNameToken;
// Names the variable by stringtoken, while kVariableToTestToken names it by property key. The same
// split exists between kVariableToSetToken and kVarToSetToken, where the two names are less alike.
extern ZKPropertyKey const kVariableToTestStringToken;
extern ZKPropertyKey const kTestValueStringToken;
extern ZKPropertyKey const kReactionToSendToken;
extern ZKPropertyKey const kVariableToSetToken;
extern ZKPropertyKey const kVarValueStringToken;
extern ZKPropertyKey const kEventToSendToken;
extern ZKPropertyKey const kClimberBaseBoneNameToken;
extern ZKPropertyKey const kClimberHeadBoneNameToken;
extern ZKPropertyKey const kEntityByNameToken;
extern ZKPropertyKey const kDestinationStringToken;
extern ZKPropertyKey const kControllerNameToken;
extern ZKPropertyKey const kStoryStateActionToken;
extern ZKPropertyKey const kStoryIDToken;
extern ZKPropertyKey const kNextStoryIDToken;
extern ZKPropertyKey const kInitialBehaviorToken;
extern ZKPropertyKey const kOperatorTargetToken;
extern ZKPropertyKey const kTitleLocIDToken;
extern ZKPropertyKey const kDescriptionLocIDToken;
extern ZKPropertyKey const kSelectionTypeToken;
extern ZKPropertyKey const kVariableNameToken;
extern ZKPropertyKey const kPredicateTypeToken;
extern ZKPropertyKey const kArchetypeIDToken;
extern ZKPropertyKey const kParentEntityNameToken;
extern ZKPropertyKey const kBoneForHeadPositionToken;
extern ZKPropertyKey const kEntityNameToken;
extern ZKPropertyKey const kCameraTypeToken;
extern ZKPropertyKey const kMouseoverCursorNameToken;
// State IDs have no common type: stringtoken here and for kStartStateIDToken, Identifier for
// kStateIDToken, UnsignedInt for kStoryStateIDToken, and a vector for kNextStateIDsToken.
// Comparing two of them needs a conversion first.
extern ZKPropertyKey const kOutStateIDToken;
extern ZKPropertyKey const kStartStateIDToken;
extern ZKPropertyKey const kDialogTypeToken;
extern ZKPropertyKey const ktriggerMessageToken;
extern ZKPropertyKey const kPlayerInventoryItemDescriptionToken;
extern ZKPropertyKey const kInvestigateToyPerformanceReactionToken;

// PropertyKey
extern ZKPropertyKey const kOperatorKeyToken;
// Values in this group are property keys themselves, which adds a level of indirection. If
// kFirstPropertyKeyToken is set to kStarsTotalToken, reading it yields that key and not a count;
// the count takes a second lookup.
extern ZKPropertyKey const kFirstPropertyKeyToken;
extern ZKPropertyKey const kSecondPropertyKeyToken;
extern ZKPropertyKey const kVariableToTestToken;
extern ZKPropertyKey const kTestValueToken;
extern ZKPropertyKey const kTestValueNameToken;
extern ZKPropertyKey const kVarToSetToken;
extern ZKPropertyKey const kVarValueToken;
// The up and down variants exist only in this group. They have no float, int or bool counterparts
// like those of kVarValueToken.
extern ZKPropertyKey const kVarValueUpToken;
extern ZKPropertyKey const kVarValueDownToken;
extern ZKPropertyKey const kMinVarValueToken;
extern ZKPropertyKey const kMaxVarValueToken;
extern ZKPropertyKey const kRightHandSideKeyToken;
extern ZKPropertyKey const kLeftHandSideKeyToken;
extern ZKPropertyKey const kListKeyToken;
extern ZKPropertyKey const kIncrementKeyToken;
extern ZKPropertyKey const kSourceKeyToken;
extern ZKPropertyKey const kKeyToSetToken;
extern ZKPropertyKey const kDividendKeyToken;
extern ZKPropertyKey const kDivisorKeyToken;
extern ZKPropertyKey const kCoefficientKeyToken;
extern ZKPropertyKey const kMultiplicandKeyToken;
extern ZKPropertyKey const kProgressThresholdKeyToken;
extern ZKPropertyKey const kPropertyToUpdateToken;
// The names from here to kOffsetToken read like numbers, but the values are property keys. Storing
// a literal such as 0.5 under one of them conflicts with its type, unlike kMinSpeedToken or
// kWaveAmplitudeToken, which are floats.
extern ZKPropertyKey const kMinimumValueToken;
extern ZKPropertyKey const kMaximumValueToken;
extern ZKPropertyKey const kInterpolantToken;
extern ZKPropertyKey const kScaleValueToken;
extern ZKPropertyKey const kSourceValueToken;
extern ZKPropertyKey const kMinThresholdValueToken;
extern ZKPropertyKey const kMaxThresholdValueToken;
extern ZKPropertyKey const kDefaultValuePropertyToken;
extern ZKPropertyKey const kMinTimeToken;
extern ZKPropertyKey const kMaxTimeToken;
extern ZKPropertyKey const kAmplitudeToken;
extern ZKPropertyKey const kFrequencyToken;
extern ZKPropertyKey const kOffsetToken;
extern ZKPropertyKey const kPropertyKeyToken;
// Setting keys differ widely in type: property keys here, an Identifier for kSettingIDToken,
// propertymaps for kSettingBehaviorMapToken and kSettingOverridesToken, and a unicodestringtoken
// for kSettingToken.
extern ZKPropertyKey const kSettingCategoryToken;
extern ZKPropertyKey const kSettingBehaviorKeyToken;
// Holds a property key that refers to an action, while kEnterActionToken holds the propertymap
// itself. Conditions have the same pair, kConditionReferenceToken and kConditionToken; update and
// exit actions have only the propertymap form.
extern ZKPropertyKey const kEnterActionReferenceToken;
extern ZKPropertyKey const kConditionReferenceToken;
extern ZKPropertyKey const kActiveStateReferenceToken;
extern ZKPropertyKey const kTaskVariableKeyToken;
// The last Token is the suffix that the key constants share; the first belongs to the property's
// own name. Renaming by a plain search for Token would change both.
extern ZKPropertyKey const kTokenAwardKeyToken;
extern ZKPropertyKey const kTokenCostKeyToken;
// Differs from kSourceKeyToken only in the case of one letter, and both are in this group. The
// compiler treats them as two objects, while a case-insensitive search finds both, so check the
// exact spelling when editing.
extern ZKPropertyKey const ksourceKeyToken;
extern ZKPropertyKey const kdestKeyToken;

// int
extern ZKPropertyKey const kcleanAmountWhileInWaterToken;
extern ZKPropertyKey const kTerrainTypeToken;
// An int, although the name begins like the bool kResetValueToken. It shouldn't be set as a flag.
extern ZKPropertyKey const kResetLastValueTimeToken;
extern ZKPropertyKey const kVarValueIntToken;
// An int beside the float kTerrainBiasAmountToken. Writing the amount here would lose its
// fraction.
extern ZKPropertyKey const kTerrainBiasToken;
extern ZKPropertyKey const kAnimalSizeToken;
extern ZKPropertyKey const kMinAnimalSizeToken;
extern ZKPropertyKey const kPersonalityPriorityNeedToken;
extern ZKPropertyKey const kSubModeToken;
extern ZKPropertyKey const kThresholdSamplesToConfirmToken;
extern ZKPropertyKey const kThresholdSamplesToResetToken;
extern ZKPropertyKey const kMinChainLengthToken;
extern ZKPropertyKey const kMinSwipePointerDeltaToken;
// The medal scores are ints, while kChallengePointsToken and kChallengeMultiplierToken are floats.
// Against a limit of 100, 99.6 points falls short if truncated to 99 but passes if rounded to 100,
// so code that compares them must convert in one consistent way.
extern ZKPropertyKey const kChallengeBronzeScoreToken;
extern ZKPropertyKey const kChallengeSilverScoreToken;
extern ZKPropertyKey const kChallengeGoldScoreToken;
extern ZKPropertyKey const kChallengeSecondsToken;
extern ZKPropertyKey const kTimerIncrementToken;
extern ZKPropertyKey const kCurrentMedalToken;
extern ZKPropertyKey const kNewChildrenCountToken;
extern ZKPropertyKey const kIntDividendToken;
extern ZKPropertyKey const kIntDivisorToken;
extern ZKPropertyKey const kIntCoefficientToken;
extern ZKPropertyKey const kIntMultiplicandToken;
extern ZKPropertyKey const kDelayToken;
extern ZKPropertyKey const kFadeBlendModeToken;
extern ZKPropertyKey const kTaskVariableValueToken;
// An int, while kChanceToHitToken is a float. The type doesn't say what scale either uses, so
// check that before sharing a value or a random roll between them.
extern ZKPropertyKey const kPercentChanceToken;
extern ZKPropertyKey const kHeartsForCuredMinorSymptomToken;
extern ZKPropertyKey const kPlayerInventoryTotalInstanceCapToken;
extern ZKPropertyKey const kPlayerInventoryDefaultInstanceCapToken;

// propertymap
extern ZKPropertyKey const kRotationConfigToken;
extern ZKPropertyKey const kScaleConfigToken;
extern ZKPropertyKey const kPredicateToken;
extern ZKPropertyKey const kTouchVariablesToken;
extern ZKPropertyKey const kDefaultCameraToken;
extern ZKPropertyKey const kEscapePointsListToken;
extern ZKPropertyKey const kRankDataToken;
extern ZKPropertyKey const kStarsDataToken;
extern ZKPropertyKey const kGameStoriesRunAtStartupToken;
extern ZKPropertyKey const kActionDescriptionToken;
extern ZKPropertyKey const kPropMapToken;
extern ZKPropertyKey const kPackfileListGroupsToken;
extern ZKPropertyKey const kInteractionAdditionalPropertiesToken;
extern ZKPropertyKey const kObjectParametersToken;
extern ZKPropertyKey const kButtonHoldToken;
extern ZKPropertyKey const kButtonClickToken;
extern ZKPropertyKey const kChallengeProgressElementToken;
extern ZKPropertyKey const kChallengeProgressTotalToken;
extern ZKPropertyKey const kOperatorComponentToken;
extern ZKPropertyKey const kGameStateTrackingDataToken;
extern ZKPropertyKey const kMessageDescriptionToken;
extern ZKPropertyKey const kMeshModificationParamsToken;
extern ZKPropertyKey const kEntityVariablesToken;
extern ZKPropertyKey const kSettingBehaviorMapToken;
extern ZKPropertyKey const kEnterActionToken;
extern ZKPropertyKey const kUpdateActionToken;
extern ZKPropertyKey const kExitActionToken;
extern ZKPropertyKey const kConditionToken;
extern ZKPropertyKey const kExtraDataToken;
extern ZKPropertyKey const kSettingOverridesToken;

// UnsignedInt
extern ZKPropertyKey const kMaxDropsToken;
// The GUID keys hold plain unsigned numbers. kCollidedGUIDToken and kCollidedEntityToken both
// concern a collided entity, but the second holds an EntityHandle, so the two values can't be
// compared directly.
extern ZKPropertyKey const kClosestEntityGUIDToken;
extern ZKPropertyKey const kParentGUIDToken;
extern ZKPropertyKey const kMinimumBlockingMSToken;
extern ZKPropertyKey const kCollidedGUIDToken;
// Totals in this group are unsigned, so subtract with care: with a 32-bit type, 2 minus 3 gives
// 4294967295 and not -1. Compare before subtracting, or compute in a signed type.
extern ZKPropertyKey const kHeartsTotalToken;
extern ZKPropertyKey const kRankIndexToken;
extern ZKPropertyKey const kStoryStateIDToken;
extern ZKPropertyKey const kNumStarsToken;
extern ZKPropertyKey const kEntityInHandGUIDToken;
extern ZKPropertyKey const kVariationToken;
extern ZKPropertyKey const kTotalQuantityToken;
// Whole numbers only, unlike the float kDelayInSecondsToken. A delay of 1.5 seconds becomes 1500
// milliseconds; converting to an integer before multiplying would give 1000.
extern ZKPropertyKey const kTimeInMsToken;
extern ZKPropertyKey const kPersonalityTrustToken;
extern ZKPropertyKey const kPersonalityNeedsToken;
extern ZKPropertyKey const kPersonalityAudioToken;
extern ZKPropertyKey const kStarsTotalToken;
extern ZKPropertyKey const kHeartDeltaForTokenAwardToken;
extern ZKPropertyKey const kTokensAwardedOnHeartDeltaToken;
extern ZKPropertyKey const kMaxSymptomsToken;

// Identifier
extern ZKPropertyKey const kSettingIDToken;
extern ZKPropertyKey const kFavoriteObjectToken;
extern ZKPropertyKey const kInteractionModeToken;
extern ZKPropertyKey const kIdentifierToken;
// An Identifier, while kEntityInteractionTypeToken is listed under eInteractionType. The similar
// names don't make their values interchangeable.
extern ZKPropertyKey const kinteractionTypeToken;
extern ZKPropertyKey const kEntityGroupIDToken;
extern ZKPropertyKey const kCategoryTagToken;
extern ZKPropertyKey const kTaskIDToken;
extern ZKPropertyKey const kUnlockableIDToken;
extern ZKPropertyKey const kUnlockRequirementToken;
// A parent can be given in three ways: by Identifier here, by number in kParentGUIDToken and by
// stringtoken in kParentEntityNameToken.
extern ZKPropertyKey const kParentIDToken;
extern ZKPropertyKey const kOperatorIDToken;
extern ZKPropertyKey const kStateIDToken;
extern ZKPropertyKey const kBehaviorIDToken;
extern ZKPropertyKey const kToolIDToken;
extern ZKPropertyKey const kFamilyGroomingToolIDToken;

// NotSerialized
extern ZKPropertyKey const kInteractingEntityToken;
// This heading describes how values are handled and doesn't name their C++ type. Whoever stores a
// value under one of these keys and whoever reads it must agree on the type themselves, and
// shouldn't expect it to survive saving and loading.
extern ZKPropertyKey const kBehaviorComponentToken;
extern ZKPropertyKey const kHeadlookInfoToken;
extern ZKPropertyKey const kMovementInfoToken;
extern ZKPropertyKey const kTouchReactionInfoToken;
extern ZKPropertyKey const kPerceptionInfoContainerToken;
extern ZKPropertyKey const kVariableTableToken;
extern ZKPropertyKey const kCollisionGroupPtrToken;
extern ZKPropertyKey const kPhysicsComponentToken;
extern ZKPropertyKey const kModelComponentToken;
extern ZKPropertyKey const kTopologyComponentToken;
extern ZKPropertyKey const kAttachmentComponentToken;
extern ZKPropertyKey const kAnimationComponentToken;
extern ZKPropertyKey const kGUIDMapToken;

// unicodestring
extern ZKPropertyKey const kMorphDataToken;
// Text has four separate types among these keys: unicodestring here, string, stringtoken and
// unicodestringtoken. Choose by the key's group, since a name ending in NameToken occurs in more
// than one of them.
extern ZKPropertyKey const kDescriptionNameToken;
extern ZKPropertyKey const kParentFolderToken;
extern ZKPropertyKey const kResourceNameToken;
extern ZKPropertyKey const kAssetFolderToken;
extern ZKPropertyKey const kAnimationPrefixToken;
extern ZKPropertyKey const kBehavioralFileNameToken;
extern ZKPropertyKey const kGameStoryDirectoryToken;
extern ZKPropertyKey const kDisplayNameToken;
extern ZKPropertyKey const kFromToken;
extern ZKPropertyKey const kToToken;
extern ZKPropertyKey const kAssociatedEntityTypeToken;

// Resource
extern ZKPropertyKey const kModelNameToken;
extern ZKPropertyKey const kMaterialOverrideToken;
// A Resource, although the name suggests text. In contrast, kResourceNameToken holds a
// unicodestring.
extern ZKPropertyKey const kCursorPSysNameToken;
extern ZKPropertyKey const kCollisionPSysNameToken;
extern ZKPropertyKey const kTaskStateMachineToken;
extern ZKPropertyKey const kTaskGameStateOperatorsToken;
extern ZKPropertyKey const kOWQSparklePSysNameToken;
extern ZKPropertyKey const kBuildItemResourceToken;
extern ZKPropertyKey const kDescriptionResourceToken;
extern ZKPropertyKey const khighlightMaterialToken;
extern ZKPropertyKey const kInventoryResourceToken;

// vector3
extern ZKPropertyKey const kPositionToken;
extern ZKPropertyKey const kLookAtVectorToken;
extern ZKPropertyKey const kHeadBoneOffsetToken;
extern ZKPropertyKey const kSwipeVectorToken;
// A vector3, whereas kDirectionToken is listed under DirectionEnum and kSwipeMagnitudeToken is a
// single float.
extern ZKPropertyKey const kSwipeDirectionToken;
extern ZKPropertyKey const kMeshModificationDirectionToken;
extern ZKPropertyKey const kVelocityToken;
extern ZKPropertyKey const kAxisToken;
extern ZKPropertyKey const kImpulseToken;

// string
extern ZKPropertyKey const kDebugToken;
extern ZKPropertyKey const kLookAtBoneNameToken;
extern ZKPropertyKey const kIconNameToken;
extern ZKPropertyKey const kCameraNameToken;
extern ZKPropertyKey const kGameCameraIDToken;
extern ZKPropertyKey const kPlayerInventoryItemIconToken;
extern ZKPropertyKey const kPlayerInventoryItemTemplateToken;

// EntityHandle
extern ZKPropertyKey const kOtherEntityToken;
extern ZKPropertyKey const kOurEntityToken;
extern ZKPropertyKey const kFirstEntityToken;
extern ZKPropertyKey const kSecondEntityToken;
extern ZKPropertyKey const kCollidedEntityToken;
extern ZKPropertyKey const kInitiatorToken;

// PropertyMapOperator
extern ZKPropertyKey const kOperatorToken;
// Plural names here still belong to PropertyMapOperator. The keys for PropertyMapOperatorList are
// kPropertyMapOperatorsToken, kActivateToken and kDeactivateToken, two of which read like commands
// rather than lists.
extern ZKPropertyKey const kCollisionResponsesToken;
extern ZKPropertyKey const kActiveOperatorsToken;
extern ZKPropertyKey const kInactiveOperatorsToken;
extern ZKPropertyKey const kReadyOperatorsToken;
extern ZKPropertyKey const kresponseListToken;

// ePerceptionInfoType
extern ZKPropertyKey const kPerceptionInfoTypeToken;
extern ZKPropertyKey const kPerceptionInfoTestTypeToken;
extern ZKPropertyKey const kPerceptionInfoSlotToSetToken;
extern ZKPropertyKey const kPerceptionInfoSetToToken;
extern ZKPropertyKey const kSecondEntityTypeToken;

// PropCopier
extern ZKPropertyKey const kPropCopierToken;
extern ZKPropertyKey const kOurPropCopierToken;
extern ZKPropertyKey const kTheirPropCopierToken;

// MessageTypeID
extern ZKPropertyKey const kResetMessageTypeToken;
// Holds the ID of a message type and not a message; kMessageToken and kmsgToken are the keys for
// Message values.
extern ZKPropertyKey const kSubscriptionSettingMessageToken;
extern ZKPropertyKey const kMessageTypeIdToken;

// PropertyMapOperatorList
extern ZKPropertyKey const kPropertyMapOperatorsToken;
extern ZKPropertyKey const kDeactivateToken;
extern ZKPropertyKey const kActivateToken;

// unicodestringtoken
extern ZKPropertyKey const kPackfileToken;
extern ZKPropertyKey const kSettingToken;
extern ZKPropertyKey const kLoadedSettingFileToken;

// Texture
extern ZKPropertyKey const kDirtyTextureToken;
extern ZKPropertyKey const kFullyDirtyTextureToken;
// Nothing in the names or the shared type ranks this against kFullyDirtyTextureToken. Check how
// both are used before assuming an order.
extern ZKPropertyKey const kCompletelyDirtyTextureToken;

// eHighLevelBehaviorsEnum
extern ZKPropertyKey const kLastHighLevelBehaviorToken;
extern ZKPropertyKey const kCurrentHighLevelBehaviorToken;
extern ZKPropertyKey const kHighLevelBehaviorToTestToken;

// eDataSource
extern ZKPropertyKey const kDataSourceToken;
extern ZKPropertyKey const kSecondDataSourceToken;
extern ZKPropertyKey const kCurrentAnimalDataSourceToken;

// IntList
extern ZKPropertyKey const kPlayerIDListToken;
// An IntList is one-dimensional and carries no row width, so code that fills the matrix and code
// that reads it must agree on its size and layout.
extern ZKPropertyKey const kCollisionMatrixToken;

// ZKUTransform
extern ZKPropertyKey const kRenderTransformToken;
extern ZKPropertyKey const kClickTransformToken;

// Message
extern ZKPropertyKey const kMessageToken;
// Shares its value type with kMessageToken, so a check of the type can't reveal that the wrong one
// of the two was used.
extern ZKPropertyKey const kmsgToken;

// eNeedType
extern ZKPropertyKey const kTopNeedToken;
// Listed under eNeedType, so the value says which need to test. It isn't a flag saying that a test
// is needed.
extern ZKPropertyKey const kNeedToTestToken;

// InputMode
extern ZKPropertyKey const kInputModeToken;
// Code that maintains both modes must store the old kInputModeToken value here before overwriting
// it, or the earlier mode is lost.
extern ZKPropertyKey const kPreviousInputModeToken;

// AttentionEventTypeEnum
extern ZKPropertyKey const kAttentionActionToken;
// Both keys of this group take an AttentionEventTypeEnum value, including kAttentionActionToken,
// whose name suggests an action; kActionTypeToken is the one listed under ActionFactoryType. The
// groups below have a single key each, so there the value type alone tells the keys apart.
extern ZKPropertyKey const kAttentionEventTypeToken;

// eAttachmentType
extern ZKPropertyKey const kAttachmentTypeToken;

// eArithmeticTestType
extern ZKPropertyKey const kArithmeticTestTypeToken;

// eControllerType
extern ZKPropertyKey const kControllerTypeToken;

// eControllerFactoryTypes
extern ZKPropertyKey const kControllerFactoryTypeToken;

// eMotionType
extern ZKPropertyKey const kMotionTypeToken;

// eCollisionLayer
extern ZKPropertyKey const kCollisionLayerToken;

// Interactable
extern ZKPropertyKey const kInteractableToken;

// eInteractionType
extern ZKPropertyKey const kEntityInteractionTypeToken;

// eInteractionMessageType
extern ZKPropertyKey const kEntityInteractionMessageTypeToken;

// EntityPointer
extern ZKPropertyKey const kEntityToken;

// ComparisonFactoryType
extern ZKPropertyKey const kComparisonTypeToken;

// ActionFactoryType
extern ZKPropertyKey const kActionTypeToken;

// eMovementSpeed
extern ZKPropertyKey const kMovementSpeedToken;

// eEntityFacing
extern ZKPropertyKey const kEntityFacingToken;

// ePropertyType
extern ZKPropertyKey const kPropertyTypeToken;

// eGameStateOperatorType
extern ZKPropertyKey const kGameStateOperatorTypeToken;

// eOperatorComponentType
extern ZKPropertyKey const kOperatorComponentTypeToken;

// eImpulseGeneratorType
extern ZKPropertyKey const kImpulseTypeToken;

// SurfaceTypeEnum
extern ZKPropertyKey const kSurfaceTypeToken;

// SoundSurfaceTypeEnum
extern ZKPropertyKey const kSoundSurfaceTypeToken;

// DirectionEnum
extern ZKPropertyKey const kDirectionToken;

// ResourceType
extern ZKPropertyKey const kResourceTypeToken;
