/*
 * Runs an animal's Havok behaviour graph for its entity: it links the graph's symbols, poses and
 * activates it, advances it each update, and answers questions about bones and variables. Event
 * names become ids in the event linker, are translated to the primary graph's own ids and wait in
 * one shared queue. An update lets the graph add to that queue, then routes the queued names to
 * the message router and puts the events back for the graph. Symbols must be linked before names
 * can be resolved, and the graph is reached through mBehavior, so most methods quietly do nothing
 * or report failure once shutdown has dropped it.
 */
#include "animation/behaviour/ZKBehaviorComponentBase.h"

#include "animation/IZKAnimationComponent.h"
#include "animation/IZKBehavioralAttachmentManager.h"
#include "animation/ZKGAnimationController.h"
#include "animation/ZKRSkeleton.h"
#include "animation/behaviour/hkbSimpleCharacter.h"
#include "animation/nodes/ZKRagdollController.h"
#include "animation/nodes/ZKScaleModifier.h"
#include "animation/nodes/ZKScaleModifierUtils.h"
#include "animation/tree/ZKBehaviorNode.h"
#include "animkit/hkaPose.h"
#include "animkit/hkaSkeleton.h"
#include "animkit/hkaSkeletonMapper.h"
#include "animkit/hkaSkeletonUtils.h"
#include "behaviour/hkbBehaviorGraph.h"
#include "behaviour/hkbBehaviorLinkingUtils.h"
#include "behaviour/hkbBehaviorReferenceGenerator.h"
#include "behaviour/hkbCharacterData.h"
#include "behaviour/hkbCharacterSetup.h"
#include "behaviour/hkbEvent.h"
#include "behaviour/hkbRagdollDriverModifierUtils.h"
#include "behaviour/hkbStateMachine.h"
#include "core/memory/ZKMemoryOperators.h"
#include "entity/IZKEntity.h"
#include "physics/IZKHavokPhysicsWorld.h"
#include "physics/havok/ZKHavokUtil.h"
#include "physkit/hkaRagdollInstance.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"

#include <cstdlib>
#include <cstring>

ZKBehaviorComponentBase::ZKBehaviorComponentBase(IZKBehaviorKit::ComponentArgs const& args)
    : mBehavior(args.behavior), mWorld(args.world), mPhysics(args.physics), mEntity(args.entity),
      mRouter(args.handler, args.propertyMapFactory), mControllerType(args.controllerType), mClone(args.usesClone)
{
    mpKitWorld = mWorld.getWorld();
    mpAttachmentManager = args.attachments != nullptr ? args.attachments->getAttachmentManager() : nullptr;
    // Creates the first queue. Later code dereferences mGraphQueue without a null check, so this
    // has to happen before any event can be added.
    growGraphQueue(kFirstQueueCapacity);
    static ZKStringToken const sHead("Head");
    // The entity may be gone already. The head bone then falls back to "Head" and mVariableTable
    // is left unset, which setEntityScale allows for.
    if (IZKEntity const* const entity = mEntity.getConst())
    {
        mHeadBone = entity->getStringToken(kBoneForHeadPositionToken, sHead);
        auto* const self = const_cast<IZKEntity*>(entity);
        mVariableTable = self->getPropertyMap(kVariableTableToken, nullptr);
    }
    else
    {
        mHeadBone = sHead;
    }
}

ZKBehaviorComponentBase::~ZKBehaviorComponentBase() = default;

hkbBehaviorGraph* ZKBehaviorComponentBase::getPrimaryGraph() const
{
    return mBehavior ? mBehavior->getPrimaryGraph() : nullptr;
}

hkbSimpleCharacter* ZKBehaviorComponentBase::getCharacter() const
{
    return mBehavior ? mBehavior->getCharacterForBehavior() : nullptr;
}

// Gathers what the kit needs for one call. Character and project data are null without a
// behaviour, so callers check the graph before they use the context.
hkbContext ZKBehaviorComponentBase::makeContext(float time) const
{
    hkbContext context;
    context.m_character = getCharacter();
    context.m_projectData = mBehavior ? mBehavior->getProjectData() : nullptr;
    context.m_world = mpKitWorld;
    context.m_attachmentManager = mpAttachmentManager;
    context.m_time = time;
    return context;
}

bool ZKBehaviorComponentBase::startupBehavior(ZKUTransform const& transform)
{
    // Linking comes first because it fills the event linker that turns names into ids once the
    // graph is running.
    setupSymbolLinkage();
    bool const setUp = setupBehavior(transform);
    static ZKStringToken const sRibcage("Ribcage");
    static ZKStringToken const sChest("Chest");
    // The base bone is "Ribcage", or "Chest" for skeletons without one. If both are absent the
    // index stays negative and getBaseBoneTransform falls back to the entity's own transform. The
    // search runs even when setup failed, and the result returned is that of the setup alone.
    mBaseBone = findBoneByName(sRibcage);
    if (mBaseBone < 0)
    {
        mBaseBone = findBoneByName(sChest);
    }
    return setUp;
}

void ZKBehaviorComponentBase::setupSymbolLinkage()
{
    if (!mBehavior)
    {
        return;
    }
    std::vector<hkbBehaviorGraph*> const& graphs = mBehavior->getLoadedBehaviors();
    hkbBehaviorLinkingUtils::addGlobalTransitionEventsToParentStateMachine(graphs);
    // Fills the three linkers from the loaded graphs. The event ids used outside the graph are
    // positions in the event linker's name list, which is why getEventName can index that list
    // directly.
    hkbBehaviorLinkingUtils::linkBehaviors(graphs, mAttributeLinker, mVariableLinker, mEventLinker);
}

// Prepares the primary graph and starts it from the reference pose. Without a graph or a character
// it returns false before changing anything. A graph that is already running is stopped first, so
// that the modifiers are added while it is inactive.
bool ZKBehaviorComponentBase::setupBehavior(ZKUTransform const& transform)
{
    hkbBehaviorGraph* const graph = getPrimaryGraph();
    hkbSimpleCharacter* const character = getCharacter();
    if (graph == nullptr || character == nullptr)
    {
        return false;
    }
    hkbContext const context = makeContext(0.0f);
    if (hkbCharacterSetup* const setup = character->accessSetup(); setup != nullptr && setup->getData() != nullptr)
    {
        // The model's up axis is +Y.
        setup->getData()->m_modelUpMS = hkVector4{0.0f, 1.0f, 0.0f, 0.0f};
    }
    // The character has to be placed before the ragdoll is posed, since poseRagdoll reads the
    // character's world transform to put the bodies into the world.
    setWorldFromModel(transform);
    poseRagdoll(*character);
    // Read before the deactivation, because afterwards the graph could no longer tell that it had
    // been running, and createScaleModifier needs to know.
    bool const wasActive = graph->isActive();
    if (wasActive)
    {
        graph->deactivate(context);
    }
    createScaleModifier(wasActive || mClone);
    setEntityScale();
    hkbRagdollDriverModifierUtils::addRagdollDriverModifierToBehavior(character, graph, kRagdollFloorLayer, mClone);
    hkbCharacterSetup const* const setup = character->getSetup();
    hkaSkeleton const* const skeleton = setup != nullptr ? setup->m_animationSkeleton : nullptr;
    if (hkQsTransform* const pose = character->getPoseLocal(); pose != nullptr && skeleton != nullptr)
    {
        // Bounded by both counts, as a skeleton may hold fewer reference transforms than bones:
        // with 40 bones and 38 transforms, the last two bones keep the pose they had.
        for (int i = 0; i < skeleton->m_numBones && i < skeleton->m_numReferencePose; ++i)
        {
            pose[i] = skeleton->m_referencePose[i];
        }
    }
    graph->activate(context);
    return true;
}

// Moves the ragdoll's bodies to the current animated pose. The ragdoll's own reference pose is
// built in model space, the animation pose is mapped over it, and the result is placed with the
// character's world transform. If the ragdoll, its skeleton, the mapper or the pose is missing,
// the bodies stay where they are.
void ZKBehaviorComponentBase::poseRagdoll(hkbSimpleCharacter& character) const
{
    ZKRagdollController* const controller = character.getZKRagdollController();
    hkaRagdollInstance* const ragdoll = controller != nullptr ? controller->getRagdoll() : nullptr;
    hkbCharacterSetup const* const setup = character.getSetup();
    hkaPose* const pose = getBasePose();
    if (ragdoll == nullptr || setup == nullptr || setup->m_animationToRagdollSkeletonMapper == nullptr ||
        ragdoll->getSkeleton() == nullptr || pose == nullptr)
    {
        return;
    }
    hkaSkeleton const& skeleton = *ragdoll->getSkeleton();
    std::vector<hkQsTransform> model(static_cast<std::size_t>(skeleton.m_numBones));
    // The mapper writes into this array, so it must start as a full pose. Ragdoll bones that the
    // mapping does not cover keep their reference placement instead of the default values of a new
    // vector.
    hkaSkeletonUtils::transformLocalPoseToModelPose(skeleton.m_numBones, skeleton.m_parentIndices,
                                                    skeleton.m_referencePose, model.data());
    setup->m_animationToRagdollSkeletonMapper->mapPose(pose->getSyncedPoseModelSpace().data(),
                                                       skeleton.m_referencePose, model.data(),
                                                       hkaSkeletonMapper::CURRENT_POSE);
    ragdoll->setPoseModelSpace(model.data(), character.getWorldFromModel());
}

// Keeps a plain pointer to the scale modifier of the primary graph. setEntityScale writes through
// it later, and shutdownBehaviorGraph clears it before the behaviour is released.
void ZKBehaviorComponentBase::createScaleModifier(bool alreadyInserted)
{
    float const scale = mEntity.getConst() != nullptr ? mEntity.getConst()->getFloat(kEntityScaleToken, 1.0f) : 1.0f;
    mpScaleModifier = ZKScaleModifierUtils::addZKScaleModifierToBehavior(getPrimaryGraph(), scale, alreadyInserted);
}

// Copies the entity's scales into the modifier, so it has an effect only after createScaleModifier
// has found or made one. Head and ear scales apply to babies with a variable table: for a head
// value of 1.4 in the table, a baby gets 1.4 and an adult 1.0.
void ZKBehaviorComponentBase::setEntityScale()
{
    IZKEntity const* const entity = mEntity.getConst();
    if (mpScaleModifier == nullptr || entity == nullptr)
    {
        return;
    }
    mpScaleModifier->m_scale = entity->getFloat(kEntityScaleToken, 1.0f);
    bool const baby = entity->getBool(kIsBabyAnimalToken, false);
    mpScaleModifier->m_headScale = baby && mVariableTable ? mVariableTable->getFloat(kbabyAnimalHeadScaleToken, 1.0f)
                                                          : 1.0f;
    mpScaleModifier->m_earScale = baby && mVariableTable ? mVariableTable->getFloat(kbabyAnimalEarScaleToken, 1.0f)
                                                         : 1.0f;
}

// Caches the bone counts of the animation skeleton and the ragdoll. Either is 0 when its source is
// missing, so a reload cannot leave the counts of the previous character behind.
void ZKBehaviorComponentBase::storeBasicSkeletalData()
{
    hkbSimpleCharacter* const character = getCharacter();
    hkbCharacterSetup const* const setup = character != nullptr ? character->getSetup() : nullptr;
    mAnimationBones = setup != nullptr && setup->m_animationSkeleton != nullptr ? setup->m_animationSkeleton->m_numBones
                                                                                : 0;
    ZKRagdollController* const controller = character != nullptr ? character->getZKRagdollController() : nullptr;
    hkaRagdollInstance* const ragdoll = controller != nullptr ? controller->getRagdoll() : nullptr;
    mRagdollBones = ragdoll != nullptr ? ragdoll->getNumBones() : 0;
}

void ZKBehaviorComponentBase::update(float deltaSeconds)
{
    hkbBehaviorGraph* const graph = getPrimaryGraph();
    // A step of practically zero length is skipped together with its event handling, so queued
    // events stay queued until time moves on.
    if (std::abs(deltaSeconds) <= kPreciseEpsilon || graph == nullptr)
    {
        return;
    }
    // Makes room before the graph runs, as it writes its raised events straight into this queue.
    // Since the size never exceeds the capacity, growing to twice the capacity plus the room
    // leaves at least the required room: 60 events in a queue of 64 with a room of 32 would give
    // 160 places, 100 of them free.
    if (mGraphQueueCapacity - mGraphQueue->getSize() < kRaisedEventRoom)
    {
        growGraphQueue(mGraphQueueCapacity * 2 + kRaisedEventRoom);
    }
    graph->update(makeContext(0.0f), deltaSeconds, *mGraphQueue);
    processEventQueue();
}

// Routes the queued events to the entity's handlers and then restores the queue in the same order.
// An empty queue returns at once and leaves mRagdollActive as it was.
void ZKBehaviorComponentBase::processEventQueue()
{
    if (mGraphQueue->isEmpty())
    {
        return;
    }
    mRouter.beginEventHandling();
    hkbBehaviorGraph* const graph = getPrimaryGraph();
    bool const mapped = graph != nullptr && !graph->getEventIdMap().isEmpty();
    int const begin = mEventLinker.find("RDE_Begin");
    int const end = mEventLinker.find("RDE_End");
    // The queue holds the graph's own ids, so the linker's id is translated before the search.
    // Both searches must come before the loop below, which empties the queue. If begin and end are
    // queued together, begin wins.
    if (begin >= 0 && mGraphQueue->contains(mapped ? graph->getEventIdMap().getInternal(begin) : begin))
    {
        mRagdollActive = true;
    }
    else if (end >= 0 && mGraphQueue->contains(mapped ? graph->getEventIdMap().getInternal(end) : end))
    {
        mRagdollActive = false;
    }
    // The kit's graph hands the events its nodes raise to its next update; here they are routed
    // now and go back to the graph with the events queued before the next generate, so its own
    // transitions still follow them.
    mRaised.clear();
    hkbEvent event;
    while (mGraphQueue->dequeue(event))
    {
        // Collected aside rather than queued again at once: the loop runs until the queue is empty
        // and would never end if it refilled the queue itself.
        mRaised.push_back(event);
        if (event.getId() <= 0)
        {
            continue;
        }
        // Names are stored by linker id, so the graph's id is translated back before the lookup.
        int const external = mapped ? graph->getEventIdMap().getExternal(event.getId()) : event.getId();
        ZKHBText<kEventNameCapacity> const name(getEventName(external));
        if (!name.empty())
        {
            routeEvent(name.view());
        }
    }
    for (hkbEvent const& raised : mRaised)
    {
        mGraphQueue->enqueue(raised.m_id, raised.m_payload);
    }
}

void ZKBehaviorComponentBase::routeEvent(std::string_view name)
{
    mRouter.routeHBQueuedEvents(name, mEntity);
}

// Queues a named event for the graph. Returns false if events are blocked, the name is null, or
// the name is unknown and has no "SFX_" in it. An unknown name containing "SFX_" anywhere is
// routed straight to the handlers and counts as accepted, though the graph never sees it.
bool ZKBehaviorComponentBase::addEvent(char const* name)
{
    if (mEventsBlocked || name == nullptr)
    {
        return false;
    }
    int const index = getEventIndexFromSymbolList(name);
    if (index < 0)
    {
        ZKHBText<kUnknownEventCapacity> const text(name);
        if (text.view().find("SFX_") == std::string_view::npos)
        {
            return false;
        }
        mRouter.beginEventHandling();
        routeEvent(text.view());
        return true;
    }
    // "StopNow" does two things: a sound event is routed immediately, and the event itself still
    // goes on to the graph below.
    if (std::strcmp(name, "StopNow") == 0)
    {
        mRouter.beginEventHandling();
        routeEvent("SFX_NULL_Stop_Tiger_StopNow");
    }
    hkbEvent event;
    event.m_id = index;
    addResolvedEvent(event);
    return true;
}

void ZKBehaviorComponentBase::addEvent(ZKStringToken const& name)
{
    addEvent(name.getStr().c_str());
}

// Expects a linker id and stores the graph's own id: linker id 12 may be id 3 inside the primary
// graph. Without an id map the two are the same. The result is the queue size before the event was
// added, which is also its place counted from the front, starting at 0.
int ZKBehaviorComponentBase::addResolvedEvent(hkbEvent const& event)
{
    int const before = mGraphQueue->getSize();
    if (before == mGraphQueueCapacity)
    {
        growGraphQueue(mGraphQueueCapacity * 2);
    }
    hkbBehaviorGraph* const graph = getPrimaryGraph();
    hkInt32 const id = graph != nullptr && !graph->getEventIdMap().isEmpty()
                           ? graph->getEventIdMap().getInternal(event.getId())
                           : event.getId();
    mGraphQueue->enqueue(id, event.m_payload);
    return before;
}

// Replaces the queue with a larger one, carrying waiting events over in order. The new capacity
// must be at least the current size. The old queue object is destroyed, so no reference to it may
// be kept across this call.
void ZKBehaviorComponentBase::growGraphQueue(int capacity)
{
    auto bigger = std::make_unique<hkbEventQueue>(capacity);
    if (mGraphQueue)
    {
        bigger->enqueue(*mGraphQueue);
    }
    mGraphQueue = std::move(bigger);
    mGraphQueueCapacity = capacity;
}

void ZKBehaviorComponentBase::updateEventQueueAndGraphTopology(hkbContext const& context)
{
    hkbBehaviorGraph* const graph = getPrimaryGraph();
    hkbEvent event;
    // The count is fixed at the start, so events that the graph queues while handling these wait
    // for the next call. With three queued and a fourth raised on the way, three are handled and
    // the fourth remains.
    for (int count = mGraphQueue->getSize(); count > 0 && mGraphQueue->dequeue(event); --count)
    {
        int const external = graph != nullptr && !graph->getEventIdMap().isEmpty()
                                 ? graph->getEventIdMap().getExternal(event.getId())
                                 : event.getId();
        // Events with "SFX_" in their name are sounds and are taken off the queue without reaching
        // the graph. An id without a name yields an empty string, which does not match, so that
        // event is still handed over.
        if (graph != nullptr && std::strstr(getEventName(external), "SFX_") == nullptr)
        {
            graph->handleEvent(context, event);
        }
    }
}

int ZKBehaviorComponentBase::getEventIndexFromSymbolList(char const* name)
{
    // The last lookup is remembered even when it fails, so a negative value here replaces an
    // earlier good index.
    mLastEventIndex = mEventLinker.find(name);
    return mLastEventIndex;
}

char const* ZKBehaviorComponentBase::getEventName(int id) const
{
    std::vector<std::string> const& names = mEventLinker.getNames();
    // Gives an empty string rather than null for an id out of range, so callers can search the
    // result directly. The pointer refers to the linker's own string and must not be kept across a
    // reload, which clears the linker.
    return id >= 0 && static_cast<std::size_t>(id) < names.size() ? names[static_cast<std::size_t>(id)].c_str() : "";
}

// The pointers refer to strings owned by the event linker and last only as long as its names do.
std::vector<char const*> ZKBehaviorComponentBase::getEventNameList() const
{
    std::vector<char const*> names;
    for (std::string const& name : mEventLinker.getNames())
    {
        names.push_back(name.c_str());
    }
    return names;
}

std::vector<char const*> ZKBehaviorComponentBase::getVariableNameList() const
{
    std::vector<char const*> names;
    if (hkbBehaviorGraph const* const graph = getPrimaryGraph())
    {
        for (int i = 0; i < graph->getData().getNumVariables(); ++i)
        {
            names.push_back(graph->getData().getVariableName(i).c_str());
        }
    }
    return names;
}

// Returns -1 for a missing graph or a null name as well as for an unknown variable. The setters
// and getters below rely on this: an index of 0 or more also proves that the primary graph exists,
// so they use it without another check.
int ZKBehaviorComponentBase::findVariable(char const* name) const
{
    hkbBehaviorGraph const* const graph = getPrimaryGraph();
    return graph != nullptr && name != nullptr ? graph->getData().findVariable(name) : -1;
}

bool ZKBehaviorComponentBase::setVariableValue(char const* name, float value)
{
    int const index = findVariable(name);
    if (index < 0)
    {
        return false;
    }
    getPrimaryGraph()->getData().setVariableReal(index, value);
    return true;
}

bool ZKBehaviorComponentBase::setVariableValueInt(char const* name, int value)
{
    int const index = findVariable(name);
    if (index < 0)
    {
        return false;
    }
    getPrimaryGraph()->getData().setVariableWord(index, value);
    return true;
}

bool ZKBehaviorComponentBase::setVariableValueBool(char const* name, bool value)
{
    int const index = findVariable(name);
    if (index < 0)
    {
        return false;
    }
    getPrimaryGraph()->getData().setVariableBool(index, value);
    return true;
}

// On failure out is left untouched, so a caller may fill in a default beforehand. The int and bool
// getters do the same.
bool ZKBehaviorComponentBase::getVariableValue(char const* name, float& out) const
{
    int const index = findVariable(name);
    if (index < 0)
    {
        return false;
    }
    out = getPrimaryGraph()->getData().getVariableReal(index);
    return true;
}

bool ZKBehaviorComponentBase::getVariableValueInt(char const* name, int& out) const
{
    int const index = findVariable(name);
    if (index < 0)
    {
        return false;
    }
    out = getPrimaryGraph()->getData().getVariableWord(index);
    return true;
}

bool ZKBehaviorComponentBase::getVariableValueBool(char const* name, bool& out) const
{
    int const index = findVariable(name);
    if (index < 0)
    {
        return false;
    }
    out = getPrimaryGraph()->getData().getVariableBool(index);
    return true;
}

bool ZKBehaviorComponentBase::getVariableValue(ZKStringToken const& name, float& out) const
{
    return getVariableValue(name.getStr().c_str(), out);
}

bool ZKBehaviorComponentBase::getVariableValueInt(ZKStringToken const& name, int& out) const
{
    return getVariableValueInt(name.getStr().c_str(), out);
}

// The setters taking a token drop the result; use the versions taking a plain string to learn
// whether the variable exists.
void ZKBehaviorComponentBase::setVariableValue(ZKStringToken const& name, float value)
{
    setVariableValue(name.getStr().c_str(), value);
}

void ZKBehaviorComponentBase::setVariableValueInt(ZKStringToken const& name, int value)
{
    setVariableValueInt(name.getStr().c_str(), value);
}

void ZKBehaviorComponentBase::setVariableValueBool(ZKStringToken const& name, bool value)
{
    setVariableValueBool(name.getStr().c_str(), value);
}

bool ZKBehaviorComponentBase::getVariableValueBool(ZKStringToken const& name, bool& out) const
{
    return getVariableValueBool(name.getStr().c_str(), out);
}

bool ZKBehaviorComponentBase::getBaseBoneWorldTransform(ZKUTransform& out) const
{
    return getBoneTransform(mBaseBone, out);
}

// Sets a real variable from a "name value" text, such as "Speed 1.5". Runs of blanks are skipped,
// and the text is ignored unless it has exactly two words. Only the space character separates
// words.
void ZKBehaviorComponentBase::setVarFromStr(std::string_view text)
{
    std::string_view parts[2];
    int count = 0;
    while (!text.empty())
    {
        std::size_t const blank = text.find(' ');
        std::string_view const part = text.substr(0, blank);
        text = blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
        if (part.empty())
        {
            continue;
        }
        if (count == 2)
        {
            return;
        }
        parts[count++] = part;
    }
    if (count != 2)
    {
        return;
    }
    // The parts are views into the middle of the text and have no terminator of their own, which
    // strtof and the variable lookup need; hence the copies.
    ZKHBText<kEventNameCapacity> const name(parts[0]);
    ZKHBText<kEventNameCapacity> const number(parts[1]);
    char* end = nullptr;
    float const value = std::strtof(number.c_str(), &end);
    // The whole second word has to be a number. "1.5x" stops at the x and "fast" consumes nothing,
    // so neither changes the variable.
    if (end != number.c_str() && *end == '\0')
    {
        setVariableValue(name.c_str(), value);
    }
}

// Follows the entity's animation component to its skeleton and takes the pose of the first
// controller. Null if any link is missing, which the bone queries report as failure.
hkaPose* ZKBehaviorComponentBase::getBasePose() const
{
    IZKEntity const* const entity = mEntity.getConst();
    if (entity == nullptr)
    {
        return nullptr;
    }
    auto const* const held =
        entity->getCheckedPointer<ZKURefCountedPtr<IZKAnimationComponent>>(kAnimationComponentToken);
    ZKRSkeleton const* const skeleton = held != nullptr && *held ? (*held)->getSkeleton() : nullptr;
    ZKGAnimationController* const controller = skeleton != nullptr ? skeleton->getFirstController() : nullptr;
    return controller != nullptr ? &controller->getPose() : nullptr;
}

// Const for the component, yet it writes into the character, whose transform then places both the
// ragdoll and the world-space bone queries.
void ZKBehaviorComponentBase::setWorldFromModel(ZKUTransform const& transform) const
{
    hkbSimpleCharacter* const character = getCharacter();
    if (character == nullptr)
    {
        return;
    }
    character->getWorldFromModel() = ZKHWorldToHavok(transform);
}

ZKUTransform ZKBehaviorComponentBase::toEngine(hkQsTransform const& transform)
{
    float columns[16];
    transform.get4x4ColumnMajor(columns);
    ZKUTransform out = ZKGAnimationController::fromColumnMajor(columns);
    return out;
}

// The index refers to the animation skeleton, not the ragdoll's. An empty name gives -1 without a
// search.
int ZKBehaviorComponentBase::findBoneByName(ZKStringToken const& bone) const
{
    hkbSimpleCharacter* const character = getCharacter();
    hkbCharacterSetup const* const setup = character != nullptr ? character->getSetup() : nullptr;
    if (bone.getStr().c_str()[0] == '\0' || setup == nullptr || setup->m_animationSkeleton == nullptr)
    {
        return -1;
    }
    return hkaSkeletonUtils::findBoneWithName(*setup->m_animationSkeleton, bone.getStr().c_str());
}

bool ZKBehaviorComponentBase::getBoneTransformInModelSpace(int bone, ZKUTransform& out) const
{
    // Written first, so that a failed query still leaves a usable transform. The upper bound is
    // that of the current pose, since the index may have been looked up in the setup's skeleton.
    out = ZKUTransform::identity();
    hkaPose* const pose = getBasePose();
    if (bone < 0 || pose == nullptr || bone >= pose->getNumBones())
    {
        return false;
    }
    hkQsTransform transform = pose->getBoneModelSpace(bone);
    // Conversion to a matrix expects a unit rotation. A copy is normalized, so the pose itself is
    // not altered.
    transform.m_rotation.normalize();
    out = toEngine(transform);
    return true;
}

bool ZKBehaviorComponentBase::getBoneTransformInModelSpace(ZKStringToken const& bone, ZKUTransform& out) const
{
    int const index = findBoneByName(bone);
    if (index < 0)
    {
        out = ZKUTransform::identity();
        return false;
    }
    return getBoneTransformInModelSpace(index, out);
}

bool ZKBehaviorComponentBase::getBoneTransform(int bone, ZKUTransform& out) const
{
    out = ZKUTransform::identity();
    hkaPose* const pose = getBasePose();
    hkbSimpleCharacter* const character = getCharacter();
    if (bone < 0 || pose == nullptr || character == nullptr || bone >= pose->getNumBones())
    {
        return false;
    }
    hkQsTransform world;
    // Model space first, then the character's placement: a bone at (0, 1, 0) on an unrotated,
    // unscaled character standing at (5, 0, 0) ends up at (5, 1, 0).
    world.setMul(character->getWorldFromModel(), pose->getBoneModelSpace(bone));
    world.m_rotation.normalize();
    out = toEngine(world);
    return true;
}

// A name that is not in the skeleton returns false before out is written, so the caller's value
// stays; check the result before using it.
bool ZKBehaviorComponentBase::getBoneTransform(ZKStringToken const& bone, ZKUTransform& out) const
{
    int const index = findBoneByName(bone);
    if (index < 0)
    {
        return false;
    }
    return getBoneTransform(index, out);
}

ZKUTransform ZKBehaviorComponentBase::getHeadBoneTransform() const
{
    ZKUTransform out;
    getBoneTransform(mHeadBone, out);
    return out;
}

ZKUTransform ZKBehaviorComponentBase::getHeadBoneTransformInModelSpace() const
{
    ZKUTransform out;
    getBoneTransformInModelSpace(mHeadBone, out);
    return out;
}

// Falls back in steps: the base bone in the world, then the entity's transform, then identity if
// the entity is gone.
ZKUTransform ZKBehaviorComponentBase::getBaseBoneTransform() const
{
    ZKUTransform out;
    if (getBoneTransform(mBaseBone, out))
    {
        return out;
    }
    IZKEntity const* const entity = mEntity.getConst();
    return entity != nullptr ? entity->getWorldTransform() : ZKUTransform::identity();
}

ZKUTransform ZKBehaviorComponentBase::getBaseBoneTransformInModelSpace() const
{
    ZKUTransform out;
    getBoneTransformInModelSpace(mBaseBone, out);
    return out;
}

// Restarts the graph with one context for both calls. The scale modifier, the ragdoll pose and the
// queued events are left alone; setupBehavior is the fuller restart.
void ZKBehaviorComponentBase::resetBehaviorGraph()
{
    if (hkbBehaviorGraph* const graph = getPrimaryGraph())
    {
        hkbContext const context = makeContext(0.0f);
        graph->deactivate(context);
        graph->activate(context);
    }
}

// Order matters here. The ragdoll leaves the world and the graph is deactivated while mBehavior is
// still held, because the character, the graph and the context are all reached through it.
// Pointers into the graph are cleared before the behaviour is let go.
void ZKBehaviorComponentBase::shutdownBehaviorGraph()
{
    hkbSimpleCharacter* const character = getCharacter();
    ZKRagdollController* const controller = character != nullptr ? character->getZKRagdollController() : nullptr;
    if (hkaRagdollInstance* const ragdoll = controller != nullptr ? controller->getRagdoll() : nullptr;
        ragdoll != nullptr && ragdoll->getWorld() != nullptr)
    {
        ragdoll->removeFromWorld();
    }
    if (hkbBehaviorGraph* const graph = getPrimaryGraph(); graph != nullptr && graph->isActive())
    {
        graph->deactivate(makeContext(0.0f));
    }
    mpScaleModifier = nullptr;
    mGraphCopy.reset();
    mBehavior = nullptr;
}

// Marks the nodes of the given tree that match the state machines now active, and notes the
// deepest one. The depth record starts again at 0 on each call, and the counter rises even if
// there is no graph to walk.
void ZKBehaviorComponentBase::updateBehaviorTree(ZKBehaviorNode* root)
{
    ++mBehaviorTreeUpdates;
    mDeepestDepth = 0;
    hkbBehaviorGraph const* const graph = mBehavior ? mBehavior->getRootGraph() : nullptr;
    if (graph != nullptr)
    {
        markActivePath(graph->getRootGenerator(), root, 0);
    }
}

// Walks the active part of the Havok graph alongside the simplified tree. A state machine leads to
// its current state, a reference to the generator it refers to, and other supported nodes to their
// active children. The tree may be null; the walk then goes on without marking.
void ZKBehaviorComponentBase::markActivePath(hkbGenerator const* node, ZKBehaviorNode* tree, int depth)
{
    // Graphs that refer to each other would lead the walk round for ever.
    if (depth > ZKHavokBehaviorGraph::kMaxDepth)
    {
        return;
    }
    if (auto const* const machine = dynamic_cast<hkbStateMachine const*>(node))
    {
        if (tree != nullptr && tree->getName().getStr() == machine->getName().c_str())
        {
            tree->setActive();
            // This depth is the tree node's own, not the walk's. The comparison is strict, so
            // among equally deep machines the one met first is kept.
            if (unsigned int const depth = tree->getDepth(); depth > mDeepestDepth)
            {
                mDeepestDepth = depth;
                mpDeepestNode = tree;
            }
        }
        markActiveChild(ZKHavokBehaviorGraph::getCurrentStateGenerator(machine), tree, depth);
    }
    else if (ZKHavokBehaviorGraph::isSupportedNodeType(node) &&
             dynamic_cast<hkbBehaviorReferenceGenerator const*>(node) == nullptr)
    {
        hkbGenerator::ChildrenInfo children(mWalkStack);
        node->getChildren(hkbGenerator::FLAG_ACTIVE_ONLY, children);
        for (int i = 0; i < children.getSize(); ++i)
        {
            markActiveChild(children.getGenerator(i), tree, depth);
        }
    }
    else if (node != nullptr)
    {
        markActiveChild(ZKHavokBehaviorGraph::getReferencedGenerator(node), tree, depth);
    }
}

void ZKBehaviorComponentBase::markActiveChild(hkbGenerator const* child, ZKBehaviorNode* tree, int depth)
{
    if (!ZKHavokBehaviorGraph::isSupportedNodeType(child))
    {
        return;
    }
    // The tree moves down only for a state machine that it knows by name; other nodes keep the
    // current tree node. For machine Root, a blender and machine Move, the tree stays at Root
    // during the blender and steps to Move after it, while the walk depth goes 0, 1, 2.
    ZKBehaviorNode* next = tree;
    if (tree != nullptr && dynamic_cast<hkbStateMachine const*>(child) != nullptr)
    {
        if (ZKBehaviorNode* const named = tree->findChild(child->getName().c_str()))
        {
            next = named;
        }
    }
    markActivePath(child, next, depth + 1);
}

ZKHavokBehaviorGraph const* ZKBehaviorComponentBase::getBehaviorGraph()
{
    // Built on first request and kept, so repeated calls return the same object. The component
    // owns it, and the pointer is no longer valid after shutdownBehaviorGraph.
    if (!mGraphCopy && mBehavior)
    {
        mGraphCopy.reset(new (ZKHavokBehaviorGraph::kAllocBucket)
                             ZKHavokBehaviorGraph(mBehavior->getRootGraph()));
    }
    return mGraphCopy.get();
}

void ZKBehaviorComponentBase::reloadBehavior(ZKURefCountedPtr<IZKBehavior> const& behavior)
{
    mBehavior = behavior;
    // The old names and ids belong to the previous behaviour. The linkers are emptied before
    // linking again, and queued events are dropped because their ids could mean something else in
    // the new graph. The new graph is not activated here; setupBehavior does that.
    mEventLinker.clear();
    mAttributeLinker.clear();
    mVariableLinker.clear();
    mGraphQueue->clear();
    setupSymbolLinkage();
    storeBasicSkeletalData();
}
