#pragma once

class IZKControllerFactoryManager;
class IZKUGUIDGenerator;
class ZKATaskSystem;

// Gives the controller kinds the game answers their factories, with the services those factories
// work with; all its work is in its constructor. Each setting builds one, so its factories replace
// the previous setting's.
class QXControllerFactoryRegistrar
{
public:
    QXControllerFactoryRegistrar(IZKControllerFactoryManager& manager, IZKUGUIDGenerator& guidGenerator,
                                 ZKATaskSystem& taskSystem);

    // The kinds whose factories come with services the program does not have yet, by name, in the
    // order they are registered; they build nothing.
    static char const* getWaitingNames()
    {
        return "Actor, Dirt, Entity, TouchReactionController, AIController, SimpleAIController, "
               "CollisionReactionBehaviorEventSender, CollisionReactionBlendSpaceAngleSetter, "
               "CollisionCallbackManager, CollisionTrigger, MessageResponder, ResourcePrecacher, "
               "BounceController, "
               "ScaleController, BouncyDanceController, CollisionResponder, FootstepParticleSpawner, "
               "VelocityEffectController, Sponge, MagicMomentController, SmartBallController, "
               "AntiGravityController, FloatingBubbleController, InWaterEffects, AngularChangeSoundPlayer, "
               "DelayedEffectController, TreasureController, BehaviorResponse, BuildEntityWithTag, "
               "AnimalCleaning, "
               "WeatherMachine, WeatherEffects, SwitchableParticle, SceneNodeSpawner, GoalController, "
               "PeriodicAction, AnimalProximityAction, AnimalProximityPropertyMapOperator, "
               "RandomObjectSpawner, "
               "HeightSpecificMouseoverController, HarpController, BuildItemMessageResponse, "
               "WaterWakeEffectController";
    }

private:
    void Register() const;

    IZKControllerFactoryManager& mManager;
    IZKUGUIDGenerator& mGUIDGenerator;
    ZKATaskSystem& mTaskSystem;
};
