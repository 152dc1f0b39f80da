/*
 * Supplies the text names for the 55 controller types. The first call to getEnumDesc() constructs
 * a static descriptor, and its specialised constructor adds a value and name pair for each type;
 * further calls return that same descriptor. The rows are not sorted by value, so a row's position
 * says nothing about its number: the enumerator in the pair does.
 */
#include "property/keys/ZKControllerFactoryTypes.h"

using ZKControllerFactoryTypes::eControllerFactoryTypes;

// The nested descriptor takes the enum's name and passes it to its base before adding rows.
// Nothing here checks the list against the enum, so a new controller type compiles without a row
// and simply goes unnamed.
template <>
ZKUPropertyTraits<eControllerFactoryTypes>::ZKUPropertyEnumDescTyped::ZKUPropertyEnumDescTyped(
    ZKString const& name)
    : ZKUPropertyEnumDesc(name)
{
    using namespace ZKControllerFactoryTypes;
    addEnumValue({kUnknown, "Unknown"});
    addEnumValue({kActor, "Actor"});
    // Value 11 stands third in the list, between 1 and 2. Using the row position as the value
    // would turn "Dirt" into 2, which is kEntity.
    addEnumValue({kDirt, "Dirt"});
    addEnumValue({kEntity, "Entity"});
    addEnumValue({kBehaviorControllerMgr, "BehaviorControllerMgr"});
    addEnumValue({kInteractionTrigger, "InteractionTrigger"});
    addEnumValue({kHeadlookController, "HeadlookController"});
    addEnumValue({kMovementController, "MovementController"});
    addEnumValue({kTouchReactionController, "TouchReactionController"});
    addEnumValue({kAttentionEventReactionController, "AttentionEventReactionController"});
    addEnumValue({kEmotionController, "EmotionController"});
    // The order jumps from 9 to 15 here and runs on to 18 before the rows for 10, 12, 13 and 14
    // follow.
    addEnumValue({kCollisionTrigger, "CollisionTrigger"});
    addEnumValue({kAIController, "AIController"});
    addEnumValue({kApplyForceFromCamera, "ApplyForceFromCamera"});
    addEnumValue({kMessageResponder, "MessageResponder"});
    // Goes back to value 10. The pair is split over two lines for its length, and both parts must
    // still name the same controller.
    addEnumValue({kBehaviorControllerComponentModeSensitiveHeadlook,
                  "BehaviorControllerComponentModeSensitiveHeadlook"});
    addEnumValue({kCollisionReactionBehaviorEventSender, "CollisionReactionBehaviorEventSender"});
    addEnumValue({kCollisionReactionBlendSpaceAngleSetter, "CollisionReactionBlendSpaceAngleSetter"});
    addEnumValue({kCollisionCallbackManager, "CollisionCallbackManager"});
    addEnumValue({kResourcePrecacher, "ResourcePrecacher"});
    addEnumValue({kBounceController, "BounceController"});
    // Value 24 comes between 20 and 21; from "CollisionResponder", value 25, to the end of the
    // list the rows are in value order again.
    addEnumValue({kBouncyDanceController, "BouncyDanceController"});
    addEnumValue({kFloatInterpolationPropertyUpdater, "FloatInterpolationPropertyUpdater"});
    addEnumValue({kFloatScalerPropertyUpdater, "FloatScalerPropertyUpdater"});
    addEnumValue({kScaleController, "ScaleController"});
    addEnumValue({kCollisionResponder, "CollisionResponder"});
    addEnumValue({kSponge, "Sponge"});
    addEnumValue({kFootstepParticleSpawner, "FootstepParticleSpawner"});
    addEnumValue({kVelocityEffectController, "VelocityEffectController"});
    addEnumValue({kMagicMomentController, "MagicMomentController"});
    addEnumValue({kSmartBallController, "SmartBallController"});
    addEnumValue({kAntiGravityController, "AntiGravityController"});
    addEnumValue({kFloatingBubbleController, "FloatingBubbleController"});
    addEnumValue({kInWaterEffects, "InWaterEffects"});
    addEnumValue({kAngularChangeSoundPlayer, "AngularChangeSoundPlayer"});
    addEnumValue({kDelayedEffectController, "DelayedEffectController"});
    addEnumValue({kSimpleAIController, "SimpleAIController"});
    addEnumValue({kTreasureController, "TreasureController"});
    addEnumValue({kBehaviorResponse, "BehaviorResponse"});
    addEnumValue({kBuildEntityWithTag, "BuildEntityWithTag"});
    addEnumValue({kAnimalCleaning, "AnimalCleaning"});
    addEnumValue({kWeatherMachine, "WeatherMachine"});
    addEnumValue({kWeatherEffects, "WeatherEffects"});
    addEnumValue({kSwitchableParticle, "SwitchableParticle"});
    addEnumValue({kSceneNodeSpawner, "SceneNodeSpawner"});
    addEnumValue({kGoalController, "GoalController"});
    addEnumValue({kPeriodicAction, "PeriodicAction"});
    addEnumValue({kAnimalProximityAction, "AnimalProximityAction"});
    addEnumValue({kRandomObjectSpawner, "RandomObjectSpawner"});
    addEnumValue({kHeightSpecificMouseoverController, "HeightSpecificMouseoverController"});
    addEnumValue({kHarpController, "HarpController"});
    addEnumValue({kAnimalProximityPropertyMapOperator, "AnimalProximityPropertyMapOperator"});
    addEnumValue({kBuildItemMessageResponse, "BuildItemMessageResponse"});
    addEnumValue({kAchievementTrackerController, "AchievementTrackerController"});
    // The highest value, 54, and the last row.
    addEnumValue({kWaterWakeEffectController, "WaterWakeEffectController"});
}

template <> ZKUPropertyEnumDesc const& ZKUPropertyTraits<eControllerFactoryTypes>::getEnumDesc()
{
    // Constructed when control first reaches this line, not at program start, so a caller running
    // during another object's static initialisation still gets a filled table.
    static ZKUPropertyEnumDescTyped const sDesc("ZKControllerFactoryTypes::eControllerFactoryTypes");
    return sDesc;
}
