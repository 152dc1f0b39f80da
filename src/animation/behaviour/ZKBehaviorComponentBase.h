#pragma once
#include "animation/IZKBehavior.h"
#include "animation/IZKBehaviorComponent.h"
#include "animation/IZKBehaviorKit.h"
#include "animation/behaviour/ZKHavokBehaviorEventRouter.h"
#include "animation/behaviour/ZKHavokBehaviorGraph.h"
#include "behaviour/hkbContext.h"
#include "behaviour/hkbEvent.h"
#include "behaviour/hkbEventQueue.h"
#include "behaviour/hkbGenerator.h"
#include "behaviour/hkbSymbolLinker.h"
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKUTransform.h"
#include "core/string/ZKStringToken.h"
#include "property/value/IZKPropertyMap.h"

#include <memory>
#include <string_view>
#include <vector>

class IZKPhysicsComponent;
class hkaPose;
class hkbBehaviorGraph;
class hkbSimpleCharacter;
class hkQsTransform;
class ZKScaleModifier;

// What every behaviour component shares: the entity's instance of its behaviour's primary graph,
// the graph's queue (events going in and the events it raised, routed whole each update), the linked
// names of the behaviour's graphs, variables by name, bones, start-up, reset, reload and shut-down.
// Each frame update advances the graph and routes what it raised by name; the concrete component's
// generate then hands the graph the events queued since and makes the pose. A behaviour without a
// primary graph is accepted: events and variables answer false, bones identity.
class ZKBehaviorComponentBase : public IZKBehaviorComponent
{
public:
    static constexpr unsigned kEventNameCapacity = 64;
    static constexpr unsigned kUnknownEventCapacity = 256;
    static constexpr int kFirstQueueCapacity = 8;
    // Room kept in the graph's queue for the events one update may raise.
    static constexpr int kRaisedEventRoom = 32;
    // Steps this short advance nothing.
    static constexpr float kPreciseEpsilon = 0.0001f;
    // The floor layer of a ragdoll driver put into the graph.
    static constexpr int kRagdollFloorLayer = 19;

    explicit ZKBehaviorComponentBase(IZKBehaviorKit::ComponentArgs const& args);
    ~ZKBehaviorComponentBase() override;
    ZKBehaviorComponentBase(ZKBehaviorComponentBase const&) = delete;
    ZKBehaviorComponentBase& operator=(ZKBehaviorComponentBase const&) = delete;

    // The interface, by token; the named forms below answer whether it worked.
    bool getBoneTransform(ZKStringToken const& bone, ZKUTransform& out) const override;
    bool getBoneTransform(int bone, ZKUTransform& out) const override;
    ZKUTransform getHeadBoneTransform() const override;
    bool getVariableValue(ZKStringToken const& name, float& out) const override;
    bool getVariableValueInt(ZKStringToken const& name, int& out) const override;
    void setVariableValue(ZKStringToken const& name, float value) override;
    void setVariableValueInt(ZKStringToken const& name, int value) override;
    void setVariableValueBool(ZKStringToken const& name, bool value) override;
    bool getVariableValueBool(ZKStringToken const& name, bool& out) const override;
    bool getBaseBoneWorldTransform(ZKUTransform& out) const override;
    void addEvent(ZKStringToken const& name) override;
    void update(float deltaSeconds) override;
    // Walks the root graph's active path only, allocating nothing once its stack has grown.
    void updateBehaviorTree(ZKBehaviorNode* root) override;

    // The named copy of the root graph, made on the first call; null without a behaviour.
    ZKHavokBehaviorGraph const* getBehaviorGraph();
    // The deepest node of the latest marking that marked any, or null before one did.
    ZKBehaviorNode const* getDeepestActiveNode() const { return mpDeepestNode; }
    // How many times the mirror tree was marked.
    unsigned long getBehaviorTreeUpdates() const { return mBehaviorTreeUpdates; }

    // False while events are blocked or when the graphs lack the event, except sound events
    // ("SFX_" anywhere), which are routed at once; "StopNow" first stops the sounds.
    bool addEvent(char const* name);
    bool setVariableValue(char const* name, float value);
    bool setVariableValueInt(char const* name, int value);
    bool setVariableValueBool(char const* name, bool value);
    bool getVariableValue(char const* name, float& out) const;
    bool getVariableValueInt(char const* name, int& out) const;
    bool getVariableValueBool(char const* name, bool& out) const;
    // "name value": exactly two parts set the float variable; anything else does nothing.
    void setVarFromStr(std::string_view text);

    // The linked event's name, "" for an id outside the table.
    char const* getEventName(int id) const;
    std::vector<char const*> getEventNameList() const;
    std::vector<char const*> getVariableNameList() const;
    // -1 for the empty token or a bone the animation skeleton lacks.
    int findBoneByName(ZKStringToken const& bone) const override;
    bool getBoneTransformInModelSpace(int bone, ZKUTransform& out) const override;
    bool getBoneTransformInModelSpace(ZKStringToken const& bone, ZKUTransform& out) const;
    ZKUTransform getHeadBoneTransformInModelSpace() const;
    // "Ribcage", else "Chest"; the entity's transform (world) or the identity (model) without one.
    ZKUTransform getBaseBoneTransform() const;
    ZKUTransform getBaseBoneTransformInModelSpace() const;

    void resetBehaviorGraph();
    // Graph deactivated, ragdoll out of the world, behaviour released.
    void shutdownBehaviorGraph();
    // Links the new behaviour's graphs and reads its skeletons; its graph is not set up.
    void reloadBehavior(ZKURefCountedPtr<IZKBehavior> const& behavior);

    void setEventsBlocked(bool blocked) { mEventsBlocked = blocked; }
    bool areEventsBlocked() const { return mEventsBlocked; }
    bool isRagdollActive() const { return mRagdollActive; }
    hkbBehaviorGraph* getPrimaryGraph() const;
    hkbSimpleCharacter* getCharacter() const;
    // The kit's attachment manager the graph attaches through; null when none was given.
    hkbAttachmentManager* getAttachmentManager() const { return mpAttachmentManager; }
    ZKScaleModifier* getScaleModifier() const { return mpScaleModifier; }
    int getAnimationBoneCount() const { return mAnimationBones; }
    // Events queued for the graph and not yet handed to it.
    int getQueuedEventCount() const { return mGraphQueue->getSize(); }

protected:
    // Links the graphs, then sets the graph up at the transform.
    bool startupBehavior(ZKUTransform const& transform);
    void setupSymbolLinkage();
    bool setupBehavior(ZKUTransform const& transform);
    void storeBasicSkeletalData();
    // Hands the graph the events queued on entry, dropping sound events (they were routed).
    void updateEventQueueAndGraphTopology(hkbContext const& context);
    // Number of events queued before.
    int addResolvedEvent(hkbEvent const& event);
    hkbContext makeContext(float time) const;
    // The pose the entity's model is skinned with; null without one.
    hkaPose* getBasePose() const;
    void setWorldFromModel(ZKUTransform const& transform) const;
    IZKEntity const* getEntity() const { return mEntity.getConst(); }
    IZKHavokPhysicsWorld& getPhysicsWorld() const { return mWorld; }
    IZKPhysicsComponent& getPhysics() const { return mPhysics; }
    int getRagdollBoneCount() const { return mRagdollBones; }
    // The entity's scale, head and ear scales into the graph's scale modifier.
    void setEntityScale();
    static ZKUTransform toEngine(hkQsTransform const& transform);

private:
    void processEventQueue();
    void routeEvent(std::string_view name);
    int getEventIndexFromSymbolList(char const* name);
    void createScaleModifier(bool alreadyInserted);
    void poseRagdoll(hkbSimpleCharacter& character) const;
    void growGraphQueue(int capacity);
    static bool setGraphWord(hkbBehaviorGraph* graph, char const* name, int kind, float real, int integer);
    int findVariable(char const* name) const;
    void markActivePath(hkbGenerator const* node, ZKBehaviorNode* tree, int depth);
    void markActiveChild(hkbGenerator const* child, ZKBehaviorNode* tree, int depth);

    ZKURefCountedPtr<IZKBehavior> mBehavior;
    hkbAttachmentManager* mpAttachmentManager = nullptr;
    hkpWorld* mpKitWorld = nullptr;
    IZKHavokPhysicsWorld& mWorld;
    IZKPhysicsComponent& mPhysics;
    std::unique_ptr<hkbEventQueue> mGraphQueue;
    // The events one update raised, kept from frame to frame.
    std::vector<hkbEvent> mRaised;
    int mGraphQueueCapacity = 0;
    hkbSymbolLinker mEventLinker;
    hkbSymbolLinker mAttributeLinker;
    hkbSymbolLinker mVariableLinker;
    mutable ZKEntityHandle mEntity;
    int mAnimationBones = 0;
    int mRagdollBones = 0;
    int mLastEventIndex = -1;
    ZKHavokBehaviorEventRouter mRouter;
    ZKScaleModifier* mpScaleModifier = nullptr;
    eControllerType mControllerType;
    bool mEventsBlocked = false;
    bool mRagdollActive = false;
    ZKURefCountedPtr<IZKPropertyMap> mVariableTable;
    ZKStringToken mHeadBone;
    int mBaseBone = -1;
    bool mClone;
    std::unique_ptr<ZKHavokBehaviorGraph> mGraphCopy;
    ZKBehaviorNode* mpDeepestNode = nullptr;
    unsigned int mDeepestDepth = 0;
    unsigned long mBehaviorTreeUpdates = 0;
    // The children lists of the marking walk, reused from frame to frame.
    std::vector<hkbGenerator::ChildInfo> mWalkStack;
};
