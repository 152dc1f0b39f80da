/*
 * Pairs 541 property keys with their value types and hands the pairs to a caller's key-to-type
 * map. The data sits in two file-local parallel arrays, one of key addresses and one of type
 * constants, and a shared index is the sole link between them. Both arrays are laid out in the
 * same runs, one run per type from the largest to the smallest, so a key's type follows from the
 * run it stands in. A compile-time check holds both arrays to the same length, and the single
 * method then passes the map and both arrays to registerPropertyKeyTypes.
 */
#include "property/keys/ZKRegisterPropertyTypes.h"

#include "property/keys/ZKPropKeys.h"

#include <iterator>

namespace
{
// The keys in declaration order; kTypes[i] is the type of kKeys[i].
ZKPropertyKey const* const kKeys[] = {
    // float (85)
    &kPctDirtyToken, &kPercentDirtRemovedToken, &kWaveAmplitudeToken, &kSpeedToken, &kAntiGravityAmountToken,
    &kChanceToHitToken, &kFrictionToken, &kRestitutionToken, &kMassToken, &kInertiaTensorToken,
    &kAngularDampeningToken, &kTimeSinceLastAnimEdgeToken, &kMinimumBlockingTimeToken,
    &kMaximumBlockingTimeToken, &kdistanceYRequiredForFallToken, &kAdultAnimalMinScaleToken,
    &kAdultAnimalMaxScaleToken, &kBabyAnimalMinScaleToken, &kBabyAnimalMaxScaleToken, &kYawToken,
    &kTestValueFloatToken, &kVarValueFloatToken, &kMinVarValueFloatToken, &kMaxVarValueFloatToken,
    &kPanMaxToken, &kTiltMaxToken, &kBoidsRadiusToken, &kBoidsLookAheadToken, &kBoidsSafetyFactorToken,
    &kTerrainBiasAmountToken, &kSwimRadiusToken, &kStandRadiusToken, &kTrustToken, &kEnergyToken,
    &kSwipeMagnitudeToken, &kExhibitDistanceScaleToken, &kTrustBaselineToken, &kEnergyBaselineToken,
    &ktrustBaselineLowToken, &ktrustBaselineMediumToken, &ktrustBaselineHighToken, &kTimeoutToken,
    &kThresholdSampleMagnitudeToken, &kMinSwipeStrengthToken, &kChallengePointsToken,
    &kChallengeMultiplierToken, &kFloatDividendToken, &kFloatDivisorToken, &kFloatCoefficientToken,
    &kFloatMultiplicandToken, &kDelayInSecondsToken, &kScaleTimeToken, &kNumOscillationsToken,
    &kBouncyFactorToken, &kStartAlphaToken, &kEndAlphaToken, &kFadeTimeToken, &kOWQSparklePSysSpawnRateToken,
    &kOWQSparklePSysSpeedToken, &kOWQSparklePSysSpawnRatePercentToken, &kMaxTimeModifiedToken,
    &kMeshModificationAmountToken, &kVelocitySqrToken, &kActorCollisionScaleFactorToken,
    &kFallingDistanceThresholdToken, &kImpactToken, &kRadiusToken, &kForceMultiplierToken,
    &kUpwardPercentageToken, &kMaxForceToken, &kLengthToken, &kWidthToken, &kHeightToken, &kMinChangeToken,
    &kImpactThresholdToken, &kMinSpeedToken, &kMaxSpeedToken, &kFastSpeedToken, &kMaxDistanceToken,
    &kMinDistanceToken, &kbabyAnimalHeadScaleToken, &kbabyAnimalEarScaleToken, &kWobbleAmountToken,
    &kMinimumSymptomSpawnTimeToken, &kMaximumSymptomSpawnTimeToken,
    // propertyvector (69)
    &kDanceDescriptionsToken, &kRigidBodyPropertiesListToken, &kAttachmentDescriptionListToken,
    &kFavoritesListToken, &kControllerDescriptionToken, &kSubControllersToken, &kResourcesToken,
    &kAnimalFamilyListToken, &kEconomyInventoryDataListToken, &kEntitiesToken, &kEscapePointsToken,
    &kRankListToken, &kSpecificRankDataToken, &kGameStoryListToken, &kRetailStartupGameStoriesToken,
    &kToolStartupGameStoriesToken, &kFastIntroGameStoriesToken, &kComparisonActionListToken,
    &kTrackedReactionListToken, &kComparisonActionPairsToken, &kComparisonListToken, &kActionListToken,
    &kOnEnterEventsToken, &kOnExitEventsToken, &kDynamicDataToken, &kPackfileListToken,
    &kPreloadingPackfileListToken, &kNextStateIDsToken, &kStoryStateDataToken, &kPerceptionInfoTypeListToken,
    &kPerceptionInfoEventsToken, &kPreferencesSetListToken, &kPreferenceListToken, &kDisabledPassesToken,
    &kEntityGroupIDToDescMapToken, &kEntityDescriptionNameListToken, &kMagicMomentTaskDataToken,
    &kTaskDataListToken, &kTaskCompletedListToken, &kCategoryListToken, &kTaskSearchTagsToken,
    &kChallengeScoreElementsToken, &kHighScoreListToken, &kHighScoreTableListToken, &kUnlockableIDListToken,
    &kUnlockDataToken, &kNewListToken, &kGameStateOperatorsToken, &kOperatorComponentsToken,
    &kFamilyGameStateListToken, &kPropertiesToTrackToken, &kStoppableParticleSystemsToken,
    &kChildBuildItemsToken, &kBuildOptionsToken, &kSaveToInstanceDataToken, &kCopyFromTemplateDataToken,
    &kStarAnimalSaveToInstanceDataToken, &kOnEntityInteractionBeginToken, &kOnEntityInteractionRunningToken,
    &kOnEntityInteractionEndToken, &kRedirectionToken, &kTransitionListToken, &kStateListToken,
    &kExhibitTypesToken, &ktriggerMessagesToken, &kPlayerInventoryToolsToken,
    &kInstanceCappedNonInventoryListToken, &kPlayerInventoryFoodToken, &kPlayerInventoryToysToken,
    // bool (66)
    &kAllowTriggersToken, &kPropagateTransformToken, &kIsRandomToken, &kOnCursorToken, &kCopyAllToken,
    &kEnabledToken, &kPhysicsDisabledToken, &kFavoriteDiscoveredToken, &kInteractionDisabledToken,
    &kIsTriggerToken, &kAttachedToken, &kAttachedToAnotherAnimalToken, &kDefaultBusToken, &kIsBabyAnimalToken,
    &kIsFemaleAnimalToken, &kAnchorSphereToken, &kBlockingShapeToken, &kTestValueBoolToken,
    &kThresholdTestToken, &kNotEqualTestToken, &kVarValueBoolToken, &kApplyValuePerSecondToken,
    &kAddValueToCurrentToken, &kResetValueToken, &kApplyBuoyancyToken, &kUseTransitionDockingToken,
    &kDelegateHeadlookToHavokToken, &kIsClimberToken, &kIsSwimmerToken, &kDoMMBlurToken,
    &kUseTargetedJumpingToken, &kExclusiveToken, &kNoDrawToken, &kCurrentlyMovingToken, &kFallingToken,
    &kInWaterToken, &kUnlockedToken, &kIsNewToken, &kIgnoreInitialMinTimeToken, &kStoppableToken,
    &kForceClearToken, &kFadeLoopToken, &kFadeBiDirectionalToken, &kOWQSparkleUseRandomPatternToken,
    &kAnimalFlagToken, &kBuildItemsRememberedToken, &kSettingHasBeenRunToken, &kIncludeMyInteractionToken,
    &kStateMutexToken, &kSelfDestructToken, &kDestroyParentToken, &kAssociateWithParentToken, &kUsesToyToken,
    &kDisqualifyInventoryItemFromThoughtBubbleToken, &kShownInInventoryToken, &kStageFrontCollisionProxyToken,
    &kInMagicMomentToken, &kIsInMagicMomentToken, &kOtherAnimalInMagicMomentToken, &kInsideRadiusCheckToken,
    &kUseRandomToken, &kUseEntityToken, &kIgnoreScaleToken, &kSingleFrameToken,
    &kAdultsProhibitedFromExhibitToken, &kAllowElevatedCameraToken,
    // stringtoken (51)
    &kRigidBodyNameToken, &kCameraViewNameToken, &kCameraIdToken, &kDescriptionToken,
    &kPlayerProxyPointNameToken, &kAnimalFamilyToken, &kAnimalFamilyDisplayNameLocIDToken,
    &kAnimalFamilyPluralDisplayNameLocIDToken, &kAnimalFamilyGalleryBannerLocIDToken,
    &kAnimalFamilyGroupNameLocIDToken, &kAnimalFamilyUnlockMeLocIDToken, &kAnimalFamilyRewardTextLocIDToken,
    &kAnimalFamilyNewAnimalHintLocIDToken, &kAnimalFamilyAddToExhibitLocIDToken,
    &kAnimalFamilyBabyGalleryLocIDToken, &kAnimalFamilyAwardsTitleLocIDToken,
    &kAnimalFamilyImportTitleLocIDToken, &kAttachmentNameToken, &kVariableToTestStringToken,
    &kTestValueStringToken, &kReactionToSendToken, &kVariableToSetToken, &kVarValueStringToken,
    &kEventToSendToken, &kClimberBaseBoneNameToken, &kClimberHeadBoneNameToken, &kEntityByNameToken,
    &kDestinationStringToken, &kControllerNameToken, &kStoryStateActionToken, &kStoryIDToken,
    &kNextStoryIDToken, &kInitialBehaviorToken, &kOperatorTargetToken, &kTitleLocIDToken,
    &kDescriptionLocIDToken, &kSelectionTypeToken, &kVariableNameToken, &kPredicateTypeToken,
    &kArchetypeIDToken, &kParentEntityNameToken, &kBoneForHeadPositionToken, &kEntityNameToken,
    &kCameraTypeToken, &kMouseoverCursorNameToken, &kOutStateIDToken, &kStartStateIDToken, &kDialogTypeToken,
    &ktriggerMessageToken, &kPlayerInventoryItemDescriptionToken, &kInvestigateToyPerformanceReactionToken,
    // PropertyKey (48)
    &kOperatorKeyToken, &kFirstPropertyKeyToken, &kSecondPropertyKeyToken, &kVariableToTestToken,
    &kTestValueToken, &kTestValueNameToken, &kVarToSetToken, &kVarValueToken, &kVarValueUpToken,
    &kVarValueDownToken, &kMinVarValueToken, &kMaxVarValueToken, &kRightHandSideKeyToken,
    &kLeftHandSideKeyToken, &kListKeyToken, &kIncrementKeyToken, &kSourceKeyToken, &kKeyToSetToken,
    &kDividendKeyToken, &kDivisorKeyToken, &kCoefficientKeyToken, &kMultiplicandKeyToken,
    &kProgressThresholdKeyToken, &kPropertyToUpdateToken, &kMinimumValueToken, &kMaximumValueToken,
    &kInterpolantToken, &kScaleValueToken, &kSourceValueToken, &kMinThresholdValueToken,
    &kMaxThresholdValueToken, &kDefaultValuePropertyToken, &kMinTimeToken, &kMaxTimeToken, &kAmplitudeToken,
    &kFrequencyToken, &kOffsetToken, &kPropertyKeyToken, &kSettingCategoryToken, &kSettingBehaviorKeyToken,
    &kEnterActionReferenceToken, &kConditionReferenceToken, &kActiveStateReferenceToken,
    &kTaskVariableKeyToken, &kTokenAwardKeyToken, &kTokenCostKeyToken, &ksourceKeyToken, &kdestKeyToken,
    // int (31)
    &kcleanAmountWhileInWaterToken, &kTerrainTypeToken, &kResetLastValueTimeToken, &kVarValueIntToken,
    &kTerrainBiasToken, &kAnimalSizeToken, &kMinAnimalSizeToken, &kPersonalityPriorityNeedToken,
    &kSubModeToken, &kThresholdSamplesToConfirmToken, &kThresholdSamplesToResetToken, &kMinChainLengthToken,
    &kMinSwipePointerDeltaToken, &kChallengeBronzeScoreToken, &kChallengeSilverScoreToken,
    &kChallengeGoldScoreToken, &kChallengeSecondsToken, &kTimerIncrementToken, &kCurrentMedalToken,
    &kNewChildrenCountToken, &kIntDividendToken, &kIntDivisorToken, &kIntCoefficientToken,
    &kIntMultiplicandToken, &kDelayToken, &kFadeBlendModeToken, &kTaskVariableValueToken,
    &kPercentChanceToken, &kHeartsForCuredMinorSymptomToken, &kPlayerInventoryTotalInstanceCapToken,
    &kPlayerInventoryDefaultInstanceCapToken,
    // propertymap (30)
    &kRotationConfigToken, &kScaleConfigToken, &kPredicateToken, &kTouchVariablesToken, &kDefaultCameraToken,
    &kEscapePointsListToken, &kRankDataToken, &kStarsDataToken, &kGameStoriesRunAtStartupToken,
    &kActionDescriptionToken, &kPropMapToken, &kPackfileListGroupsToken,
    &kInteractionAdditionalPropertiesToken, &kObjectParametersToken, &kButtonHoldToken, &kButtonClickToken,
    &kChallengeProgressElementToken, &kChallengeProgressTotalToken, &kOperatorComponentToken,
    &kGameStateTrackingDataToken, &kMessageDescriptionToken, &kMeshModificationParamsToken,
    &kEntityVariablesToken, &kSettingBehaviorMapToken, &kEnterActionToken, &kUpdateActionToken,
    &kExitActionToken, &kConditionToken, &kExtraDataToken, &kSettingOverridesToken,
    // UnsignedInt (20)
    &kMaxDropsToken, &kClosestEntityGUIDToken, &kParentGUIDToken, &kMinimumBlockingMSToken,
    &kCollidedGUIDToken, &kHeartsTotalToken, &kRankIndexToken, &kStoryStateIDToken, &kNumStarsToken,
    &kEntityInHandGUIDToken, &kVariationToken, &kTotalQuantityToken, &kTimeInMsToken, &kPersonalityTrustToken,
    &kPersonalityNeedsToken, &kPersonalityAudioToken, &kStarsTotalToken, &kHeartDeltaForTokenAwardToken,
    &kTokensAwardedOnHeartDeltaToken, &kMaxSymptomsToken,
    // Identifier (16)
    &kSettingIDToken, &kFavoriteObjectToken, &kInteractionModeToken, &kIdentifierToken,
    &kinteractionTypeToken, &kEntityGroupIDToken, &kCategoryTagToken, &kTaskIDToken, &kUnlockableIDToken,
    &kUnlockRequirementToken, &kParentIDToken, &kOperatorIDToken, &kStateIDToken, &kBehaviorIDToken,
    &kToolIDToken, &kFamilyGroomingToolIDToken,
    // NotSerialized (14)
    &kInteractingEntityToken, &kBehaviorComponentToken, &kHeadlookInfoToken, &kMovementInfoToken,
    &kTouchReactionInfoToken, &kPerceptionInfoContainerToken, &kVariableTableToken, &kCollisionGroupPtrToken,
    &kPhysicsComponentToken, &kModelComponentToken, &kTopologyComponentToken, &kAttachmentComponentToken,
    &kAnimationComponentToken, &kGUIDMapToken,
    // unicodestring (12)
    &kMorphDataToken, &kDescriptionNameToken, &kParentFolderToken, &kResourceNameToken, &kAssetFolderToken,
    &kAnimationPrefixToken, &kBehavioralFileNameToken, &kGameStoryDirectoryToken, &kDisplayNameToken,
    &kFromToken, &kToToken, &kAssociatedEntityTypeToken,
    // Resource (11)
    &kModelNameToken, &kMaterialOverrideToken, &kCursorPSysNameToken, &kCollisionPSysNameToken,
    &kTaskStateMachineToken, &kTaskGameStateOperatorsToken, &kOWQSparklePSysNameToken,
    &kBuildItemResourceToken, &kDescriptionResourceToken, &khighlightMaterialToken, &kInventoryResourceToken,
    // vector3 (9)
    &kPositionToken, &kLookAtVectorToken, &kHeadBoneOffsetToken, &kSwipeVectorToken, &kSwipeDirectionToken,
    &kMeshModificationDirectionToken, &kVelocityToken, &kAxisToken, &kImpulseToken,
    // string (7)
    &kDebugToken, &kLookAtBoneNameToken, &kIconNameToken, &kCameraNameToken, &kGameCameraIDToken,
    &kPlayerInventoryItemIconToken, &kPlayerInventoryItemTemplateToken,
    // EntityHandle (6)
    &kOtherEntityToken, &kOurEntityToken, &kFirstEntityToken, &kSecondEntityToken, &kCollidedEntityToken,
    &kInitiatorToken,
    // PropertyMapOperator (6)
    &kOperatorToken, &kCollisionResponsesToken, &kActiveOperatorsToken, &kInactiveOperatorsToken,
    &kReadyOperatorsToken, &kresponseListToken,
    // ePerceptionInfoType (5)
    &kPerceptionInfoTypeToken, &kPerceptionInfoTestTypeToken, &kPerceptionInfoSlotToSetToken,
    &kPerceptionInfoSetToToken, &kSecondEntityTypeToken,
    // PropCopier (3)
    &kPropCopierToken, &kOurPropCopierToken, &kTheirPropCopierToken,
    // MessageTypeID (3)
    &kResetMessageTypeToken, &kSubscriptionSettingMessageToken, &kMessageTypeIdToken,
    // PropertyMapOperatorList (3)
    &kPropertyMapOperatorsToken, &kDeactivateToken, &kActivateToken,
    // unicodestringtoken (3)
    &kPackfileToken, &kSettingToken, &kLoadedSettingFileToken,
    // Texture (3)
    &kDirtyTextureToken, &kFullyDirtyTextureToken, &kCompletelyDirtyTextureToken,
    // eHighLevelBehaviorsEnum (3)
    &kLastHighLevelBehaviorToken, &kCurrentHighLevelBehaviorToken, &kHighLevelBehaviorToTestToken,
    // eDataSource (3)
    &kDataSourceToken, &kSecondDataSourceToken, &kCurrentAnimalDataSourceToken,
    // IntList (2)
    &kPlayerIDListToken, &kCollisionMatrixToken,
    // ZKUTransform (2)
    &kRenderTransformToken, &kClickTransformToken,
    // Message (2)
    &kMessageToken, &kmsgToken,
    // eNeedType (2)
    &kTopNeedToken, &kNeedToTestToken,
    // InputMode (2)
    &kInputModeToken, &kPreviousInputModeToken,
    // AttentionEventTypeEnum (2)
    &kAttentionActionToken, &kAttentionEventTypeToken,
    // eAttachmentType (1)
    &kAttachmentTypeToken,
    // eArithmeticTestType (1)
    &kArithmeticTestTypeToken,
    // eControllerType (1)
    &kControllerTypeToken,
    // eControllerFactoryTypes (1)
    &kControllerFactoryTypeToken,
    // eMotionType (1)
    &kMotionTypeToken,
    // eCollisionLayer (1)
    &kCollisionLayerToken,
    // Interactable (1)
    &kInteractableToken,
    // eInteractionType (1)
    &kEntityInteractionTypeToken,
    // eInteractionMessageType (1)
    &kEntityInteractionMessageTypeToken,
    // EntityPointer (1)
    &kEntityToken,
    // ComparisonFactoryType (1)
    &kComparisonTypeToken,
    // ActionFactoryType (1)
    &kActionTypeToken,
    // eMovementSpeed (1)
    &kMovementSpeedToken,
    // eEntityFacing (1)
    &kEntityFacingToken,
    // ePropertyType (1)
    &kPropertyTypeToken,
    // eGameStateOperatorType (1)
    &kGameStateOperatorTypeToken,
    // eOperatorComponentType (1)
    &kOperatorComponentTypeToken,
    // eImpulseGeneratorType (1)
    &kImpulseTypeToken,
    // SurfaceTypeEnum (1)
    &kSurfaceTypeToken,
    // SoundSurfaceTypeEnum (1)
    &kSoundSurfaceTypeToken,
    // DirectionEnum (1)
    &kDirectionToken,
    // ResourceType (1)
    &kResourceTypeToken};

// Each run here must have the same length and the same place as the run under the same heading in
// kKeys, because nothing but position ties a type to its key. For example, the float run fills
// indexes 0 to 84, so kDanceDescriptionsToken at index 85 meets the first propertyvector entry;
// that run's 69 entries end at 153, and kAllowTriggersToken at 154 meets the first bool. To give a
// key a new type, move its pointer to the other run in kKeys, shorten the old run and lengthen the
// new one here, and correct the counts in both sets of headings.
ZKPropertyType const kTypes[] = {
    // float (85)
    kPropertyType_float, kPropertyType_float, kPropertyType_float, kPropertyType_float, kPropertyType_float,
    kPropertyType_float, kPropertyType_float, kPropertyType_float, kPropertyType_float, kPropertyType_float,
    kPropertyType_float, kPropertyType_float, kPropertyType_float, kPropertyType_float, kPropertyType_float,
    kPropertyType_float, kPropertyType_float, kPropertyType_float, kPropertyType_float, kPropertyType_float,
    kPropertyType_float, kPropertyType_float, kPropertyType_float, kPropertyType_float, kPropertyType_float,
    kPropertyType_float, kPropertyType_float, kPropertyType_float, kPropertyType_float, kPropertyType_float,
    kPropertyType_float, kPropertyType_float, kPropertyType_float, kPropertyType_float, kPropertyType_float,
    kPropertyType_float, kPropertyType_float, kPropertyType_float, kPropertyType_float, kPropertyType_float,
    kPropertyType_float, kPropertyType_float, kPropertyType_float, kPropertyType_float, kPropertyType_float,
    kPropertyType_float, kPropertyType_float, kPropertyType_float, kPropertyType_float, kPropertyType_float,
    kPropertyType_float, kPropertyType_float, kPropertyType_float, kPropertyType_float, kPropertyType_float,
    kPropertyType_float, kPropertyType_float, kPropertyType_float, kPropertyType_float, kPropertyType_float,
    kPropertyType_float, kPropertyType_float, kPropertyType_float, kPropertyType_float, kPropertyType_float,
    kPropertyType_float, kPropertyType_float, kPropertyType_float, kPropertyType_float, kPropertyType_float,
    kPropertyType_float, kPropertyType_float, kPropertyType_float, kPropertyType_float, kPropertyType_float,
    kPropertyType_float, kPropertyType_float, kPropertyType_float, kPropertyType_float, kPropertyType_float,
    kPropertyType_float, kPropertyType_float, kPropertyType_float, kPropertyType_float, kPropertyType_float,
    // propertyvector (69)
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
    kPropertyType_propertyvector, kPropertyType_propertyvector, kPropertyType_propertyvector,
    kPropertyType_propertyvector, kPropertyType_propertyvector, kPropertyType_propertyvector,
    kPropertyType_propertyvector, kPropertyType_propertyvector, kPropertyType_propertyvector,
    // bool (66)
    kPropertyType_bool, kPropertyType_bool, kPropertyType_bool, kPropertyType_bool, kPropertyType_bool,
    kPropertyType_bool, kPropertyType_bool, kPropertyType_bool, kPropertyType_bool, kPropertyType_bool,
    kPropertyType_bool, kPropertyType_bool, kPropertyType_bool, kPropertyType_bool, kPropertyType_bool,
    kPropertyType_bool, kPropertyType_bool, kPropertyType_bool, kPropertyType_bool, kPropertyType_bool,
    kPropertyType_bool, kPropertyType_bool, kPropertyType_bool, kPropertyType_bool, kPropertyType_bool,
    kPropertyType_bool, kPropertyType_bool, kPropertyType_bool, kPropertyType_bool, kPropertyType_bool,
    kPropertyType_bool, kPropertyType_bool, kPropertyType_bool, kPropertyType_bool, kPropertyType_bool,
    kPropertyType_bool, kPropertyType_bool, kPropertyType_bool, kPropertyType_bool, kPropertyType_bool,
    kPropertyType_bool, kPropertyType_bool, kPropertyType_bool, kPropertyType_bool, kPropertyType_bool,
    kPropertyType_bool, kPropertyType_bool, kPropertyType_bool, kPropertyType_bool, kPropertyType_bool,
    kPropertyType_bool, kPropertyType_bool, kPropertyType_bool, kPropertyType_bool, kPropertyType_bool,
    kPropertyType_bool, kPropertyType_bool, kPropertyType_bool, kPropertyType_bool, kPropertyType_bool,
    kPropertyType_bool, kPropertyType_bool, kPropertyType_bool, kPropertyType_bool, kPropertyType_bool,
    kPropertyType_bool,
    // stringtoken (51)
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
    kPropertyType_stringtoken, kPropertyType_stringtoken, kPropertyType_stringtoken,
    kPropertyType_stringtoken, kPropertyType_stringtoken, kPropertyType_stringtoken,
    kPropertyType_stringtoken, kPropertyType_stringtoken, kPropertyType_stringtoken,
    kPropertyType_stringtoken, kPropertyType_stringtoken, kPropertyType_stringtoken,
    kPropertyType_stringtoken, kPropertyType_stringtoken, kPropertyType_stringtoken,
    kPropertyType_stringtoken, kPropertyType_stringtoken, kPropertyType_stringtoken,
    kPropertyType_stringtoken, kPropertyType_stringtoken, kPropertyType_stringtoken,
    // PropertyKey (48)
    kPropertyType_PropertyKey, kPropertyType_PropertyKey, kPropertyType_PropertyKey,
    kPropertyType_PropertyKey, kPropertyType_PropertyKey, kPropertyType_PropertyKey,
    kPropertyType_PropertyKey, kPropertyType_PropertyKey, kPropertyType_PropertyKey,
    kPropertyType_PropertyKey, kPropertyType_PropertyKey, kPropertyType_PropertyKey,
    kPropertyType_PropertyKey, kPropertyType_PropertyKey, kPropertyType_PropertyKey,
    kPropertyType_PropertyKey, kPropertyType_PropertyKey, kPropertyType_PropertyKey,
    kPropertyType_PropertyKey, kPropertyType_PropertyKey, kPropertyType_PropertyKey,
    kPropertyType_PropertyKey, kPropertyType_PropertyKey, kPropertyType_PropertyKey,
    kPropertyType_PropertyKey, kPropertyType_PropertyKey, kPropertyType_PropertyKey,
    kPropertyType_PropertyKey, kPropertyType_PropertyKey, kPropertyType_PropertyKey,
    kPropertyType_PropertyKey, kPropertyType_PropertyKey, kPropertyType_PropertyKey,
    kPropertyType_PropertyKey, kPropertyType_PropertyKey, kPropertyType_PropertyKey,
    kPropertyType_PropertyKey, kPropertyType_PropertyKey, kPropertyType_PropertyKey,
    kPropertyType_PropertyKey, kPropertyType_PropertyKey, kPropertyType_PropertyKey,
    kPropertyType_PropertyKey, kPropertyType_PropertyKey, kPropertyType_PropertyKey,
    kPropertyType_PropertyKey, kPropertyType_PropertyKey, kPropertyType_PropertyKey,
    // int (31)
    kPropertyType_int, kPropertyType_int, kPropertyType_int, kPropertyType_int, kPropertyType_int,
    kPropertyType_int, kPropertyType_int, kPropertyType_int, kPropertyType_int, kPropertyType_int,
    kPropertyType_int, kPropertyType_int, kPropertyType_int, kPropertyType_int, kPropertyType_int,
    kPropertyType_int, kPropertyType_int, kPropertyType_int, kPropertyType_int, kPropertyType_int,
    kPropertyType_int, kPropertyType_int, kPropertyType_int, kPropertyType_int, kPropertyType_int,
    kPropertyType_int, kPropertyType_int, kPropertyType_int, kPropertyType_int, kPropertyType_int,
    kPropertyType_int,
    // propertymap (30)
    kPropertyType_propertymap, kPropertyType_propertymap, kPropertyType_propertymap,
    kPropertyType_propertymap, kPropertyType_propertymap, kPropertyType_propertymap,
    kPropertyType_propertymap, kPropertyType_propertymap, kPropertyType_propertymap,
    kPropertyType_propertymap, kPropertyType_propertymap, kPropertyType_propertymap,
    kPropertyType_propertymap, kPropertyType_propertymap, kPropertyType_propertymap,
    kPropertyType_propertymap, kPropertyType_propertymap, kPropertyType_propertymap,
    kPropertyType_propertymap, kPropertyType_propertymap, kPropertyType_propertymap,
    kPropertyType_propertymap, kPropertyType_propertymap, kPropertyType_propertymap,
    kPropertyType_propertymap, kPropertyType_propertymap, kPropertyType_propertymap,
    kPropertyType_propertymap, kPropertyType_propertymap, kPropertyType_propertymap,
    // UnsignedInt (20)
    kPropertyType_UnsignedInt, kPropertyType_UnsignedInt, kPropertyType_UnsignedInt,
    kPropertyType_UnsignedInt, kPropertyType_UnsignedInt, kPropertyType_UnsignedInt,
    kPropertyType_UnsignedInt, kPropertyType_UnsignedInt, kPropertyType_UnsignedInt,
    kPropertyType_UnsignedInt, kPropertyType_UnsignedInt, kPropertyType_UnsignedInt,
    kPropertyType_UnsignedInt, kPropertyType_UnsignedInt, kPropertyType_UnsignedInt,
    kPropertyType_UnsignedInt, kPropertyType_UnsignedInt, kPropertyType_UnsignedInt,
    kPropertyType_UnsignedInt, kPropertyType_UnsignedInt,
    // Identifier (16)
    kPropertyType_Identifier, kPropertyType_Identifier, kPropertyType_Identifier, kPropertyType_Identifier,
    kPropertyType_Identifier, kPropertyType_Identifier, kPropertyType_Identifier, kPropertyType_Identifier,
    kPropertyType_Identifier, kPropertyType_Identifier, kPropertyType_Identifier, kPropertyType_Identifier,
    kPropertyType_Identifier, kPropertyType_Identifier, kPropertyType_Identifier, kPropertyType_Identifier,
    // NotSerialized (14)
    kPropertyType_NotSerialized, kPropertyType_NotSerialized, kPropertyType_NotSerialized,
    kPropertyType_NotSerialized, kPropertyType_NotSerialized, kPropertyType_NotSerialized,
    kPropertyType_NotSerialized, kPropertyType_NotSerialized, kPropertyType_NotSerialized,
    kPropertyType_NotSerialized, kPropertyType_NotSerialized, kPropertyType_NotSerialized,
    kPropertyType_NotSerialized, kPropertyType_NotSerialized,
    // unicodestring (12)
    kPropertyType_unicodestring, kPropertyType_unicodestring, kPropertyType_unicodestring,
    kPropertyType_unicodestring, kPropertyType_unicodestring, kPropertyType_unicodestring,
    kPropertyType_unicodestring, kPropertyType_unicodestring, kPropertyType_unicodestring,
    kPropertyType_unicodestring, kPropertyType_unicodestring, kPropertyType_unicodestring,
    // Resource (11)
    kPropertyType_Resource, kPropertyType_Resource, kPropertyType_Resource, kPropertyType_Resource,
    kPropertyType_Resource, kPropertyType_Resource, kPropertyType_Resource, kPropertyType_Resource,
    kPropertyType_Resource, kPropertyType_Resource, kPropertyType_Resource,
    // vector3 (9)
    kPropertyType_vector3, kPropertyType_vector3, kPropertyType_vector3, kPropertyType_vector3,
    kPropertyType_vector3, kPropertyType_vector3, kPropertyType_vector3, kPropertyType_vector3,
    kPropertyType_vector3,
    // string (7)
    kPropertyType_string, kPropertyType_string, kPropertyType_string, kPropertyType_string,
    kPropertyType_string, kPropertyType_string, kPropertyType_string,
    // EntityHandle (6)
    kPropertyType_EntityHandle, kPropertyType_EntityHandle, kPropertyType_EntityHandle,
    kPropertyType_EntityHandle, kPropertyType_EntityHandle, kPropertyType_EntityHandle,
    // PropertyMapOperator (6)
    kPropertyType_PropertyMapOperator, kPropertyType_PropertyMapOperator, kPropertyType_PropertyMapOperator,
    kPropertyType_PropertyMapOperator, kPropertyType_PropertyMapOperator, kPropertyType_PropertyMapOperator,
    // ePerceptionInfoType (5)
    kPropertyType_ePerceptionInfoType, kPropertyType_ePerceptionInfoType, kPropertyType_ePerceptionInfoType,
    kPropertyType_ePerceptionInfoType, kPropertyType_ePerceptionInfoType,
    // PropCopier (3)
    kPropertyType_PropCopier, kPropertyType_PropCopier, kPropertyType_PropCopier,
    // MessageTypeID (3)
    kPropertyType_MessageTypeID, kPropertyType_MessageTypeID, kPropertyType_MessageTypeID,
    // PropertyMapOperatorList (3)
    kPropertyType_PropertyMapOperatorList, kPropertyType_PropertyMapOperatorList,
    kPropertyType_PropertyMapOperatorList,
    // unicodestringtoken (3)
    kPropertyType_unicodestringtoken, kPropertyType_unicodestringtoken, kPropertyType_unicodestringtoken,
    // Texture (3)
    kPropertyType_Texture, kPropertyType_Texture, kPropertyType_Texture,
    // eHighLevelBehaviorsEnum (3)
    kPropertyType_eHighLevelBehaviorsEnum, kPropertyType_eHighLevelBehaviorsEnum,
    kPropertyType_eHighLevelBehaviorsEnum,
    // eDataSource (3)
    kPropertyType_eDataSource, kPropertyType_eDataSource, kPropertyType_eDataSource,
    // IntList (2)
    kPropertyType_IntList, kPropertyType_IntList,
    // ZKUTransform (2)
    kPropertyType_ZKUTransform, kPropertyType_ZKUTransform,
    // Message (2)
    kPropertyType_Message, kPropertyType_Message,
    // eNeedType (2)
    kPropertyType_eNeedType, kPropertyType_eNeedType,
    // InputMode (2)
    kPropertyType_InputMode, kPropertyType_InputMode,
    // AttentionEventTypeEnum (2)
    kPropertyType_AttentionEventTypeEnum, kPropertyType_AttentionEventTypeEnum,
    // eAttachmentType (1)
    kPropertyType_eAttachmentType,
    // eArithmeticTestType (1)
    kPropertyType_eArithmeticTestType,
    // eControllerType (1)
    kPropertyType_eControllerType,
    // eControllerFactoryTypes (1)
    kPropertyType_eControllerFactoryTypes,
    // eMotionType (1)
    kPropertyType_eMotionType,
    // eCollisionLayer (1)
    kPropertyType_eCollisionLayer,
    // Interactable (1)
    kPropertyType_Interactable,
    // eInteractionType (1)
    kPropertyType_eInteractionType,
    // eInteractionMessageType (1)
    kPropertyType_eInteractionMessageType,
    // EntityPointer (1)
    kPropertyType_EntityPointer,
    // ComparisonFactoryType (1)
    kPropertyType_ComparisonFactoryType,
    // ActionFactoryType (1)
    kPropertyType_ActionFactoryType,
    // eMovementSpeed (1)
    kPropertyType_eMovementSpeed,
    // eEntityFacing (1)
    kPropertyType_eEntityFacing,
    // ePropertyType (1)
    kPropertyType_ePropertyType,
    // eGameStateOperatorType (1)
    kPropertyType_eGameStateOperatorType,
    // eOperatorComponentType (1)
    kPropertyType_eOperatorComponentType,
    // eImpulseGeneratorType (1)
    kPropertyType_eImpulseGeneratorType,
    // SurfaceTypeEnum (1)
    kPropertyType_SurfaceTypeEnum,
    // SoundSurfaceTypeEnum (1)
    kPropertyType_SoundSurfaceTypeEnum,
    // DirectionEnum (1)
    kPropertyType_DirectionEnum,
    // ResourceType (1)
    kPropertyType_ResourceType};

// Both sizes are deduced from the initializers, so an entry added to or dropped from one array
// stops the build here instead of shifting later pairs. Adding a key takes a pointer, a type at
// the same index and a new total in both comparisons. Only lengths are compared, not the pairing:
// if kMaximumSymptomSpawnTimeToken moved from index 84 to the end of the bool run in kKeys alone,
// the total would stay 541, yet the keys from 85 to 219 would slide down one, leaving
// kDanceDescriptionsToken on a float and kAllowTriggersToken on a propertyvector.
static_assert(std::size(kKeys) == 541 && std::size(kTypes) == 541);
} // namespace

// Works on the caller's map by reference and returns nothing, so the outcome is seen only through
// that map. The method makes no choices of its own: the set of keys and their types is fixed at
// compile time by the two arrays, and a change to what is registered belongs there and not here.
// The key objects are defined elsewhere and kKeys holds just their addresses, so they must already
// be constructed before anything reads them through this table, which matters if this is ever
// called during static initialization.
void ZKRegisterPropertyTypes::registerPropertyTypes(ZKPropertyKeyToTypeMap& map)
{
    // The argument order is map, keys, types, and both arrays go in whole, starting at index 0, so
    // that entry i of one still lines up with entry i of the other. Index 540, the last, pairs
    // kResourceTypeToken with kPropertyType_ResourceType.
    registerPropertyKeyTypes(map, kKeys, kTypes);
}
