/*
 * Fixes the numbers of the controller types, 0 to 54, and declares the specialised trait members
 * that name them. getEnumDesc() returns the table and the descriptor's constructor fills it,
 * pairing these values with their text.
 */
#pragma once
#include "property/keys/ZKUPropertyTraits.h"

// The entity controllers a controller factory can build. Files list them out of value order.
namespace ZKControllerFactoryTypes
{
enum eControllerFactoryTypes : int
{
    // Zero is kept for the unknown type, so a zeroed value does not select a real controller.
    kUnknown = 0,
    kActor = 1,
    kEntity = 2,
    kBehaviorControllerMgr = 3,
    kInteractionTrigger = 4,
    kHeadlookController = 5,
    kMovementController = 6,
    kTouchReactionController = 7,
    kAttentionEventReactionController = 8,
    kEmotionController = 9,
    kBehaviorControllerComponentModeSensitiveHeadlook = 10,
    // The number is 11 although the name table lists this type right after kActor. Renumbering the
    // enum to match that table would change the meaning of any number already stored.
    kDirt = 11,
    kCollisionReactionBehaviorEventSender = 12,
    kCollisionReactionBlendSpaceAngleSetter = 13,
    kCollisionCallbackManager = 14,
    kCollisionTrigger = 15,
    kAIController = 16,
    kApplyForceFromCamera = 17,
    kMessageResponder = 18,
    kResourcePrecacher = 19,
    kBounceController = 20,
    kFloatInterpolationPropertyUpdater = 21,
    kFloatScalerPropertyUpdater = 22,
    kScaleController = 23,
    // Follows kScaleController here, at 24, but is listed next to kBounceController in the name
    // table.
    kBouncyDanceController = 24,
    kCollisionResponder = 25,
    kSponge = 26,
    kFootstepParticleSpawner = 27,
    kVelocityEffectController = 28,
    kMagicMomentController = 29,
    kSmartBallController = 30,
    kAntiGravityController = 31,
    kFloatingBubbleController = 32,
    kInWaterEffects = 33,
    kAngularChangeSoundPlayer = 34,
    kDelayedEffectController = 35,
    kSimpleAIController = 36,
    kTreasureController = 37,
    kBehaviorResponse = 38,
    kBuildEntityWithTag = 39,
    kAnimalCleaning = 40,
    kWeatherMachine = 41,
    kWeatherEffects = 42,
    kSwitchableParticle = 43,
    kSceneNodeSpawner = 44,
    kGoalController = 45,
    kPeriodicAction = 46,
    kAnimalProximityAction = 47,
    kRandomObjectSpawner = 48,
    kHeightSpecificMouseoverController = 49,
    kHarpController = 50,
    kAnimalProximityPropertyMapOperator = 51,
    kBuildItemMessageResponse = 52,
    kAchievementTrackerController = 53,
    kWaterWakeEffectController = 54,
};
}

// The constructor is specialised as well as getEnumDesc(), because it is the constructor that
// holds the list of names for this enum.
template <>
ZKUPropertyTraits<ZKControllerFactoryTypes::eControllerFactoryTypes>::ZKUPropertyEnumDescTyped::
    ZKUPropertyEnumDescTyped(ZKString const& name);
template <>
ZKUPropertyEnumDesc const&
ZKUPropertyTraits<ZKControllerFactoryTypes::eControllerFactoryTypes>::getEnumDesc();
