/*
 * Replaces four entity components with simple recorders that do no physics, animation or drawing.
 * A test sets the public fields to choose the answers, runs the code under test, and then reads
 * the recorded calls and values from the same object. Bones are matched between the fakes by
 * index: the model turns a name into an index, and both the bind pose and the animated pose are
 * looked up by it. Lookups that fail return false and leave the output as it was.
 */
#pragma once
// Stand-ins for the components that the physics, animation and render subsystems will supply.
#include "animation/IZKAnimationComponent.h"
#include "animation/IZKBehaviorComponent.h"
#include "animation/ZKBone.h"
#include "core/math/ZKULineSegment.h"
#include "core/math/ZKUTransform.h"
#include "core/string/ZKStringToken.h"
#include "physics/IZKPhysicsComponent.h"
#include "property/value/IZKPropertyMap.h"
#include "render/IZKModelComponent.h"

#include <map>
#include <set>
#include <string>
#include <vector>

// Records in two ways: some methods append their name to calls, which keeps their order relative
// to one another, while others have a counter or list of their own and do not show up in calls.
class FakePhysicsComponent : public IZKPhysicsComponent
{
public:
    void addObjectToWorld(ZKUTransform const& transform) override
    {
        ++added;
        // Keeps just the latest transform, while the counter shows how often an object was added.
        addedAt = transform;
    }
    void syncIntoPhysics() override { ++syncs; }
    void updateRigidBody(IZKPropertyMap const&) override { calls.push_back("updateRigidBody"); }
    void processRigidBodyProperties(IZKPropertyMap const&) override
    {
        calls.push_back("processRigidBodyProperties");
    }
    bool hasCharacterProxy() const override { return characterProxy; }
    bool containsRigidBodyID(unsigned int id) const override { return bodies.contains(id); }
    // The field hit decides the answer. A hit reports the entity's own position with a normal
    // pointing up the y axis, whatever the ray was. On a miss, point and normal are left
    // untouched.
    bool rayCollideAgainstRigid(ZKUTransform const& entityTransform, ZKULineSegment const&, float,
                                ZKUVector3& point, ZKUVector3& normal, bool, eZKCollisionLayer layer) override
    {
        // Noted before the decision, so the layer can be checked for a miss too.
        lastLayer = layer;
        if (!hit)
        {
            return false;
        }
        point = entityTransform.getTranslation();
        normal = {0.0f, 1.0f, 0.0f};
        return true;
    }
    // Hands the entity's transform straight back and succeeds without looking at the ray.
    bool getCollisionPoint(IZKWorldRayCast const&, ZKUTransform const& transform, ZKUTransform& out) override
    {
        out = transform;
        return true;
    }
    void setScale(float s) override { scales.push_back(s); }
    void getAngularVelocity(ZKUVector3& out) const override { out = angularVelocity; }
    // Keeps the address and not a copy, so the action must still exist when a test looks at it.
    void addAction(IZKPhysicsEntityAction& action) override { actions.push_back(&action); }
    void teleportPhysicsComponent(ZKUVector3 const& position) override { teleportedTo.push_back(position); }
    void applyImpulse(ZKUVector3 const& impulse) override { impulses.push_back(impulse); }
    void getLinearVelocity(ZKUVector3& out) const override { out = linearVelocity; }
    void createAnimationControllersFromScene(ZKRSkeleton::Controllers&) override
    {
        calls.push_back("createAnimationControllersFromScene");
    }
    void initializePhysics(IZKUMessageHandler&, IZKEntityMgr&, ZKEntityHandle const&, eControllerType type,
                           IZKPhysicsShapePool*, IZKWater*, IZKHavokPhysicsWorld*) override
    {
        // The controller type becomes part of the entry as a number: a type with the value 2 is
        // logged as "initializePhysics 2".
        calls.push_back("initializePhysics " + std::to_string(static_cast<int>(type)));
    }
    void removeAllObjectsFromWorld() override { calls.push_back("removeAllObjectsFromWorld"); }
    void removeAllPhysicsBodies() override { calls.push_back("removeAllPhysicsBodies"); }
    bool requiresPhysicsSync() const override { return needsSync; }
    void syncFromPhysics() override { calls.push_back("syncFromPhysics"); }
    void update(float, ZKUTransform const&, ZKUTransform const&, IZKBehaviorComponent*) override
    {
        calls.push_back("update");
    }

    bool needsSync = false;
    int added = 0;
    ZKUTransform addedAt;
    int syncs = 0;
    std::vector<std::string> calls;
    bool characterProxy = false;
    std::set<unsigned int> bodies;
    bool hit = false;
    // Holds this starting value until the first ray is cast.
    eZKCollisionLayer lastLayer = kCollisionLayerNoInteractions;
    std::vector<float> scales;
    ZKUVector3 angularVelocity;
    std::vector<IZKPhysicsEntityAction*> actions;
    std::vector<ZKUVector3> teleportedTo;
    std::vector<ZKUVector3> impulses;
    ZKUVector3 linearVelocity;
};

// Bones by name, each with a bind-pose transform, and dummy points by name.
class FakeModelComponent : public IZKModelComponent
{
public:
    // Fills in the index from the map, with 0 as the model. For an unknown name the bone passed in
    // is not changed.
    bool findBoneByName(ZKStringToken const& name, ZKBone& bone) const override
    {
        auto const found = bones.find(name.getStr().c_str());
        if (found == bones.end())
        {
            return false;
        }
        bone.mModelIndex = 0;
        bone.mBoneIndex = found->second;
        return true;
    }
    // Looks at the bone index and ignores the model index. A bone that has a name but no bind pose
    // is thus found by the method above and refused here, which lets a test try that case.
    bool getBoneTransformOrigPoseModelSpace(ZKBone const& bone, ZKUTransform& out) const override
    {
        auto const found = bindPose.find(bone.mBoneIndex);
        if (found == bindPose.end())
        {
            return false;
        }
        out = found->second;
        return true;
    }
    using IZKModelComponent::getBoneTransformOrigPoseModelSpace;
    bool getDummyTransformModelSpace(ZKStringToken const& name, ZKUTransform& out) const override
    {
        auto const found = dummies.find(name.getStr().c_str());
        if (found == dummies.end())
        {
            return false;
        }
        out = found->second;
        return true;
    }
    void scaleSkeleton(float scale) const override { scales.push_back(scale); }

    std::map<std::string, int> bones;
    std::map<int, ZKUTransform> bindPose;
    std::map<std::string, ZKUTransform> dummies;
    // Mutable because scaleSkeleton is const but has to record its argument.
    mutable std::vector<float> scales;
};

// Animated bones by index, in model space.
class FakeAnimationComponent : public IZKAnimationComponent
{
public:
    // Uses the bone index alone, as the model fake does. A bone that is missing from pose counts
    // as not animated and gives false.
    bool getAnimatedBoneTransformModelSpace(ZKBone const& bone, ZKUTransform& out) const override
    {
        auto const found = pose.find(bone.mBoneIndex);
        if (found == pose.end())
        {
            return false;
        }
        out = found->second;
        return true;
    }
    ZKRSkeleton const* getSkeleton() const override { return skeleton; }

    std::map<int, ZKUTransform> pose;
    // A plain pointer that this class does not delete; it stays null unless a test sets it.
    ZKRSkeleton const* skeleton = nullptr;
};

// Answers every bone with one world transform and the head with another, records what it was asked, and keeps
// the variables and events it is given.
class FakeBehaviorComponent : public IZKBehaviorComponent
{
public:
    // Succeeds for any name, so a test checks askedName to see that the right bone was asked for.
    // The overload by index records into its own field, and neither query clears the other's.
    bool getBoneTransform(ZKStringToken const& boneName, ZKUTransform& out) const override
    {
        askedName = boneName.getStr().c_str();
        out = world;
        return true;
    }
    bool getBoneTransform(int boneIndex, ZKUTransform& out) const override
    {
        askedIndex = boneIndex;
        out = world;
        return true;
    }
    bool getVariableValue(ZKStringToken const& name, float& out) const override
    {
        return find(floats, name, out);
    }
    // Floats, ints and bools live in separate maps, so a variable set as a float is not found when
    // it is read as an int.
    bool getVariableValueInt(ZKStringToken const& name, int& out) const override
    {
        return find(ints, name, out);
    }
    void setVariableValue(ZKStringToken const& name, float value) override
    {
        floats[name.getStr().c_str()] = value;
    }
    void setVariableValueInt(ZKStringToken const& name, int value) override
    {
        ints[name.getStr().c_str()] = value;
    }
    void setVariableValueBool(ZKStringToken const& name, bool value) override
    {
        bools[name.getStr().c_str()] = value;
    }
    ZKUTransform getHeadBoneTransform() const override { return head; }
    void addEvent(ZKStringToken const& name) override { events.push_back(name.getStr().c_str()); }
    void update(float) override { ++updates; }
    void generate(float, ZKUTransform& transform) override
    {
        ++generates;
        // Moves the caller's transform in place by rootMotion, added as it is without applying the
        // rotation. From (1, 0, 0) a motion of (0, 0, 2) leads to (1, 0, 2), and a further call
        // adds the same step again.
        transform.setTranslation(transform.getTranslation() + rootMotion);
    }

    int updates = 0;
    int generates = 0;
    ZKUVector3 rootMotion;
    ZKUTransform world;
    ZKUTransform head;
    std::map<std::string, float> floats;
    std::map<std::string, int> ints;
    std::map<std::string, bool> bools;
    std::vector<std::string> events;
    mutable std::string askedName;
    // Stays at -1 until a bone is asked for by index, so index 0 can be told from no question at
    // all.
    mutable int askedIndex = -1;

private:
    // Shared by the float and int getters. When the variable is absent, out keeps its value, so a
    // default the caller put there survives.
    template <class T>
    static bool find(std::map<std::string, T> const& variables, ZKStringToken const& name, T& out)
    {
        auto const found = variables.find(name.getStr().c_str());
        if (found != variables.end())
        {
            out = found->second;
        }
        return found != variables.end();
    }
};
