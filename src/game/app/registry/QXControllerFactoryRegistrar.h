#pragma once

class IZKControllerFactoryManager;
class IZKErrorHandler;
class IZKUGUIDGenerator;
class IZKUTimekeeper;
class ZKATaskSystem;

// Gives the controller kinds the game answers their factories, with the services those factories
// work with; all its work is in its constructor. Each setting builds one, so its factories replace
// the previous setting's.
class QXControllerFactoryRegistrar
{
public:
    // Controllers that decline a description report why to errors.
    QXControllerFactoryRegistrar(IZKControllerFactoryManager& manager, IZKUTimekeeper const& timekeeper,
                                 IZKUGUIDGenerator& guidGenerator, ZKATaskSystem& taskSystem,
                                 IZKErrorHandler& errors);

    // The kinds whose factories come with services the program does not have yet, by name, in the
    // order they are registered; they build nothing.
    static char const* getWaitingNames()
    {
        return "Actor, Dirt, Entity, TouchReactionController, AIController, SimpleAIController, "
               "CollisionReactionBehaviorEventSender, CollisionReactionBlendSpaceAngleSetter, "
               "CollisionCallbackManager, CollisionTrigger, ResourcePrecacher, "
               "BounceController, "
               "ScaleController, BouncyDanceController, FootstepParticleSpawner, "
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
    IZKUTimekeeper const& mTimekeeper;
    IZKUGUIDGenerator& mGUIDGenerator;
    ZKATaskSystem& mTaskSystem;
    IZKErrorHandler& mErrors;
};
