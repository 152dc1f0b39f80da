/*
 * Moves one animal toward the target in its movement info by steering its animation graph. Each
 * update samples the target, decides whether to plan a new route, lets the planner advance it and
 * writes targets and flags into the graph. Where the route reaches a bridge, such as a jump, dive,
 * climb or teleport, a transition takes over until a message, the route or a timeout ends it.
 * Messages arriving in between mostly set flags such as mReroute and mAligning, which the next
 * update acts on. Results go out through the variable table.
 */
#include "ai/JVRMovementController.h"

#include "ai/JVRAIReport.h"
#include "ai/JVRAllocBuckets.h"
#include "ai/JVRMsg.h"
#include "ai/JVRPropKeys.h"
#include "ai/JVRVariableTable.h"
#include "animation/IZKBehaviorComponent.h"
#include "core/math/IZKUTimekeeper.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUMsgGamePhysics.h"
#include "core/message/ZKUMsgPlaySoundFromEntity.h"
#include "core/string/ZKString.h"
#include "entity/IZKEntity.h"
#include "entity/IZKMovementInfo.h"
#include "entity/ZKPerceptionInfo.h"
#include "navigation/ZKNavigationManager.h"
#include "property/keys/ZKAttentionEventTypes.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"

#include <cmath>
#include <numbers>

// A graph position or direction: three floats with the suffixes X, Y and Z.
struct JVRMovementTriple
{
    ZKStringToken x;
    ZKStringToken y;
    ZKStringToken z;
};

namespace
{
// The graph's names, made once: the movement writes them every frame.
struct JVRMovementNames
{
    JVRMovementTriple target{{"TargetX"}, {"TargetY"}, {"TargetZ"}};
    JVRMovementTriple dockTarget{{"DockTargetX"}, {"DockTargetY"}, {"DockTargetZ"}};
    JVRMovementTriple dockAlign{{"DockAlignX"}, {"DockAlignY"}, {"DockAlignZ"}};
    JVRMovementTriple dockDirection{{"DockDirectionX"}, {"DockDirectionY"}, {"DockDirectionZ"}};
    JVRMovementTriple transitionTarget{{"TransitionTargetX"}, {"TransitionTargetY"}, {"TransitionTargetZ"}};
    JVRMovementTriple effectPosition{{"TransitionEffectPositionX"}, {"TransitionEffectPositionY"}, {"TransitionEffectPositionZ"}};
    JVRMovementTriple effectDirection{{"TransitionEffectDirectionX"}, {"TransitionEffectDirectionY"}, {"TransitionEffectDirectionZ"}};
    JVRMovementTriple alignPosition{{"AlignMovePositionX"}, {"AlignMovePositionY"}, {"AlignMovePositionZ"}};
    JVRMovementTriple alignDirection{{"AlignMoveDirectionX"}, {"AlignMoveDirectionY"}, {"AlignMoveDirectionZ"}};
    ZKStringToken swim{"Swim"};
    ZKStringToken energyModifierEnable{"EnergyModifierEnable"};
    ZKStringToken dockingInProgress{"DynamicDockingInProgress"};
    ZKStringToken dockingBlendEnable{"DynamicDockingBlendEnable"};
    ZKStringToken forceTurn{"ForceTurn"};
    ZKStringToken dockTurnBias{"DockTurnBias"};
    ZKStringToken dockSplineTargetX{"DockSplineTargetX"};
    ZKStringToken dockSplineTargetZ{"DockSplineTargetZ"};
    ZKStringToken dockSplineDirectionX{"DockSplineDirectionX"};
    ZKStringToken dockSplineDirectionZ{"DockSplineDirectionZ"};
    ZKStringToken alignX{"AlignX"};
    ZKStringToken alignZ{"AlignZ"};
    ZKStringToken squawk{"Squawk"};
    ZKStringToken alignMove{"AlignMove"};
    ZKStringToken wait{"Wait"};
    ZKStringToken goBackLocomotion{"GoBackLocomotion"};
    ZKStringToken instantGoToLocomotion{"InstantGoToLocomotion"};
    ZKStringToken goSlow{"GoSlow"};
    ZKStringToken cancelGoSlow{"CancelGoSlow"};
    ZKStringToken transitionFall{"JVR_TransitionFall"};
    ZKStringToken initiateClimb{"InitiateClimb"};
    ZKStringToken emerge{"Emerge"};
    ZKStringToken dive{"Dive"};
    ZKStringToken jumpOver{"JumpOver"};
    ZKStringToken jumpUp{"JumpUp"};
    ZKStringToken jumpDown{"JumpDown"};
    ZKStringToken preciseJumpUp{"PreciseJumpUp"};
    ZKStringToken preciseJumpDown{"PreciseJumpDown"};
    ZKStringToken baseFrame{"BaseFrame"};
    ZKStringToken collisionOn{"CollisionOn"};
    ZKStringToken teleportStart{"Play_Teleport_Start"};
    ZKStringToken teleportEnd{"Play_Teleport_End"};
    ZKStringToken noEmitter;
};

JVRMovementNames const& jvrMovementNames()
{
    // Built on the first call and not during static initialisation, so the order in which source
    // files are initialised does not matter.
    static JVRMovementNames const names;
    return names;
}


// Drops the height so that distances and directions are measured on the ground: (3, 2, 4) becomes
// (3, 0, 4) with squared length 25 instead of 29. The parameter is a copy, so the caller's vector
// keeps its height.
ZKUVector3 jvrMovementFlat(ZKUVector3 v)
{
    v.y = 0.0f;
    return v;
}

// These fallbacks are objects with static lifetime and not literals because a lookup can return
// the very object it was given. A reference to a literal's temporary would dangle once the
// initialiser ends.
float const kJVRMovementDefaultScale = 1.0f;
float const kJVRMovementDefaultStandRadius = JVRMovementController::kDefaultStandRadius;
float const kJVRMovementDefaultBiasAmount = 1.0f;
float const kJVRMovementZeroFloat = 0.0f;
int const kJVRMovementZeroInt = 0;
bool const kJVRMovementFalse = false;

// Never returns null, so update can write through the bound pointers without a test. If binding
// fails, writes land in the caller's spare bool and the table does not see them. Each of the three
// bindings has its own spare, so failed ones do not overwrite one another.
bool* jvrMovementBind(IZKPropertyMap& table, ZKPropertyKey const& key, IZKErrorHandler& errors, bool& detached)
{
    bool* const own = JVRVariableTable::bindOwnVariable(table, key, false, errors, "movement");
    return own != nullptr ? own : &detached;
}

// The entity's value, bound by reference; the fallback (a constant) while there is no entity.
template <class T>
T const& jvrMovementEntityValue(ZKEntityHandle const& entity, ZKPropertyKey const& key, T const& fallback)
{
    IZKEntity const* const animal = entity.getConst();
    return animal != nullptr ? animal->getPropertyConst<T>(key, fallback) : fallback;
}
} // namespace

// Members are initialised in the order the class declares them, not in the order written here. The
// planner takes mGraph, mStandRadius and mUseTargetedJumping, so these must stay declared before
// it. The info and graph parameters are moved from, so only the members may be used afterwards.
JVRMovementController::JVRMovementController(IZKUMessageHandler& bus, unsigned int id,
                                             ZKURefCountedPtr<IZKMovementInfo> info,
                                             ZKURefCountedPtr<IZKBehaviorComponent> graph,
                                             ZKEntityHandle const& entity, IZKUTimekeeper const& time,
                                             ZKNavigationManager& navigation, IZKPropertyMap& variableTable,
                                             IZKErrorHandler& errors, ISALReportWriter* reports)
    : ZKController(bus, id), mBus(bus), mTime(time), mInfo(std::move(info)), mGraph(std::move(graph)),
      mNavigation(navigation), mVariableTable(variableTable), mVariableTableHold(&variableTable), mEntity(entity), mpReports(reports),
      mApplyBuoyancy(jvrMovementEntityValue(entity, kApplyBuoyancyToken, kJVRMovementFalse)),
      mUseTransitionDocking(jvrMovementEntityValue(entity, kUseTransitionDockingToken, kJVRMovementFalse)),
      mIsBiped(variableTable.getBool(kisBipedForLocomotionToken, false)),
      mHasEmergencyGoTo(variableTable.getBool(khasEmergencyGoToLocomotionToken, false)),
      mpInTransitionVar(jvrMovementBind(variableTable, kInTransitionToken, errors, mDetached[0])),
      mpHasPartialRouteVar(jvrMovementBind(variableTable, kHasPartialRouteToken, errors, mDetached[1])),
      mpCurrentlyMovingVar(jvrMovementBind(variableTable, kCurrentlyMovingToken, errors, mDetached[2])),
      mTerrainBias(variableTable.getInt(kTerrainBiasToken, kJVRMovementZeroInt)),
      mTerrainBiasAmount(variableTable.getFloat(kTerrainBiasAmountToken, kJVRMovementDefaultBiasAmount)),
      mAnimalSize(variableTable.getInt(kAnimalSizeToken, kJVRMovementZeroInt)),
      mObjectDockingDistance(variableTable.getFloat(kObjectDockingDistanceToken, kJVRMovementZeroFloat)),
      mEntityScale(jvrMovementEntityValue(entity, kEntityScaleToken, kJVRMovementDefaultScale)),
      mStandRadius(jvrMovementEntityValue(entity, kStandRadiusToken, kJVRMovementDefaultStandRadius)),
      mUseTargetedJumping(jvrMovementEntityValue(entity, kUseTargetedJumpingToken, kJVRMovementFalse)),
      mPlanner(navigation, mGraph.get(), variableTable, bus, entity, mStandRadius, mUseTargetedJumping),
      mTwist(mGraph.get(), ZKUVector3(0, 0, 1), ZKUVector3(0, 1, 0))
{
    if (IZKEntity* const self = animal())
    {
        self->getPropertyWithAdd<bool>(kForcingTurnOrAlignToken, false, kAllocBucketGeneral);
    }
    mAttentionEvent = ZKPropertyMapFactory().createPropertyMap(JVRAllocBuckets::kAI);
    // These types are heard only when targeted at this animal, and each has a branch in
    // processMessage. EntityBuiltOn is an id variable that JVRMessageTypeRegistry fills, so
    // controllers must be created after the types are registered; otherwise the subscription would
    // be for the wrong id.
    unsigned int const guid = mEntity.getGUID();
    for (unsigned int const type :
         {ZKUMsg::PathNeedsReevaulation, ZKAMsg::TransitionOutOfRange, JVRMsg::EntityBuiltOn, ZKAMsg::TransitionStand,
          ZKAMsg::TransitionSwim, ZKAMsg::ExitClimbingMode, ZKAMsg::PathComplete, ZKAMsg::MarkInAlign,
          ZKAMsg::GoBackLocomotionTriggered, ZKAMsg::TriggerFallFromClimb})
    {
        bus.subscribeToTargetedMessage(guid, type, &getListener());
    }
    // Not tied to the animal's id: one message makes every listening controller plan anew.
    bus.subscribeToMessage(ZKUMsg::RebuildRoutes, &getListener());
    // The table gives the distance for an animal of scale 1. With the default of 1.0 and a scale
    // of 1.5 the animal docks at 1.5.
    mDockDistance = variableTable.getFloat(kunitAnimalDockDistanceToken, 1.0f) * mEntityScale;
    // Kept as a cosine so that forcedTurns can compare it with a dot product directly. The default
    // of 40 degrees gives about 0.77, and a larger dot product means a smaller angle.
    mRoutePredictionThreshold = std::cos(variableTable.getFloat(kroutePredictionThresholdToken, 40.0f) *
                                         std::numbers::pi_v<float> / 180.0f);
    // Filled once and reused: executeTransition sends this same map at the start of a transition.
    if (mAttentionEvent)
    {
        mAttentionEvent->setProperty(kAttentionEventTypeToken,
                                     static_cast<int>(ZKAttentionEventTypes::kSetupReactionEvent),
                                     kAllocBucketGeneral);
        mAttentionEvent->setProperty(kInitiatorToken, mEntity, kAllocBucketGeneral);
    }
    if (mGraph)
    {
        mGraph->setVariableValueBool(jvrMovementNames().energyModifierEnable, true);
    }
}

JVRMovementController::~JVRMovementController() = default;

// The cast picks the const lookup, and a flag the table does not hold counts as false.
bool JVRMovementController::tableBool(ZKPropertyKey const& key) const
{
    return static_cast<IZKPropertyMap const&>(mVariableTable).getBool(key, false);
}

void JVRMovementController::setGraphFloats(JVRMovementTriple const& names, ZKUVector3 const& value, bool zeroHeight)
{
    if (!mGraph)
    {
        return;
    }
    mGraph->setVariableValue(names.x, value.x);
    // Y is written even when it is not wanted, because the graph would otherwise keep an older
    // height, such as the landing height that executeTransition puts into the same names.
    mGraph->setVariableValue(names.y, zeroHeight ? 0.0f : value.y);
    mGraph->setVariableValue(names.z, value.z);
}

void JVRMovementController::sendToAnimal(unsigned int type)
{
    mBus.dispatchTargetedMessage(mEntity.getGUID(), ZKUMessage(type));
}

void JVRMovementController::addEvent(ZKStringToken const& name)
{
    if (mGraph)
    {
        mGraph->addEvent(name);
    }
}

// The flag lives on the entity. While it is true, updateMove does not bend the path around other
// animals.
void JVRMovementController::setForcingTurnOrAlign(bool value)
{
    if (IZKEntity* const self = animal())
    {
        self->setProperty(kForcingTurnOrAlignToken, value, kAllocBucketGeneral);
    }
}

// Does no route planning itself. Where a new route is needed it ends the old one and sets
// mReroute, and the next update that is free to do so calls startMove.
void JVRMovementController::processMessage(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    JVRMovementNames const& names = jvrMovementNames();
    if (type == ZKUMsg::PathNeedsReevaulation || type == ZKUMsg::RebuildRoutes)
    {
        mPlanner.terminateRoute();
        mReroute = true;
        addEvent(names.squawk);
    }
    else if (type == ZKAMsg::TransitionOutOfRange || type == JVRMsg::EntityBuiltOn)
    {
        endTransition(false);
    }
    else if (type == ZKAMsg::TransitionStand || type == ZKAMsg::TransitionSwim || type == ZKAMsg::ExitClimbingMode)
    {
        // The animal has reached the far side, so the transition counts as a success and
        // ReactionComplete goes out. In the branch above it was broken off, and
        // ClearReactionCompleteEvent is sent instead.
        endTransition(true);
    }
    else if (type == ZKAMsg::PathComplete)
    {
        // During a quick reaction the message is dropped whole: the path is not marked complete
        // and no transition starts.
        if (tableBool(kInQuickReactionToken))
        {
            return;
        }
        // The message also comes when a stretch ends at a bridge, so only the end of the whole
        // route sets the path-complete variable.
        if (mPlanner.getRoute().isAtEnd())
        {
            mVariableTable.setProperty(kPathCompleteToken, true, kAllocBucketGeneral);
            IZKEntity const* const target = mInfo ? mInfo->getMoveTargetAsEntity() : nullptr;
            if (target != nullptr)
            {
                ZKString line;
                line.printf("arrived %s", target->getName().getStr().c_str());
                jvrReportAI(mpReports, mEntity, line.c_str());
            }
        }
        if (mGraph)
        {
            mGraph->setVariableValueBool(names.dockingInProgress, false);
            mGraph->setVariableValueBool(names.dockingBlendEnable, true);
        }
        mDockingChanged = true;
        // A route that stopped at a bridge goes on with the jump, dive or other crossing right
        // away. Otherwise the animal just returns to its normal pace.
        if (!mInTransition && mPlanner.getRoute().getCurrentTransitionType() != kNavTransitionNone)
        {
            executeTransition();
        }
        else
        {
            restoreLocomotionState();
        }
    }
    else if (type == ZKAMsg::MarkInAlign)
    {
        // While this is set, the stuck check keeps its timer at zero, since an animal turning on
        // the spot does not get anywhere.
        mAligning = true;
    }
    else if (type == ZKAMsg::GoBackLocomotionTriggered)
    {
        mAligning = false;
    }
    else if (type == ZKAMsg::TriggerFallFromClimb && mClimbing)
    {
        sendToAnimal(ZKAMsg::EnableAllBehaviorEvents);
        endTransition(false);
        mPlanner.terminateRoute();
        mReroute = true;
        addEvent(names.transitionFall);
    }
}

// The order matters: timers run first, then the target is sampled, then the route may be
// restarted, and only then are the planner and the graph updated. The partial-route variable is
// cleared at the start and set at the end, so an early return leaves it false.
void JVRMovementController::update()
{
    float const dt = mTime.getFrameDeltaInSeconds();
    *mpHasPartialRouteVar = false;
    // Started when a jump ends. With 0.05 s left and frames of 0.03 s it goes to 0.02 and then to
    // -0.01, where collision is switched on; the outer test then fails, so the message is sent
    // once.
    if (mCollisionRestoreTimer > 0.0f)
    {
        mCollisionRestoreTimer -= dt;
        if (mCollisionRestoreTimer <= 0.0f)
        {
            mBus.dispatchTargetedMessage(mEntity.getGUID(), ZKUMsgGamePhysics(mEntity, jvrMovementNames().collisionOn));
        }
    }
    if (mGraph)
    {
        mGraph->setVariableValue(jvrMovementNames().swim, tableBool(kInWaterToken) ? 1.0f : 0.0f);
    }
    if (mInTransition)
    {
        mTransitionTimer += dt;
        // Rescues the animal from a transition whose closing message never arrives: the transition
        // is broken off, the route dropped and a new one requested.
        if (mTransitionTimer >= mTransitionTimeout)
        {
            endTransition(false);
            mPlanner.terminateRoute();
            mReroute = true;
        }
    }
    // An animal deleted mid-move is not steered, asked about or written for any more.
    if (animal() == nullptr)
    {
        return;
    }
    if (!mInfo || !mInfo->hasMoveTarget())
    {
        // mMoving makes this clean-up run once, on the first update after the target has gone, and
        // not on each idle frame.
        if (mMoving)
        {
            mMoving = false;
            mPlanner.terminateRoute();
            if (mGraph)
            {
                mGraph->setVariableValueBool(jvrMovementNames().dockingInProgress, false);
            }
            mDockingChanged = true;
            mVariableTable.setProperty(kReadyToDockToken, false, kAllocBucketGeneral);
            // A held transition, such as a leap in mid-air, is allowed to finish. Its message or
            // the timeout ends it later, even though the route is already gone.
            if (!mTransitionHeld)
            {
                endTransition(false);
            }
        }
        *mpCurrentlyMovingVar = false;
        return;
    }
    updateTargetPosition();
    bool const changed = mInfo->hasChanged();
    if (!mMoving || changed || mTargetMoved || mReroute)
    {
        // The animal cannot take a new route in the middle of a crossing. The request is
        // remembered, and the first update after the transition carries it out.
        if (mInTransition)
        {
            mReroute = true;
        }
        else if (!(mTargetMoved && !changed && !mReroute && mMoving &&
                   mPlanner.getRoute().getRouteLength() >= kRestartRouteLength))
        {
            // Skipped when a drifting target is the only reason and the route still has at least
            // kRestartRouteLength shapes. plannerUpdate passes the new target to the planner each
            // frame anyway, so a long route need not start over.
            startMove();
            mReroute = false;
        }
    }
    if (mClimbing)
    {
        IZKEntity const* const self = animal();
        // The climb path is generated a single time per climb, after the graph's climbing planner
        // has been reset. The route planner and updateMove stay idle until the climb ends, so they
        // cannot write other targets over it.
        if (mClimbPathPending && mGraph && self != nullptr)
        {
            mGraph->resetPlannerForClimbing(jvrMovementNames().baseFrame.getStr().c_str(), kClimbReach);
            mGraph->generatePathForClimbing(self->getWorldTranslation(), mClimbTarget);
            mClimbPathPending = false;
        }
    }
    else
    {
        plannerUpdate();
        updateMove();
        updateSpeedScale();
        // Not reached while climbing, so a change of target seen during a climb stays flagged
        // until a frame that can act on it.
        mInfo->clearChanged();
    }
    // The flag keeps dynamicDocking from starting a docking in the same frame in which the docking
    // variables were changed. Clearing it last opens the way for the next frame.
    mDockingChanged = false;
    *mpHasPartialRouteVar = mPlanner.getRoute().isPartialRoute();
    *mpCurrentlyMovingVar = mMoving;
}

// Looks at the target at intervals and not every frame, so mTargetMoved is true for at most the
// one update in which a sample is taken.
void JVRMovementController::updateTargetPosition()
{
    mTargetMoved = false;
    mTargetSampleTimer += mTime.getFrameDeltaInSeconds();
    if (mTargetSampleTimer <= kTargetSampleInterval)
    {
        return;
    }
    mTargetSampleTimer = 0.0f;
    mSteeringTarget = jvrMovementFlat(mInfo->getMoveTarget().getTranslation());
    // Measured on the ground and against the previous sample, not against the start of the move.
    // Without the mMoving test the first sample of a move would be compared with a point from an
    // earlier one.
    if (mMoving && (mSteeringTarget - mLastSampledTarget).lengthSqr() > kTargetMovedDistSqr)
    {
        mTargetMoved = true;
    }
    mLastSampledTarget = mSteeringTarget;
}

// Clears what the last move left behind before a route is planned: the docking flags, the climb,
// the path-complete variable and the slow pace.
void JVRMovementController::startMove()
{
    mDockEffectPlaced = false;
    if (!mInfo->hasMoveTarget())
    {
        return;
    }
    JVRMovementNames const& names = jvrMovementNames();
    mClimbing = false;
    // A countdown left over from an abandoned teleport would make initiateTeleport return early,
    // and the animal would go to the old destination.
    mTeleportTimer = 0.0f;
    if (mGraph)
    {
        mGraph->setVariableValueBool(names.dockingInProgress, false);
        mGraph->setVariableValueBool(names.dockingBlendEnable, true);
    }
    mDockingChanged = true;
    mVariableTable.setProperty(kPathCompleteToken, false, kAllocBucketGeneral);
    restoreLocomotionState();
    moveToTarget();
}

void JVRMovementController::moveToTarget()
{
    if (animal() == nullptr)
    {
        return;
    }
    mSteeringTarget = mInfo->getMoveTarget().getTranslation();
    // An animal that does not float wades on the pond's floor: its routes start on land, as its
    // planner updates see them.
    eNavShapeType const type = mApplyBuoyancy && tableBool(kInWaterToken) ? kNavShapeWater : kNavShapeLand;
    ZKUVector3 position;
    ZKUVector3 direction;
    calculatePathingPosAndDirection(position, direction);
    // The direction can be zero here, when the base bone stands exactly over the entity's origin,
    // and it is not of unit length otherwise.
    direction.safeNormalize();
    mPlanner.moveTo(position, mSteeringTarget, type, mTerrainBias, mTerrainBiasAmount, mAnimalSize, direction);
    IZKEntity const* const target = mInfo->getMoveTargetAsEntity();
    // Reported only when the name changes, so repeated routes to the same target give one line.
    if (target != nullptr && target->getName() != mLastReportedTarget)
    {
        mLastReportedTarget = target->getName();
        ZKString line;
        line.printf("moving to %s (route %d shapes)", target->getName().getStr().c_str(),
                    mPlanner.getRoute().getRouteLength());
        jvrReportAI(mpReports, mEntity, line.c_str());
    }
}

// Gives the point and direction from which routes are planned. The direction may have any length,
// so callers normalise it. Without an entity neither output is written.
void JVRMovementController::calculatePathingPosAndDirection(ZKUVector3& position, ZKUVector3& direction) const
{
    IZKEntity const* const self = animal();
    if (self == nullptr)
    {
        return;
    }
    ZKUTransform const& world = self->getWorldTransform();
    ZKUVector3 const entityPosition = world.getTranslation();
    ZKUTransform base;
    bool const hasBase = mGraph && mGraph->getBaseBoneWorldTransform(base);
    // Bipeds on land, and animals whose graph has no base bone, are planned from their origin
    // along their forward axis. A biped in the water uses the bone like the others.
    if ((mIsBiped && !tableBool(kInWaterToken)) || !hasBase)
    {
        position = entityPosition;
        world.getAxisForward(direction);
        return;
    }
    position = base.getTranslation();
    // The bone supplies the place on the ground, and the entity the height. With the entity at (0,
    // 1, 0) and the bone at (0, 1.4, 0.5), the position is (0, 1, 0.5) and the direction (0, 0,
    // 0.5).
    position.y = entityPosition.y;
    direction = jvrMovementFlat(position - entityPosition);
}

void JVRMovementController::updateMove()
{
    JVRMovementNames const& names = jvrMovementNames();
    IZKEntity const* const self = animal();
    if (!mInTransition && self != nullptr && !self->getBool(kForcingTurnOrAlignToken, false))
    {
        // Has to come before the target is written to the graph below, because it moves
        // mSteeringTarget. It is skipped while the animal is forced to turn or align.
        boidsHack();
    }
    eNavSegmentTransitionType const segment = mPlanner.getRoute().getCurrentTransitionType();
    // Once the planner has moved past the bridge, the crossing is over. Held transitions are left
    // out because their route gets past the bridge before the animal does.
    if (!mTransitionHeld && segment == kNavTransitionNone)
    {
        endTransition(false);
    }
    bool inProgress = false;
    if (mGraph)
    {
        // Read back from the graph and not kept in a member, so a docking that the graph has ended
        // by itself is noticed.
        mGraph->getVariableValueBool(names.dockingInProgress, inProgress);
    }
    if (!mInTransition)
    {
        if (segment == kNavTransitionNone)
        {
            setGraphFloats(jvrMovementNames().target, mSteeringTarget, true);
        }
        else if (!inProgress)
        {
            executeTransition();
        }
    }
    // Tested again because executeTransition may have just started one. It writes the same graph
    // targets, and the mode outputs would overwrite them.
    if (!mInTransition && animal() != nullptr)
    {
        updateModeOutputs(inProgress);
    }
    if (mInTransition && segment == kNavTransitionTeleport && mTeleportTimer > 0.0f)
    {
        // Counts down the wait that initiateTeleport began. executeTeleport leaves the transition
        // open, and a later update closes it when the route has moved past the bridge or the time
        // is up.
        mTeleportTimer -= mTime.getFrameDeltaInSeconds();
        if (mTeleportTimer <= 0.0f)
        {
            executeTeleport();
        }
    }
    mMoving = true;
}

void JVRMovementController::updateModeOutputs(bool dockingInProgress)
{
    switch (mInfo->getMoveMode())
    {
    case ZKMovementModeTypes::kDockOrientToAlignTarget:
    case ZKMovementModeTypes::kAdvanceOrientToAlignTarget:
        setGraphFloats(jvrMovementNames().dockTarget, mInfo->getAlignmentTarget().getTranslation(), true);
        break;
    case ZKMovementModeTypes::kStationaryAlign:
    {
        // The animal stays where it is and only turns, so the alignment point also replaces the
        // steering target that updateMove has just written.
        ZKUVector3 const align = mInfo->getAlignmentTarget().getTranslation();
        setGraphFloats(jvrMovementNames().dockTarget, align, true);
        setGraphFloats(jvrMovementNames().target, align, true);
        break;
    }
    case ZKMovementModeTypes::kDockWithOffsetAlignToMoveTarget:
        dockWithOffset(dockingInProgress);
        break;
    case ZKMovementModeTypes::kMoveToTarget:
        setGraphFloats(jvrMovementNames().dockAlign, mInfo->getMoveTarget().getTranslation(), true);
        break;
    case ZKMovementModeTypes::kDockOrientAsAlignTarget:
    {
        ZKUVector3 const move = mInfo->getMoveTarget().getTranslation();
        ZKUVector3 forward;
        mInfo->getAlignmentTarget().getAxisForward(forward);
        setGraphFloats(jvrMovementNames().dockTarget, move, true);
        // Turns a facing into a point to look at, by going kDockDirectionOffset along the forward
        // axis from the target. With the target at (10, 0, 5) and forward (0, 0, 1), an offset of
        // 2 gives (10, 0, 7).
        setGraphFloats(jvrMovementNames().dockAlign, move + forward * kDockDirectionOffset, true);
        setGraphFloats(jvrMovementNames().dockDirection, forward, true);
        break;
    }
    default:
        break;
    }
}

// Brings the animal to a ring around the target instead of onto it: it slows down when near, and
// inside the ring's reach it is declared ready to dock.
void JVRMovementController::dockWithOffset(bool dockingInProgress)
{
    ZKUVector3 const target = mInfo->getMoveTarget().getTranslation();
    setGraphFloats(jvrMovementNames().dockAlign, target, true);
    ZKUVector3 position;
    ZKUVector3 direction;
    calculatePathingPosAndDirection(position, direction);
    ZKUVector3 const away = jvrMovementFlat(position - target);
    float const distSqr = away.lengthSqr();
    if (!mUseTransitionDocking)
    {
        if (distSqr < kSlowDownDistSqr)
        {
            setupSlowLocomotion(false, true);
        }
        else if (!dockingInProgress)
        {
            // Back outside the slow range the normal pace returns, except during a docking, which
            // has slowed the animal for its own sake.
            restoreLocomotionState();
        }
    }
    // If the two distances were 1.0 and 0.5 and the margin 0.1, the reach would be 1.6, and the
    // comparison would use 2.56, the square.
    float const reach = mDockDistance + mObjectDockingDistance + kDockingMargin;
    if (distSqr > reach * reach)
    {
        mVariableTable.setProperty(kReadyToDockToken, false, kAllocBucketGeneral);
        return;
    }
    // The squared range, the same number the squared distance is compared with.
    mVariableTable.setProperty(kCurrentObjectDockDistanceToken, reach * reach, kAllocBucketGeneral);
    mVariableTable.setProperty(kReadyToDockToken, true, kAllocBucketGeneral);
    setupSlowLocomotion(false, false);
    // Done once per move, since startMove resets the flag. The effect lies on the animal's side of
    // the target at the docking distance without the margin: for a target at the origin, an animal
    // at (0, 0, 1.6) and a distance of 1.5 it is placed at (0, 0, 1.5), pointing back to the
    // target.
    if (!mDockEffectPlaced)
    {
        ZKUVector3 const out = away.normalized();
        ZKUVector3 effect = target + out * (mDockDistance + mObjectDockingDistance);
        effect.y = target.y;
        setGraphFloats(jvrMovementNames().effectPosition, effect);
        setGraphFloats(jvrMovementNames().effectDirection, -out, true);
        mDockEffectPlaced = true;
    }
}

// Publishes how much of the way is left as a fraction, not as a number out of 100: for a move that
// began 10 units away, a head 4 units from the target gives 0.4. It can exceed 1 when the animal
// moves away.
void JVRMovementController::updateSpeedScale()
{
    if (animal() == nullptr || !mInfo->isMoveStartPosValid() || !mInfo->hasMoveTarget() || !mGraph)
    {
        return;
    }
    ZKUVector3 const target = mInfo->getMoveTarget().getTranslation();
    float const whole = (target - mInfo->getMoveStartPos()).length();
    // A move that starts at its target has no way to go: it is done.
    float const percent =
        whole < kEpsilon ? 0.0f : (target - mGraph->getHeadBoneTransform().getTranslation()).length() / whole;
    mVariableTable.setProperty(kPercentDistToTargetToken, percent, kAllocBucketGeneral);
}

// Starts the crossing of the route's current bridge: it picks the graph event and the time limit
// for the kind of bridge, publishes the points the animation needs, and marks the transition as
// running. endTransition is the counterpart that undoes this.
void JVRMovementController::executeTransition()
{
    JVRMovementNames const& names = jvrMovementNames();
    // Only jump, emerge and dive set this again below. The others may end as soon as the route has
    // moved on.
    mTransitionHeld = false;
    if (mGraph)
    {
        mGraph->setVariableValueBool(names.dockingInProgress, false);
    }
    mDockingChanged = true;
    ZKNavRouteSnapShot const& route = mPlanner.getRoute();
    ZKNavRepBridge const& bridge = route.getCurrentNavBridge();
    ZKUVector3 start = bridge.mStart;
    ZKUVector3 end = bridge.mEnd;
    ZKStringToken const* event = nullptr;
    float const diveDepth = static_cast<IZKPropertyMap const&>(mVariableTable).getFloat(kdiveDepthToken, 1.0f);
    switch (route.getCurrentTransitionType())
    {
    case kNavTransitionJump:
        mJumping = true;
        mTransitionTimeout = kDefaultTransitionTimeout;
        // The route reaches the landing before the leap does: the graph says when the animal stands.
        mTransitionHeld = true;
        faceJumpLanding(end);
        if (mUseTargetedJumping)
        {
            // The precise animations know only up and down, so a landing at the same height counts
            // as down.
            event = end.y > start.y ? &names.preciseJumpUp : &names.preciseJumpDown;
        }
        else
        {
            float const rise = end.y - start.y;
            // Small differences in height are leapt over. If kJumpOverHeight were 0.5, a rise of
            // 0.3 would choose JumpOver, 0.8 JumpUp and -0.8 JumpDown.
            event = std::fabs(rise) < kJumpOverHeight ? &names.jumpOver : rise > 0.0f ? &names.jumpUp : &names.jumpDown;
        }
        break;
    case kNavTransitionEmerge:
        event = &names.emerge;
        // The animal comes from below the surface, so the effect's start point is lowered: with a
        // depth of 1.0, a bridge start at height 2.0 becomes 1.0. A dive lowers its end instead.
        start.y -= diveDepth;
        mTransitionHeld = true;
        mTransitionTimeout = kHeldTransitionTimeout;
        break;
    case kNavTransitionDive:
        event = &names.dive;
        end.y -= diveDepth;
        if (tableBool(kInWaterToken))
        {
            mPlanner.terminateRoute();
            mReroute = true;
        }
        mTransitionHeld = true;
        mTransitionTimeout = kHeldTransitionTimeout;
        break;
    case kNavTransitionTeleport:
        mTransitionTimeout = kTeleportTimeout;
        // A teleport sends no leap or dive event and publishes no points, so it returns early. The
        // countdown begun here leads to executeTeleport through updateMove.
        initiateTeleport(bridge);
        mInTransition = true;
        *mpInTransitionVar = true;
        return;
    case kNavTransitionClimb:
        event = &names.initiateClimb;
        mClimbTarget = bridge.mAuxiliary;
        mClimbing = true;
        *mpInTransitionVar = true;
        // The path itself is generated by a following update, which then sees mClimbing and leaves
        // the route planner alone.
        mClimbPathPending = true;
        mTransitionTimeout = kClimbTimeout;
        break;
    default:
        break;
    }
    setGraphFloats(jvrMovementNames().target, end);
    setGraphFloats(jvrMovementNames().dockTarget, end);
    setGraphFloats(jvrMovementNames().transitionTarget, end);
    setGraphFloats(jvrMovementNames().effectPosition, start);
    setGraphFloats(jvrMovementNames().effectDirection, bridge.mDirection, true);
    // A bridge without an event of its own does not become a transition, although its points have
    // been published.
    if (event == nullptr)
    {
        return;
    }
    if (mJumping)
    {
        ZKString line;
        line.printf("jumping from (%.2f %.2f %.2f) to (%.2f %.2f %.2f)", start.x, start.y, start.z, end.x, end.y,
                    end.z);
        jvrReportAI(mpReports, mEntity, line.c_str());
    }
    // Shoving and behaviour events are switched off for the crossing and are switched on again
    // only in endTransition. A transition that has started must therefore end through that method.
    sendToAnimal(ZKAMsg::DisableAnimalShove);
    addEvent(*event);
    mInTransition = true;
    *mpInTransitionVar = true;
    mTransitionTimer = 0.0f;
    if (mAttentionEvent)
    {
        mBus.dispatchTargetedMessage(mEntity.getGUID(),
                                     ZKPropertyMapMessage(ZKAMsg::AttentionEventGenerated, mAttentionEvent));
    }
    sendToAnimal(ZKAMsg::DisableAllBehaviorEvents);
}

// The leap carries the animal along its facing, so it takes off facing its landing, however it
// came to the take-off.
void JVRMovementController::faceJumpLanding(ZKUVector3 const& landing)
{
    IZKEntity const* const self = animal();
    if (self == nullptr || !mGraph)
    {
        return;
    }
    ZKUVector3 const position = self->getWorldTransform().getTranslation();
    ZKUVector3 const ahead = jvrMovementFlat(landing - position);
    // A landing straight above or below gives no direction on the ground, so the animal keeps its
    // facing. Otherwise it is turned where it stands.
    if (ahead.lengthSqr() > kEpsilon)
    {
        mGraph->snapTo(position, ahead.normalized());
    }
}

// Does nothing when no transition is running, so its callers need not check first. The result only
// decides which message the animal gets; the clean-up is the same.
void JVRMovementController::endTransition(bool success)
{
    if (!mInTransition)
    {
        return;
    }
    sendToAnimal(ZKAMsg::EnableAllBehaviorEvents);
    mInTransition = false;
    mClimbing = false;
    *mpInTransitionVar = false;
    mTransitionHeld = false;
    mTransitionTimer = 0.0f;
    sendToAnimal(success ? ZKAMsg::ReactionComplete : ZKAMsg::ClearReactionCompleteEvent);
    // A leap also has to lead the graph back to walking. Collision does not return at once: the
    // timer started here lets update switch it on after a delay.
    if (mJumping)
    {
        if (IZKEntity const* const self = animal())
        {
            ZKUVector3 const at = self->getWorldTransform().getTranslation();
            ZKString line;
            line.printf("landed at (%.2f %.2f %.2f)", at.x, at.y, at.z);
            jvrReportAI(mpReports, mEntity, line.c_str());
        }
        addEvent(jvrMovementNames().goBackLocomotion);
        mJumping = false;
        mCollisionRestoreTimer = kCollisionRestoreDelay;
    }
    restoreLocomotionState();
    sendToAnimal(ZKAMsg::EnableAnimalShove);
}

// Stores the destination and starts the countdown; the animal itself is not moved yet. A call
// during a countdown is ignored, so the wait cannot be prolonged.
void JVRMovementController::initiateTeleport(ZKNavRepBridge const& bridge)
{
    if (mTeleportTimer > 0.0f)
    {
        return;
    }
    ZKUVector3 forward = jvrMovementFlat(bridge.mDirection);
    forward.safeNormalize();
    ZKUVector3 const up(0.0f, 1.0f, 0.0f);
    mTeleportTransform.makeIdentity();
    // The columns are side, up and forward. For forward (0, 0, 1) the cross product gives the side
    // (1, 0, 0). A bridge direction that is vertical or zero leaves no forward, and the rotation
    // stays the identity.
    if (!forward.isPreciselyZero())
    {
        mTeleportTransform.setCol(0, up.cross(forward));
        mTeleportTransform.setCol(1, up);
        mTeleportTransform.setCol(2, forward);
    }
    mTeleportTransform.setTranslation(bridge.mEnd);
    mTeleportPosition = bridge.mEnd;
    mTeleportDirection = bridge.mDirection;
    mTeleportTimer = kDefaultTeleportTime;
    addEvent(jvrMovementNames().wait);
    mBus.dispatchTargetedMessage(mEntity.getGUID(), ZKUMsgPlaySoundFromEntity(jvrMovementNames().teleportStart,
                                                                             jvrMovementNames().noEmitter));
}

void JVRMovementController::executeTeleport()
{
    IZKEntity* const self = animal();
    if (self == nullptr)
    {
        return;
    }
    self->setProperty(kJustTeleportedToken, true, kAllocBucketGeneral);
    self->setWorldTransform(mTeleportTransform, true);
    mTeleportTimer = 0.0f;
    if (mGraph)
    {
        // The entity and the graph are both put at the destination. Moving just one would leave
        // the animation and the animal in different places.
        mGraph->snapTo(mTeleportPosition, mTeleportDirection);
    }
    addEvent(jvrMovementNames().goBackLocomotion);
    mBus.dispatchTargetedMessage(mEntity.getGUID(), ZKUMsgPlaySoundFromEntity(jvrMovementNames().teleportEnd,
                                                                             jvrMovementNames().noEmitter));
}

// With force the energy modifier is switched off again even if the animal is already slow, which
// dynamicDocking does on each docking frame. The event flag decides whether the graph is also told
// to GoSlow.
void JVRMovementController::setupSlowLocomotion(bool force, bool event)
{
    if (mSlowLocomotion && !force)
    {
        return;
    }
    if (mGraph)
    {
        mGraph->setVariableValueBool(jvrMovementNames().energyModifierEnable, false);
    }
    mSlowLocomotion = true;
    if (event)
    {
        addEvent(jvrMovementNames().goSlow);
    }
}

// Undoes setupSlowLocomotion and does nothing at normal pace, so CancelGoSlow is sent once for
// each slow phase.
void JVRMovementController::restoreLocomotionState()
{
    if (!mSlowLocomotion)
    {
        return;
    }
    if (mGraph)
    {
        mGraph->setVariableValueBool(jvrMovementNames().energyModifierEnable, true);
    }
    addEvent(jvrMovementNames().cancelGoSlow);
    mSlowLocomotion = false;
}

// Advances the route from the animal's present place, and outside a transition also looks for a
// docking or a forced turn. Each step that takes charge returns early, so at most one of them
// steers in a frame.
void JVRMovementController::plannerUpdate()
{
    IZKEntity const* const self = animal();
    if (self == nullptr || mInfo->getMoveMode() == ZKMovementModeTypes::kStationaryAlign)
    {
        return;
    }
    // Read afresh each frame, which also removes the detour that boidsHack added to the steering
    // target in the previous one.
    mSteeringTarget = mInfo->getMoveTarget().getTranslation();
    eNavShapeType const type = mApplyBuoyancy && tableBool(kInWaterToken) ? kNavShapeWater : kNavShapeLand;
    ZKUVector3 position;
    ZKUVector3 direction;
    // In a transition the animation may swing the base bone about, so the entity's own place and
    // facing are used. The table can ask for the bone instead, but not for a teleport.
    if (mInTransition && (mPlanner.getRoute().getCurrentTransitionType() == kNavTransitionTeleport ||
                          !tableBool(kTempPreciseBridgeTransitionsToken)))
    {
        position = self->getWorldTranslation();
        self->getWorldTransform().getAxisForward(direction);
    }
    else
    {
        calculatePathingPosAndDirection(position, direction);
    }
    if (checkStuckAndReroute(position))
    {
        return;
    }
    direction = jvrMovementFlat(direction);
    direction.safeNormalize();
    float const turnRadius = getTurnRadius();
    mPlanner.update(position, turnRadius, direction, mSteeringTarget, type, mTerrainBias, mTerrainBiasAmount,
                    mAnimalSize);
    // The planner was updated even during a transition, since that is how the route gets past the
    // bridge. Docking and forced turns wait until it is over.
    if (mInTransition)
    {
        return;
    }
    bool inProgress = false;
    if (dynamicDocking(position, direction, turnRadius, type, inProgress))
    {
        return;
    }
    if (tableBool(kInWaterToken))
    {
        ZKUVector3 surface;
        ZKNavShape* shape = nullptr;
        // With the surface more than kDeepWaterHeight above the animal, it has room to turn and
        // gets no forced turn.
        if (mNavigation.findClosestNavShapeAndPos(position, surface, &shape, kNavShapeWater) && shape != nullptr &&
            surface.y - position.y > kDeepWaterHeight)
        {
            return;
        }
    }
    if (tableBool(kIsDockingToken))
    {
        return;
    }
    forcedTurns(position, direction, turnRadius, type);
}

// Keeps the last reported radius for frames in which the graph gives none. Falling back to zero
// would shrink the docking reach to nothing.
float JVRMovementController::getTurnRadius()
{
    float radius = 0.0f;
    // A radius that is not a finite number counts as none reported.
    if (mGraph && mGraph->getTurnRadiusFromCurrentModifier(radius) && std::isfinite(radius))
    {
        mLastTurnRadius = radius;
    }
    return mLastTurnRadius;
}

// Leads the animal along a curve so that it arrives at the next bridge, or at a final target that
// asks for a facing, already pointing the right way. The result tells plannerUpdate that docking
// is steering, so no forced turn is added.
bool JVRMovementController::dynamicDocking(ZKUVector3 const& position, ZKUVector3 const& direction, float turnRadius,
                                           eNavShapeType type, bool& inProgress)
{
    JVRMovementNames const& names = jvrMovementNames();
    if (mGraph)
    {
        mGraph->getVariableValueBool(names.dockingInProgress, inProgress);
    }
    if (tableBool(kTempDynamicDockingEnabledToken) && !inProgress && mGraph)
    {
        ZKUVector3 point;
        ZKUVector3 facing;
        eNavSegmentTransitionType kind = kNavTransitionNone;
        // A nearby bridge is preferred, and the final target is tried only without one. The comma
        // expression first resets kind, because the failed call may have written to it and a later
        // test relies on it.
        bool const found = mPlanner.getNextTransitionInfo(point, facing, kind) ||
                           (kind = kNavTransitionNone, finalDestinationHasDirection(point, facing));
        // Reach grows with the turning circle. Squares are compared: if the factor were 4, a
        // radius of 2 would give 16, which admits points up to 4 units away.
        float const reachSqr = kDynamicDockingReachSqrFactor * turnRadius * turnRadius;
        float turnBias = 0.0f;
        if (found && !mDockingChanged && (point - position).lengthSqr() <= reachSqr &&
            mPlanner.isViableDockingPath(position, direction, point, facing, mEntityScale, turnBias,
                                         kPathPredictionTestRadius, type))
        {
            mGraph->setVariableValue(names.dockSplineTargetX, point.x);
            mGraph->setVariableValue(names.dockSplineTargetZ, point.z);
            mGraph->setVariableValue(names.dockSplineDirectionX, facing.x);
            mGraph->setVariableValue(names.dockSplineDirectionZ, facing.z);
            mGraph->setVariableValue(names.dockTurnBias, turnBias);
            // An animal that is turning on the spot and has the quick way out breaks off the turn
            // at once. Others are asked to go back to walking in the usual way.
            if (mAligning && mHasEmergencyGoTo)
            {
                addEvent(names.instantGoToLocomotion);
                mAligning = false;
            }
            else
            {
                addEvent(names.goBackLocomotion);
            }
            // The docking counts as begun only if the graph has a modifier that can carry it out.
            // If not, the attempt is repeated in a later frame.
            if (mGraph->anyActiveLocomotionModifiers())
            {
                mGraph->setVariableValueBool(names.dockingInProgress, true);
                mDockingChanged = true;
                inProgress = true;
                if (kind != kNavTransitionNone)
                {
                    mGraph->setVariableValueBool(names.dockingBlendEnable, false);
                }
            }
        }
    }
    if (inProgress)
    {
        setupSlowLocomotion(true, false);
    }
    return inProgress;
}

// Decides what to do when the target lies too far to the side: turn freely if there is room, turn
// to the side that is clear, or stop and align on the spot when neither is.
void JVRMovementController::forcedTurns(ZKUVector3 const& position, ZKUVector3 const& direction, float turnRadius,
                                        eNavShapeType type)
{
    ZKUVector3 toTarget = jvrMovementFlat(mSteeringTarget - position);
    toTarget.safeNormalize();
    // Both vectors lie on the ground, so this is the cosine of the angle between heading and
    // target. With the default limit of about 0.77, a target 30 degrees off (0.87) needs nothing,
    // and one 60 degrees off (0.5) goes on to the checks below.
    float const c = direction.dot(toTarget);
    if (c >= mRoutePredictionThreshold)
    {
        clearForcedMove(false);
        return;
    }
    JVRAIPlanner::eClearDirection side = JVRAIPlanner::kClearNeither;
    if (mPlanner.isTurnAreaClear(turnRadius, direction, position, type, side))
    {
        clearForcedMove(false);
        return;
    }
    if (side == JVRAIPlanner::kClearNeither)
    {
        clearForcedMove(true);
    }
    else if (side != mForcedTurnState && c < kForcedTurnCosine)
    {
        // Sent only when the side changes, with 1 for kClearSide and -1 for the other one, so the
        // graph is not given the same order every frame.
        if (mGraph)
        {
            mGraph->setVariableValue(jvrMovementNames().forceTurn, side == JVRAIPlanner::kClearSide ? 1.0f : -1.0f);
        }
        mForcedTurnState = side;
    }
    // Also covers the case with no clear side, since clearForcedMove does not set the flag when it
    // aligns.
    setForcingTurnOrAlign(true);
}

// Only the two modes that orient the animal have a facing. The point is written in any case, so
// callers must go by the result.
bool JVRMovementController::finalDestinationHasDirection(ZKUVector3& point, ZKUVector3& facing) const
{
    ZKMovementModeTypes::eMovementModes const mode = mInfo->getMoveMode();
    point = mInfo->getMoveTarget().getTranslation();
    if (mode == ZKMovementModeTypes::kDockOrientToAlignTarget)
    {
        facing = mInfo->getAlignmentTarget().getTranslation() - point;
    }
    else if (mode == ZKMovementModeTypes::kDockOrientAsAlignTarget)
    {
        mInfo->getAlignmentTarget().getAxisForward(facing);
    }
    else
    {
        return false;
    }
    facing = jvrMovementFlat(facing);
    // After flattening nothing may be left, for instance when the alignment target is straight
    // above the move target. With the points (4, 0, 4) and (4, 3, 8) the facing is (0, 0, 4),
    // which becomes (0, 0, 1).
    if (facing.isPreciselyZero())
    {
        return false;
    }
    facing.normalize();
    return true;
}

void JVRMovementController::clearForcedMove(bool align)
{
    // The value 2 stands for no forced turn, so ForceTurn is set back to zero once and not every
    // frame.
    if (mForcedTurnState != 2)
    {
        mForcedTurnState = 2;
        if (mGraph)
        {
            mGraph->setVariableValue(jvrMovementNames().forceTurn, 0.0f);
        }
    }
    if (align)
    {
        sendAlignEvent();
    }
    else
    {
        setForcingTurnOrAlign(false);
    }
}

// Asks the graph to turn the animal on the spot toward the steering target and calls off a docking
// in progress, which would pull it along its curve.
void JVRMovementController::sendAlignEvent()
{
    if (mInTransition)
    {
        return;
    }
    JVRMovementNames const& names = jvrMovementNames();
    ZKUVector3 position;
    ZKUVector3 direction;
    calculatePathingPosAndDirection(position, direction);
    ZKUVector3 toTarget = jvrMovementFlat(mSteeringTarget - position);
    toTarget.safeNormalize();
    setGraphFloats(names.alignPosition, position);
    setGraphFloats(names.alignDirection, toTarget);
    if (mGraph)
    {
        mGraph->setVariableValue(names.alignX, mSteeringTarget.x);
        mGraph->setVariableValue(names.alignZ, mSteeringTarget.z);
        mGraph->setVariableValueBool(names.dockingInProgress, false);
    }
    addEvent(names.alignMove);
    mDockingChanged = true;
    // Normally the turn counts from this moment. With the table flag set, the MarkInAlign message
    // from outside sets mAligning instead.
    if (!tableBool(kTempWaitForGraphEventToMarkAlignToken))
    {
        mAligning = true;
    }
}

// Notices an animal that has stayed near one place for too long, makes it align and asks for a new
// route. On true, plannerUpdate leaves out the rest of its frame.
bool JVRMovementController::checkStuckAndReroute(ZKUVector3 const& position)
{
    float const dt = mTime.getFrameDeltaInSeconds();
    // Standing still is expected during a transition or an alignment, and a frame of no length
    // says nothing. The count starts over from the present position.
    if (mInTransition || mAligning || std::fabs(dt) <= kPreciseEpsilon)
    {
        mStuckTimer = 0.0f;
        mStuckAnchor = position;
        return false;
    }
    if (mStuckTimer > kStuckRerouteThreshold)
    {
        clearForcedMove(true);
        setForcingTurnOrAlign(true);
        mPlanner.terminateRoute();
        mReroute = true;
        mStuckTimer = 0.0f;
        mStuckAnchor = position;
        return true;
    }
    // The anchor stays put while the animal is near it, so walking in a tiny circle also counts as
    // being stuck. Leaving the circle moves the anchor and restarts the timer.
    if ((position - mStuckAnchor).lengthSqr() < kStuckDistSqrThreshold)
    {
        mStuckTimer += dt;
    }
    else
    {
        mStuckTimer = 0.0f;
        mStuckAnchor = position;
    }
    return false;
}

void JVRMovementController::updatePackInfo()
{
    IZKMovementInfo::AnimalList const& animals = mInfo->getAnimalInfoVector();
    // Points of animals no longer perceived must not steer this one.
    if (animals.size() != mPackFrontPoints.size())
    {
        mPackFrontPoints.resize(animals.size());
    }
    float const scale = std::fabs(mEntityScale) > kEpsilon ? mEntityScale : 1.0f;
    // The point lies one stand radius ahead of an animal. It is divided by the scale because a
    // transform with that scale multiplies it back: 1.5 / 2 = 0.75, and 0.75 * 2 = 1.5. This
    // animal's own radius and scale are used for the others as well.
    ZKUVector3 const front(0.0f, 0.0f, mStandRadius / scale);
    for (std::size_t i = 0; i < animals.size(); ++i)
    {
        IZKEntity const* const other = animals[i] != nullptr ? animals[i]->object.getConst() : nullptr;
        // An animal that is gone still fills its place, so the same index means the same animal in
        // both lists.
        mPackFrontPoints[i] = other != nullptr ? other->getWorldTransform().transformPosition(front) : ZKUVector3();
    }
}

// Bends the steering target sideways around the other animals nearby, but keeps its distance and
// height, so the walk changes direction and not length.
void JVRMovementController::boidsHack()
{
    IZKEntity const* const self = animal();
    if (self == nullptr)
    {
        return;
    }
    updatePackInfo();
    ZKUVector3 position;
    ZKUVector3 direction;
    calculatePathingPosAndDirection(position, direction);
    ZKUVector3 const v = jvrMovementFlat(mSteeringTarget - position);
    float const distance = v.length();
    // Guards the division by the distance below, and without other animals there is nothing to
    // avoid.
    if (distance < kEpsilon || mPackFrontPoints.empty())
    {
        return;
    }
    ZKUTransform const& world = self->getWorldTransform();
    ZKUTransform inverse = world;
    inverse.invert();
    ZKUVector3 const local = inverse.transformDirection(v * (1.0f / distance));
    // Starts as the wanted direction, so the target stays in place if the check changes nothing.
    ZKUVector3 avoiding = local;
    float const scale = std::fabs(mEntityScale) > kEpsilon ? mEntityScale : 1.0f;
    mTwist.checkAndAvoidCollision(world, local, avoiding, ZKUVector3(0, 0, 1), scale, mPackFrontPoints, mStandRadius,
                                  kPackLookAheadFactor * mStandRadius, kPackWidthFactor, kPackBlend, kPackBlend);
    float const height = mSteeringTarget.y;
    // Goes the old distance along the new direction. For an animal at the origin with no rotation
    // and a target at (0, 1, 10), an avoiding direction of (0.6, 0, 0.8) gives (6, 1, 8); the
    // height is put back last.
    mSteeringTarget = position + world.transformDirection(avoiding) * distance;
    mSteeringTarget.y = height;
}
