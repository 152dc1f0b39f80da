/*
 * Runs one animal's behaviour graph and turns its output into movement and pose. Construction
 * subscribes to the entity's messages, starts the graph and collects the samplers and modifiers
 * that later calls search. Each generate loads the caller's transform into the character, resets
 * the output, runs the graph between the ragdoll's two hooks, corrects and scales the root motion,
 * moves the character and copies the pose. The character's world transform is the state these
 * steps share, so their order matters. Climbing has its own order: reset the planner, generate a
 * path, then ask for waypoints. Totals kept per frame are reported at destruction.
 */
#include "animation/behaviour/ZKHavokBehaviorComponent.h"

#include "animation/behaviour/hkbSimpleCharacter.h"
#include "animation/nodes/IZKClimbSurface.h"
#include "animation/nodes/ZKClimbSurfaceModifier.h"
#include "animation/nodes/IZKDockingPath.h"
#include "animation/nodes/IZKSurfaceAligner.h"
#include "animation/nodes/ZKCollectAndSampleUtils.h"
#include "animation/nodes/ZKLocomotionUtils.h"
#include "animation/nodes/ZKRagdollController.h"
#include "animation/tree/ZKBehaviorNode.h"
#include "animkit/hkaPose.h"
#include "animkit/hkaSkeleton.h"
#include "behaviour/hkbBehaviorGraph.h"
#include "behaviour/hkbCharacterSetup.h"
#include "behaviour/hkbClosestLocalFrameCollector.h"
#include "behaviour/hkbGeneratorOutput.h"
#include "behaviour/hkbModifierGenerator.h"
#include "behaviour/hkbUtils.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUStringTokenMessage.h"
#include "core/platform/ISALReportWriter.h"
#include "core/string/ZKString.h"
#include "entity/IZKEntity.h"
#include "navigation/ZKLocalFrameFactory.h"
#include "navigation/ZKLocalFramePlanner.h"
#include "physics/IZKHavokPhysicsWorld.h"
#include "physics/IZKPhysicsComponent.h"
#include "physics/havok/ZKHavokUtil.h"
#include "physkit/hkaRagdollInstance.h"
#include "physkit/hkpRigidBody.h"
#include "property/keys/ZKUPropKeys.h"

#include <algorithm>
#include <cmath>

ZKHavokBehaviorComponent::ZKHavokBehaviorComponent(IZKBehaviorKit::ComponentArgs const& args)
    : ZKBehaviorComponentBase(args), ZKUListener(args.handler), mGUID(args.entity.getGUID())
{
    // These four types must stay the same as the list in the destructor, which takes each
    // subscription back with the same GUID and listener.
    for (unsigned int const type : {ZKAMsg::SendBehaviorEvent, ZKAMsg::SetBehaviorVar,
                                    ZKAMsg::DisableAllBehaviorEvents, ZKAMsg::EnableAllBehaviorEvents})
    {
        getMessageHandler().subscribeToTargetedMessage(mGUID, type, this);
    }
    IZKEntity const* const entity = getEntity();
    if (entity != nullptr)
    {
        mName = entity->getName();
    }
    // Without an entity the graph starts at the identity, the name stays as default-constructed
    // and getEntityScale answers 1.
    startupActorsBehavior(entity != nullptr ? entity->getWorldTransform() : ZKUTransform::identity());
}

ZKHavokBehaviorComponent::~ZKHavokBehaviorComponent()
{
    for (unsigned int const type : {ZKAMsg::SendBehaviorEvent, ZKAMsg::SetBehaviorVar,
                                    ZKAMsg::DisableAllBehaviorEvents, ZKAMsg::EnableAllBehaviorEvents})
    {
        getMessageHandler().unsubscribeToTargetedMessage(mGUID, type, this);
    }
    // The report writer is a raw pointer used here for the last time, so a writer that was set has
    // to outlive the component.
    writeRecord();
}

// The last two steps walk the primary graph and leave their lists empty when there is none;
// mDockingVariable then stays -1, which switches the docking test off. The output is allocated
// once, from the bone count at this moment, and generate reuses it for every frame.
void ZKHavokBehaviorComponent::startupActorsBehavior(ZKUTransform const& transform)
{
    startupBehavior(transform);
    storeBasicSkeletalData();
    mOutput = std::make_unique<hkbGeneratorOutput>(getAnimationBoneCount());
    // The samplers are collected with the scale read at startup. scaleRootMotion reads the scale
    // again in each frame, so a later change reaches the root motion but does not collect the
    // samplers anew.
    sampleGraphForPositionGenerator(getEntityScale());
    gatherModifiers();
}

float ZKHavokBehaviorComponent::getEntityScale() const
{
    IZKEntity const* const entity = getEntity();
    return entity != nullptr ? entity->getFloat(kEntityScaleToken, 1.0f) : 1.0f;
}

void ZKHavokBehaviorComponent::sampleGraphForPositionGenerator(float scale)
{
    if (hkbBehaviorGraph* const graph = getPrimaryGraph())
    {
        ZKCollectAndSampleUtils::collectAndSample(graph, makeContext(0.0f), scale, mPositionSamplers);
    }
}

// Walks the whole graph once, so that the per-frame code and the queries only search short lists.
// The pointers stored here are borrowed from the graph and are valid only as long as its nodes
// are.
void ZKHavokBehaviorComponent::gatherModifiers()
{
    hkbBehaviorGraph* const graph = getPrimaryGraph();
    if (graph == nullptr)
    {
        return;
    }
    ZKLocomotionUtils::initializeInfo(*graph, mLocomotionModifiers);
    mDockingVariable = graph->getData().findVariable("DynamicDockingInProgress");
    std::vector<hkbGenerator*> nodes;
    hkbUtils::collectNodesLeafFirst(graph->getRootGenerator(), 0, nodes);
    for (hkbGenerator* node : nodes)
    {
        auto* const wrapper = dynamic_cast<hkbModifierGenerator*>(node);
        hkbModifier* const modifier = wrapper != nullptr ? wrapper->getModifier() : nullptr;
        // One modifier can be wrapped by several generators. Listed twice, a single active docking
        // modifier would count as two in getCurrentDockingModifier, which would then answer null.
        if (auto* const docking = dynamic_cast<IZKDockingPath*>(modifier);
            docking != nullptr &&
            std::find(mDockingModifiers.begin(), mDockingModifiers.end(), docking) == mDockingModifiers.end())
        {
            mDockingModifiers.push_back(docking);
        }
        // An aligner can be a modifier or the generator node itself, so both are tested. One found
        // anywhere in the graph, active or not, turns standUpright off for every frame.
        mHasSurfaceAligner = mHasSurfaceAligner || dynamic_cast<IZKSurfaceAligner*>(modifier) != nullptr ||
                             dynamic_cast<IZKSurfaceAligner*>(node) != nullptr;
    }
}

void ZKHavokBehaviorComponent::processMessage(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    // The two switch messages are told apart by type alone and are handled before the cast,
    // because they need no string. The other two types carry their text in a string token message
    // and are ignored in any other message class.
    if (type == ZKAMsg::DisableAllBehaviorEvents || type == ZKAMsg::EnableAllBehaviorEvents)
    {
        setEventsBlocked(type == ZKAMsg::DisableAllBehaviorEvents);
        return;
    }
    auto const* const token = dynamic_cast<ZKUStringTokenMessage const*>(&message);
    if (token == nullptr)
    {
        return;
    }
    if (type == ZKAMsg::SendBehaviorEvent)
    {
        addEvent(token->getValue().getStr().c_str());
    }
    else if (type == ZKAMsg::SetBehaviorVar)
    {
        setVarFromStr(token->getValue().getStr().c_str());
    }
}

// Only stores the request; applySnap carries it out. A second call before then replaces the first,
// and a generate that returns early leaves the request pending.
void ZKHavokBehaviorComponent::snapTo(ZKUVector3 const& position, ZKUVector3 const& direction)
{
    mSnapPending = true;
    mSnapPosition = position;
    mSnapDirection = direction;
}

void ZKHavokBehaviorComponent::generate(float deltaSeconds, ZKUTransform& transform)
{
    hkbBehaviorGraph* const graph = getPrimaryGraph();
    hkbSimpleCharacter* const character = getCharacter();
    // move divides by deltaSeconds, so a step of almost zero has to stop here. Nothing is counted,
    // posted or written to transform in that case.
    if (std::abs(deltaSeconds) <= kPreciseEpsilon || graph == nullptr || character == nullptr)
    {
        return;
    }
    // The physics world's step amount goes into the context and the ragdoll calls, while
    // deltaSeconds is used only to turn the step into a velocity in move.
    float const time = getPhysicsWorld().getTotalPhysicsStepAmount();
    character->getWorldFromModel().m_rotation.normalize();
    hkbContext const context = makeContext(time);
    setWorldFromModel(transform);
    // The snap overwrites the transform just loaded from the caller, and has to do so before
    // resetOutput copies the character's transform into the output as the graph's starting place.
    if (mSnapPending)
    {
        applySnap(transform);
    }
    updateEventQueueAndGraphTopology(context);
    resetOutput();
    setEntityScale();
    ZKRagdollController* const ragdoll = character->getZKRagdollController();
    if (ragdoll != nullptr)
    {
        ragdoll->preGenerate(time, context, *mOutput);
    }
    graph->generate(context, *mOutput);
    if (ragdoll != nullptr)
    {
        ragdoll->postGenerate(time, context, *mOutput);
    }
    // Blended rotations drift from unit length. They are normalized before standUpright and move
    // rotate vectors with them, and before the pose is copied out.
    mOutput->getWorldFromModel().m_rotation.normalize();
    hkQsTransform* const pose = mOutput->accessPoseLocal();
    for (int i = 0; i < mOutput->getNumPoseLocal(); ++i)
    {
        pose[i].m_rotation.normalize();
    }
    if (!mHasSurfaceAligner)
    {
        standUpright();
    }
    // Has to run before move, which overwrites the character's old position that the scaling is
    // measured from.
    scaleRootMotion();
    move(deltaSeconds, transform);
    copyPoseToBase();
    // Counted after move, because record recognises the first frame by a count that is still 0.
    ++mRecord.generated;
    ++mRecord.postGenerates;
    // Sent last, so listeners find the character moved and the base pose already updated.
    getMessageHandler().dispatchMessage(ZKUMessage(ZKUMsg::PostGenerate));
}

// Takes the position from the request and turns the caller's rotation about the vertical until its
// flattened forward meets the flattened direction. Any tilt in the caller's rotation is kept,
// since the turn is multiplied onto it rather than replacing it.
void ZKHavokBehaviorComponent::applySnap(ZKUTransform& transform)
{
    ZKUVector3 forward;
    transform.getAxisForward(forward);
    forward.y = 0.0f;
    forward = forward.normalized();
    ZKUVector3 target = mSnapDirection;
    target.y = 0.0f;
    target = target.normalized();
    ZKUVector3 axis;
    float theta = 0.0f;
    forward.calcAngleOfRotation(target, axis, theta);
    // The angle comes with an axis that may point down. Measuring it the other way round makes it
    // a turn about +Y: 90 degrees about -Y becomes 270 about +Y.
    if (axis.y < 0.0f)
    {
        theta = 2.0f * 3.14159265f - theta;
    }
    hkQuaternion correction;
    // Subtracting a full circle leaves the rotation unchanged: a theta of 90 degrees gives -270,
    // the same heading as +90, and a theta of 270 gives -90. A theta of 0 gives -360, which is no
    // turn.
    correction.setAxisAngle({0.0f, 1.0f, 0.0f, 0.0f}, -(360.0f - theta * 57.29578f) * 0.0174533f);
    hkQsTransform& world = getCharacter()->getWorldFromModel();
    hkQuaternion given = ZKHWorldToHavok(transform).m_rotation;
    given.normalize();
    // The correction is the right-hand factor, so it turns the model about its own up axis before
    // the given rotation is applied.
    world.m_rotation.setMul(given, correction);
    world.m_rotation.normalize();
    world.m_translation = ZKHavokUtil::toKit(mSnapPosition);
    mSnapPending = false;
    // The caller's transform is updated as well, so both sides agree on the new place before the
    // graph runs.
    transform = toEngine(world);
}

// Gives the graph a defined start, so that bones it does not write keep the reference pose instead
// of last frame's values. With 60 output bones and 55 reference poses, bones 55 to 59 get the
// identity.
void ZKHavokBehaviorComponent::resetOutput()
{
    hkbSimpleCharacter* const character = getCharacter();
    hkbCharacterSetup const* const setup = character->getSetup();
    hkaSkeleton const* const skeleton = setup != nullptr ? setup->m_animationSkeleton : nullptr;
    hkQsTransform* const pose = mOutput->accessPoseLocal();
    for (int i = 0; i < mOutput->getNumPoseLocal(); ++i)
    {
        if (skeleton != nullptr && i < skeleton->m_numReferencePose)
        {
            pose[i] = skeleton->m_referencePose[i];
        }
        else
        {
            pose[i].setIdentity();
        }
    }
    mOutput->getWorldFromModel() = character->getWorldFromModel();
    // copyPoseToBase reads the pose track's weight after the graph has run. Without the clearing,
    // a weight from an earlier frame could pass off the reference pose as generated.
    mOutput->clearTrackWeights();
}

void ZKHavokBehaviorComponent::standUpright()
{
    hkQuaternion& rotation = mOutput->getWorldFromModel().m_rotation;
    ZKUVector3 const up = ZKHavokUtil::toEngine(rotation.rotate({0.0f, 1.0f, 0.0f, 0.0f}));
    float const dot = up.y;
    // Written as a negated comparison so that a NaN also returns here and leaves the rotation
    // alone. The limit of 0.99999 corresponds to a tilt of about 0.26 degrees.
    if (!(dot < kUprightDot))
    {
        return;
    }
    // The cross product with world up is horizontal and perpendicular to the tilt, so turning
    // about it by the angle between the two axes is the shortest way upright. An up of (0.6, 0.8,
    // 0) gives the axis +Z and about 36.9 degrees.
    ZKUVector3 axis = up.cross({0.0f, 1.0f, 0.0f});
    // Upside down the turn may be about any horizontal axis.
    axis = axis.lengthSqr() > 0.0f ? axis.normalized() : ZKUVector3(1.0f, 0.0f, 0.0f);
    hkQuaternion correction;
    // Rounding can carry the dot product slightly past -1, where acos would return NaN.
    correction.setAxisAngle(ZKHavokUtil::toKit(axis), std::acos(std::clamp(dot, -1.0f, 1.0f)));
    hkQuaternion const generated = rotation;
    // The correction is the left-hand factor because its axis is given in world space and it must
    // act after the generated rotation.
    rotation.setMul(correction, generated);
    rotation.normalize();
}

void ZKHavokBehaviorComponent::scaleRootMotion()
{
    float const scale = getEntityScale();
    // A scale of 1.005 is left alone and 1.01 is applied. A NaN scale also returns here, so it
    // cannot reach the position.
    if (!(std::abs(scale - 1.0f) > kScaleEpsilon))
    {
        return;
    }
    ZKUVector3 const previous = ZKHavokUtil::toEngine(getCharacter()->getWorldFromModel().m_translation);
    hkVector4& out = mOutput->getWorldFromModel().m_translation;
    // Only the distance covered in this frame is scaled, not the position itself. From x 10 to x
    // 12 at scale 0.5 the result is 11.
    out = ZKHavokUtil::toKit(previous + (ZKHavokUtil::toEngine(out) - previous) * scale);
}

// Makes the output the character's new transform and lets the proxy, if there is one, decide the
// final position. After a snap the character already stands at the new place, so the jump enters
// neither the velocity nor the distance travelled.
void ZKHavokBehaviorComponent::move(float deltaSeconds, ZKUTransform& transform)
{
    hkQsTransform& world = getCharacter()->getWorldFromModel();
    hkQsTransform const& output = mOutput->getWorldFromModel();
    ZKUVector3 const previous = ZKHavokUtil::toEngine(world.m_translation);
    // applySnap has cleared any earlier request, so one pending here was made during this generate
    // and waits for the next. In both cases the output is taken as it is, past the proxy, and the
    // record gets no distance.
    if (isRagdollActive() || mSnapPending)
    {
        world = output;
        transform = toEngine(world);
        record({}, previous, previous);
        return;
    }
    hkQsTransform delta;
    // Must be taken before world is overwritten. It is the root motion in the old model space, and
    // rotating it by the output's rotation lays the step along the heading the frame ends with.
    delta.setMulInverseMul(world, output);
    ZKUVector3 const step = ZKHavokUtil::toEngine(output.m_rotation.rotate(delta.m_translation));
    // A step of 0.05 in a frame of 0.025 seconds gives a speed of 2.
    ZKUVector3 const velocity = step * (1.0f / deltaSeconds);
    ZKUVector3 const expected = previous + step;
    world = output;
    IZKPhysicsComponent& physics = getPhysics();
    ZKUVector3 reached = ZKHavokUtil::toEngine(output.m_translation);
    if (physics.hasCharacterProxy())
    {
        reached = physics.integrateCharacterProxy(reached, velocity, deltaSeconds);
        ++mRecord.proxySteps;
    }
    // The rotation stays as generated; only the translation gives way to what the proxy reached.
    // Without a proxy this writes back the output's own position.
    world.m_translation = ZKHavokUtil::toKit(reached);
    testForTroubleDuringDynamicDocking(expected, reached);
    transform = toEngine(world);
    record(step, previous, reached);
}

void ZKHavokBehaviorComponent::copyPoseToBase()
{
    hkaPose* const pose = getBasePose();
    // A weight of zero means that the graph produced no pose, and the base pose then keeps its
    // previous contents.
    if (pose == nullptr || mOutput->getTrackWeight(hkbGeneratorOutput::TRACK_POSE) <= 0.0f)
    {
        return;
    }
    std::vector<hkQsTransform>& local = pose->accessUnsyncedPoseLocalSpace();
    // The two bone counts may differ, so the shorter one limits the copy and any further bones of
    // the base pose stay as they were.
    std::size_t const count = std::min(local.size(), static_cast<std::size_t>(mOutput->getNumPoseLocal()));
    std::copy_n(mOutput->getPoseLocal(), count, local.begin());
}

void ZKHavokBehaviorComponent::record(ZKUVector3 const& requested, ZKUVector3 const& from,
                                      ZKUVector3 const& to)
{
    // Measured from the first frame's start: an entity placed after its graph started is measured
    // from its place.
    if (mRecord.generated == 0)
    {
        mRecord.first = mRecord.low = mRecord.high = from;
    }
    // The two sums part when the world holds the animal back: a step of 0.05 stopped after 0.02
    // adds 0.05 here and 0.02 to the distance travelled.
    mRecord.requested += requested.length();
    mRecord.travelled += (to - from).length();
    mRecord.last = to;
    mRecord.low = {std::min(mRecord.low.x, to.x), std::min(mRecord.low.y, to.y),
                   std::min(mRecord.low.z, to.z)};
    mRecord.high = {std::max(mRecord.high.x, to.x), std::max(mRecord.high.y, to.y),
                    std::max(mRecord.high.z, to.z)};
}

void ZKHavokBehaviorComponent::writeRecord() const
{
    if (mpReports == nullptr || mRecord.generated == 0)
    {
        return;
    }
    ZKString line;
    line.printf("Behaviour %s: full component, %lu frames generated, %lu proxy steps, %lu PostGenerate, "
                "root motion %.2f, moved %.2f from (%.2f %.2f %.2f) to (%.2f %.2f %.2f), "
                "x %.2f..%.2f, y %.2f..%.2f, z %.2f..%.2f",
                mName.getStr().c_str(), mRecord.generated, mRecord.proxySteps, mRecord.postGenerates,
                static_cast<double>(mRecord.requested), static_cast<double>(mRecord.travelled),
                static_cast<double>(mRecord.first.x), static_cast<double>(mRecord.first.y),
                static_cast<double>(mRecord.first.z), static_cast<double>(mRecord.last.x),
                static_cast<double>(mRecord.last.y), static_cast<double>(mRecord.last.z),
                static_cast<double>(mRecord.low.x), static_cast<double>(mRecord.high.x),
                static_cast<double>(mRecord.low.y), static_cast<double>(mRecord.high.y),
                static_cast<double>(mRecord.low.z), static_cast<double>(mRecord.high.z));
    mpReports->addReportLine(line.c_str());
}

ZKStringToken ZKHavokBehaviorComponent::getLongestActiveBehavior() const
{
    ZKBehaviorNode const* const node = getDeepestActiveNode();
    return node != nullptr ? node->getFullName() : ZKStringToken::sEmptyString;
}

// Searches only the samplers collected at startup. On failure out keeps the caller's value.
bool ZKHavokBehaviorComponent::accessSample(char const* generator, ZKUVector3& out,
                                            ZKUVector3 const& direction, ZKUVector3 const& target)
{
    if (generator == nullptr)
    {
        return false;
    }
    hkVector4 result;
    if (!ZKCollectAndSampleUtils::getTakeoffPoint(mPositionSamplers, generator, ZKHavokUtil::toKit(target),
                                                  ZKHavokUtil::toKit(direction), result))
    {
        return false;
    }
    out = ZKHavokUtil::toEngine(result);
    return true;
}

bool ZKHavokBehaviorComponent::getTurnRadiusFromCurrentModifier(float& out) const
{
    return ZKLocomotionUtils::getCurrentTurnRadius(out, mLocomotionModifiers);
}

bool ZKHavokBehaviorComponent::anyActiveLocomotionModifiers() const
{
    hkbBehaviorGraph const* const graph = getPrimaryGraph();
    if (graph == nullptr || !graph->isActive())
    {
        return false;
    }
    // The active list holds generators, not modifiers, so a modifier counts as active when an
    // active node wraps it.
    std::vector<hkbGenerator*> const& active = graph->getActiveNodes();
    return std::ranges::any_of(mLocomotionModifiers,
                               [&](hkbModifier const* modifier)
                               {
                                   return std::ranges::any_of(
                                       active,
                                       [&](hkbGenerator const* node)
                                       {
                                           auto const* const wrapper =
                                               dynamic_cast<hkbModifierGenerator const*>(node);
                                           return wrapper != nullptr && wrapper->getModifier() == modifier;
                                       });
                               });
}

// Without a character the answer is false and out is left untouched; otherwise out is written even
// when the target cannot be reached.
bool ZKHavokBehaviorComponent::targetIsReachable(ZKUVector3 const& target, float radius,
                                                 ZKUVector3& out) const
{
    hkbSimpleCharacter* const character = getCharacter();
    if (character == nullptr)
    {
        return false;
    }
    hkVector4 centre;
    bool const reachable = ZKLocomotionUtils::targetIsReachable(character->getWorldFromModel(),
                                                                ZKHavokUtil::toKit(target), radius, centre);
    out = ZKHavokUtil::toEngine(centre);
    return reachable;
}

// Offers each nearby body that has a local frame to the collector, which keeps the closest match
// for the name. The handle is written only on success, and its pointers are borrowed from the
// body.
bool ZKHavokBehaviorComponent::getHandleForClimbing(char const* name, float radius, ClimbHandle& handle) const
{
    hkbSimpleCharacter* const character = getCharacter();
    if (name == nullptr || *name == '\0' || character == nullptr)
    {
        return false;
    }
    hkVector4 const position = character->getWorldFromModel().m_translation;
    std::vector<hkpRigidBody*> bodies;
    character->getNearbyRigidBodies(position, radius, getPhysicsWorld().getWorld(), bodies, true, false);
    hkbClosestLocalFrameCollector collector(name, position, radius);
    for (hkpRigidBody const* body : bodies)
    {
        if (body != nullptr && body->getLocalFrame() != nullptr)
        {
            collector.visit(body);
        }
    }
    if (!collector.hasHit())
    {
        return false;
    }
    handle.frame = collector.getFrame();
    handle.body = collector.getBody();
    return true;
}

// The planner is created once and reused, and the climb modifier is searched for again until one
// is found. When no handle turns up, a planner set up by an earlier call keeps its old root, so
// paths can still be generated over that one.
bool ZKHavokBehaviorComponent::resetPlannerForClimbing(char const* name, float radius)
{
    if (!mpPlanner)
    {
        mpPlanner.reset(ZKLocalFrameFactory(nullptr).createLocalFrame());
    }
    if (mpClimbModifier == nullptr)
    {
        ZKClimbSurfaceModifier* climb = nullptr;
        ZKCollectAndSampleUtils::collectClimbModifier(getPrimaryGraph(), &climb);
        mpClimbModifier = climb;
    }
    ClimbHandle handle;
    if (!getHandleForClimbing(name, radius, handle) || handle.body == nullptr)
    {
        return false;
    }
    ZKUVector3 const origin = ZKHavokUtil::toEngine(handle.body->getPosition());
    // The named frame only selects the body. The planner is rooted at the body's own local frame
    // and position, and the same origin goes to the modifier and the graph.
    mpPlanner->setupPlannerWithLocalFrameRoot(origin, handle.body->getLocalFrame());
    if (mpClimbModifier != nullptr)
    {
        mpClimbModifier->setClimbOrigin(ZKHavokUtil::toKit(origin));
    }
    setVariableValue("ClimbOriginX", origin.x);
    setVariableValue("ClimbOriginZ", origin.z);
    return true;
}

bool ZKHavokBehaviorComponent::generatePathForClimbing(ZKUVector3 const& from, ZKUVector3 const& to)
{
    if (!mpPlanner || !mpPlanner->isSetUp())
    {
        return false;
    }
    mpPlanner->generatePath(from, to);
    // The path is planned and the result is true even without a climb modifier; the target
    // variables and the plan are then not set.
    if (mpClimbModifier != nullptr)
    {
        mpClimbModifier->setClimbTarget(ZKHavokUtil::toKit(to));
        setVariableValue("ClimbTargetX", to.x);
        setVariableValue("ClimbTargetY", to.y);
        setVariableValue("ClimbTargetZ", to.z);
        std::vector<hkVector4> points;
        for (ZKUVector3 const& point : mpPlanner->getPath())
        {
            points.push_back(ZKHavokUtil::toKit(point));
        }
        mpClimbModifier->setPlan(points);
    }
    return true;
}

bool ZKHavokBehaviorComponent::getNextWaypointForClimbing(ZKUVector3 const& position, ZKUVector3& out)
{
    hkbSimpleCharacter* const character = getCharacter();
    if (!mpPlanner || !mpPlanner->isSetUp() || character == nullptr)
    {
        return false;
    }
    // The model faces along its negative Z axis.
    ZKUVector3 const forward =
        ZKHavokUtil::toEngine(character->getWorldFromModel().m_rotation.rotate({0.0f, 0.0f, -1.0f, 0.0f}));
    ZKUVector3 waypoint;
    bool const arrived = mpPlanner->getActiveWaypoint(forward, position, waypoint);
    if (arrived)
    {
        // The block is lifted just for this one event and then put back as it was found, so a
        // caller that had blocked events still has them blocked afterwards.
        bool const blocked = areEventsBlocked();
        setEventsBlocked(false);
        addEvent("ClimbArrived");
        setEventsBlocked(blocked);
    }
    setVariableValue("PickBestTolerance", 0.0f);
    // The waypoint is handed out on every call that gets this far, so a false result means still
    // on the way, not that out is unset.
    out = waypoint;
    return arrived;
}

// Answers only when exactly one docking modifier is active. With two active at once, as with none,
// the result is null, and the docking calls then report no path, no control points and no
// interpolation.
IZKDockingPath* ZKHavokBehaviorComponent::getCurrentDockingModifier() const
{
    IZKDockingPath* current = nullptr;
    for (IZKDockingPath* docking : mDockingModifiers)
    {
        if (!docking->isDockingActive())
        {
            continue;
        }
        if (current != nullptr)
        {
            return nullptr;
        }
        current = docking;
    }
    return current;
}

bool ZKHavokBehaviorComponent::generateDockingPath(ZKUVector3 const& entryPos, ZKUVector3 const& entryTangent,
                                                   ZKUVector3 const& exitPos, ZKUVector3 const& exitDir,
                                                   float entryTurnBias, float scale)
{
    IZKDockingPath* const docking = getCurrentDockingModifier();
    if (docking == nullptr)
    {
        return false;
    }
    ZKUTransform start;
    start.setOrientation(entryTangent);
    start.setTranslation(entryPos);
    docking->generateCurve(ZKHWorldToHavok(start), ZKHavokUtil::toKit(entryPos),
                           ZKHavokUtil::toKit(entryTangent), ZKHavokUtil::toKit(exitPos),
                           ZKHavokUtil::toKit(exitDir), scale, entryTurnBias);
    return true;
}

int ZKHavokBehaviorComponent::getNumControlPoints() const
{
    IZKDockingPath const* const docking = getCurrentDockingModifier();
    return docking != nullptr ? docking->getNumControlPoints() : 0;
}

bool ZKHavokBehaviorComponent::isUsingInterpolate() const
{
    IZKDockingPath const* const docking = getCurrentDockingModifier();
    return docking != nullptr && docking->isUsingInterpolate();
}

bool ZKHavokBehaviorComponent::getControlPoint(int index, ZKUVector3& out) const
{
    IZKDockingPath const* const docking = getCurrentDockingModifier();
    hkVector4 point;
    if (docking == nullptr || !docking->getControlPoint(index, point))
    {
        return false;
    }
    out = ZKHavokUtil::toEngine(point);
    return true;
}

// Measures how far the proxy fell short of the step that move asked for. Height is ignored, so
// ground that lifts or lowers the animal does not count as being held back.
void ZKHavokBehaviorComponent::testForTroubleDuringDynamicDocking(ZKUVector3 const& expected,
                                                                  ZKUVector3 const& reached)
{
    hkbBehaviorGraph const* const graph = getPrimaryGraph();
    if (graph == nullptr || mDockingVariable < 0 || !graph->getData().getVariableBool(mDockingVariable))
    {
        return;
    }
    ZKUVector3 miss = reached - expected;
    miss.y = 0.0f;
    float const distance = miss.length();
    if (!(distance > kDockingMiss))
    {
        return;
    }
    ZKUVector3 base = getBaseBoneTransformInModelSpace().getTranslation();
    base.y = 0.0f;
    // The allowance grows with the base bone's horizontal distance from the model's origin but
    // never falls below kDockingMiss: a distance of 0.8 allows 0.2, and 0.2 would allow only 0.05,
    // so 0.1 is used.
    float const tolerance = std::max(kDockingBaseBoneShare * base.length(), kDockingMiss);
    if (distance > tolerance)
    {
        ZKUStringTokenMessage const idle(ZKAMsg::SendBehaviorEvent, ZKStringToken("Idle"));
        // Addressed to the component's own GUID, for which it subscribed to this message type, so
        // processMessage can add the event like one sent from elsewhere, and other listeners at
        // the entity can see it too.
        getMessageHandler().dispatchTargetedMessage(mGUID, idle);
    }
}

// Each link from character to first bone may be absent, and each absence ends in the identity,
// which a caller cannot tell from a ragdoll lying at the origin.
ZKUTransform ZKHavokBehaviorComponent::getRagdollTransform() const
{
    hkbSimpleCharacter* const character = getCharacter();
    ZKRagdollController* const controller =
        character != nullptr ? character->getZKRagdollController() : nullptr;
    hkaRagdollInstance* const ragdoll = controller != nullptr ? controller->getRagdoll() : nullptr;
    hkpRigidBody const* const body =
        ragdoll != nullptr && ragdoll->getNumBones() > 0 ? ragdoll->getRigidBodyOfBone(0) : nullptr;
    return body != nullptr ? ZKHavokUtil::toEngine(body->getTransform()) : ZKUTransform::identity();
}
