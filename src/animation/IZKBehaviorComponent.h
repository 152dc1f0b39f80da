#pragma once
#include "core/math/ZKURefCounted.h"

class ZKBehaviorNode;
class ZKStringToken;
class ZKUTransform;
class ZKUVector3;

// The behaviour graph driving an entity (the animals), held in its "BehaviorComponent" property.
class IZKBehaviorComponent : public ZKURefCounted
{
public:
    virtual ~IZKBehaviorComponent() = default;
    // The bone's current world transform; false when there is no such bone.
    virtual bool getBoneTransform(ZKStringToken const& boneName, ZKUTransform& out) const = 0;
    virtual bool getBoneTransform(int boneIndex, ZKUTransform& out) const = 0;
    // The head bone's current world transform.
    virtual ZKUTransform getHeadBoneTransform() const = 0;
    // The bone's index in the animation skeleton; -1 for the empty name or a bone it lacks.
    virtual int findBoneByName(ZKStringToken const& boneName) const
    {
        (void)boneName;
        return -1;
    }
    // The bone's transform in the model's space; false without that bone.
    virtual bool getBoneTransformInModelSpace(int boneIndex, ZKUTransform& out) const
    {
        (void)boneIndex, (void)out;
        return false;
    }
    // The graph variable of the name; false, out untouched, when the graph has none.
    virtual bool getVariableValue(ZKStringToken const& name, float& out) const = 0;
    virtual bool getVariableValueInt(ZKStringToken const& name, int& out) const = 0;
    virtual void setVariableValue(ZKStringToken const& name, float value) = 0;
    virtual void setVariableValueInt(ZKStringToken const& name, int value) = 0;
    virtual void setVariableValueBool(ZKStringToken const& name, bool value) = 0;
    // Queues the named event for the graph's next step.
    virtual void addEvent(ZKStringToken const& name) = 0;
    // Advances the graph by the frame.
    virtual void update(float deltaSeconds) = 0;
    // Applies the graph's root motion of the frame to transform.
    virtual void generate(float deltaSeconds, ZKUTransform& transform) = 0;
    // Sets the active flag of each mirror node below root (root included) whose name matches a
    // state machine on the graph's active path at its level; a null root marks nothing.
    virtual void updateBehaviorTree(ZKBehaviorNode* root) { (void)root; }
    // Where the named generator's animation takes off or lands, heading along direction toward
    // target: true, out then holding the point; false (out untouched) when the graph cannot say.
    virtual bool accessSample(char const* generator, ZKUVector3& out, ZKUVector3 const& direction,
                              ZKUVector3 const& target)
    {
        (void)generator, (void)out, (void)direction, (void)target;
        return false;
    }
    // Movement's view of the graph; the defaults are those of a graph without locomotion,
    // docking or climbing nodes.
    // The bool graph variable of the name; false, out untouched, when the graph has none.
    virtual bool getVariableValueBool(ZKStringToken const& name, bool& out) const
    {
        (void)name, (void)out;
        return false;
    }
    // The base bone's world transform; false without one.
    virtual bool getBaseBoneWorldTransform(ZKUTransform& out) const
    {
        (void)out;
        return false;
    }
    // The turn radius the current locomotion modifier reports; false when none reports one.
    virtual bool getTurnRadiusFromCurrentModifier(float& radius) const
    {
        (void)radius;
        return false;
    }
    virtual bool anyActiveLocomotionModifiers() const { return false; }
    // Readies climbing over the named frame within radius; false when the graph cannot climb there.
    virtual bool resetPlannerForClimbing(char const* name, float radius)
    {
        (void)name, (void)radius;
        return false;
    }
    // False without a successful reset before.
    virtual bool generatePathForClimbing(ZKUVector3 const& from, ZKUVector3 const& to)
    {
        (void)from, (void)to;
        return false;
    }
    // Puts the character at position facing direction at once.
    virtual void snapTo(ZKUVector3 const& position, ZKUVector3 const& direction) { (void)position, (void)direction; }
    // A docking spline from the pose to the dock, bent by turnBias. False when none is made.
    virtual bool generateDockingPath(ZKUVector3 const& from, ZKUVector3 const& facing, ZKUVector3 const& dockPoint,
                                     ZKUVector3 const& dockFacing, float turnBias, float scale)
    {
        (void)from, (void)facing, (void)dockPoint, (void)dockFacing, (void)turnBias, (void)scale;
        return false;
    }
    // The docking spline's control points.
    virtual int getNumControlPoints() const { return 0; }
    virtual bool isUsingInterpolate() const { return false; }
    virtual bool getControlPoint(int index, ZKUVector3& out) const
    {
        (void)index, (void)out;
        return false;
    }
};
