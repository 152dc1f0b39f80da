/*
 * Gathers what a loaded scene file holds for physics and prepares it for entities to copy. Loading
 * runs in steps that build on each other: the bodies are listed first, then the collision nodes'
 * attributes are attached to them by name, then their boxes are measured. The look-ups afterwards
 * work on the same lists, and an index into mBodies identifies a body throughout. The pointers
 * lead into the loaded file, so they are good only as long as it is.
 */
#include "physics/scene/ZKGScenePhysics.h"

#include "core/string/ZKStringToken.h"
#include "physics/ZKCustomShapeProperties.h"
#include "physkit/hkAabb.h"
#include "physkit/hkRootLevelContainer.h"
#include "physkit/hkTransform.h"
#include "physkit/hkpConstraintInstance.h"
#include "physkit/hkpPhysicsData.h"
#include "physkit/hkpPhysicsSystem.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpShape.h"
#include "physkit/hkxScene.h"
#include "render/scene/ZKGCollisionNode.h"
#include "render/scene/ZKGSceneCollisionNodes.h"

#include <algorithm>

ZKGScenePhysics::ZKGScenePhysics(hkRootLevelContainer const& root)
{
    loadPhysicsData(root);
}

ZKGScenePhysics::~ZKGScenePhysics() = default;

void ZKGScenePhysics::loadPhysicsData(hkRootLevelContainer const& root)
{
    mpPhysicsData = static_cast<hkpPhysicsData*>(root.findObjectByType("hkpPhysicsData"));
    if (mpPhysicsData != nullptr && !mpPhysicsData->getPhysicsSystems().empty())
    {
        hkpPhysicsSystem const& first = *mpPhysicsData->getPhysicsSystems().front();
        // The lists are appended to, so loading again without unload() first keeps the earlier
        // bodies in front and measures them too.
        mBodies.insert(mBodies.end(), first.getRigidBodies().begin(), first.getRigidBodies().end());
        mConstraints.insert(mConstraints.end(), first.getConstraints().begin(), first.getConstraints().end());
        propagateSceneNodeAttributes(root);
        calculatePhysicalSize();
    }
    // Looked up outside the condition, so a scene without physics data can still have a ragdoll.
    mpRagdoll = static_cast<hkaRagdollInstance*>(root.findObjectByType("hkaRagdollInstance"));
}

void ZKGScenePhysics::unload()
{
    mBodies.clear();
    mConstraints.clear();
}

hkpRigidBody* ZKGScenePhysics::findRigidBody(ZKStringToken const& name) const
{
    // When several bodies share a name, the first in the list is returned.
    auto const found =
        std::find_if(mBodies.begin(), mBodies.end(),
                     [&name](hkpRigidBody const* body) { return ZKStringToken(body->getName()) == name; });
    return found != mBodies.end() ? *found : nullptr;
}

hkpRigidBody* ZKGScenePhysics::getRigidBody(unsigned int index) const
{
    // An index past the end gives null, which the property methods rely on: a negative int cast to
    // unsigned becomes huge and is turned away here.
    return index < mBodies.size() ? mBodies[index] : nullptr;
}

hkpConstraintInstance* ZKGScenePhysics::getConstraintInstance(unsigned int index) const
{
    return index < mConstraints.size() ? mConstraints[index] : nullptr;
}

bool ZKGScenePhysics::getZKCustomShapeList(BodyList& out, ZKCustomShapeProperties property) const
{
    bool added = false;
    for (hkpRigidBody* body : mBodies)
    {
        if (body->hasProperty(static_cast<hkUint32>(property)))
        {
            // The list is not cleared first, so carriers from several scenes can be gathered in
            // one; the result tells only whether this scene added some.
            out.push_front(body);
            added = true;
        }
    }
    return added;
}

bool ZKGScenePhysics::getShapeList(ShapeMap& out, eZKCollisionLayer layer) const
{
    bool matched = false;
    for (unsigned int i = 0; i < mBodies.size(); ++i)
    {
        // The whole filter value is compared, so a body with other bits set besides the layer does
        // not match.
        if (mBodies[i]->getCollisionFilterInfo() == static_cast<hkUint32>(layer))
        {
            out.insert(i, mBodies[i], true);
            matched = true;
        }
    }
    return matched;
}

void ZKGScenePhysics::propagateSceneNodeAttributes(hkRootLevelContainer const& root)
{
    if (mBodies.empty())
    {
        return;
    }
    ZKGSceneCollisionNodes const nodes(static_cast<hkxScene const*>(root.findObjectByType("hkxScene")));
    if (!nodes.hasTriggers() && !nodes.hasQueries() && !nodes.hasSurfaceType() &&
        !nodes.hasClimbingRadius() && !nodes.hasSlides())
    {
        return;
    }
    for (int i = 0; i < static_cast<int>(mBodies.size()); ++i)
    {
        // A body and its collision node are linked by name alone, so bodies sharing a name get the
        // same attributes.
        ZKStringToken const name(mBodies[static_cast<std::size_t>(i)]->getName());
        addPropertyToBody(i, kTriggerShapeProperty, nodes.getTrigger(name));
        addPropertyToBody(i, kSurfaceTypeProperty, nodes.getSurfaceType(name));
        addPropertyToBody(i, kSurfaceSoundProperty, nodes.getSoundSurface(name));
        addPropertyToBody(i, kSlideSurfaceProperty, nodes.getSlides(name));
        int queryId = 0;
        // A query id of 0 counts as none and is not stored, whereas a climbing radius is stored
        // whatever its value.
        if (nodes.getQueryAttribute(name, queryId) && queryId != 0)
        {
            addPropertyToBodyWithAttributeInt(i, kQueryShapeProperty, queryId);
        }
        float radius = 0.0f;
        if (nodes.getClimbingAttribute(name, radius))
        {
            addPropertyToBodyWithAttributeFloat(i, kClimbingRadiusProperty, radius);
        }
    }
}

void ZKGScenePhysics::addPropertyToBody(int index, ZKCustomShapeProperties property, ZKGCollisionNode* node)
{
    // The node is null when the scene has none of that kind for the body's name, and the body then
    // goes without the property.
    if (node != nullptr)
    {
        addPropertyToBodyWithAttributeInt(index, property, node->getValue());
    }
}

void ZKGScenePhysics::addPropertyToBodyWithAttributeInt(int index, ZKCustomShapeProperties property,
                                                        int value)
{
    hkpRigidBody* const body = getRigidBody(static_cast<unsigned int>(index));
    // The first value stays: a property already on the body, from the file or an earlier pass, is
    // not overwritten, so running the propagation twice changes nothing.
    if (body != nullptr && !body->hasProperty(static_cast<hkUint32>(property)))
    {
        body->addProperty(static_cast<hkUint32>(property), hkpPropertyValue(value));
    }
}

void ZKGScenePhysics::addPropertyToBodyWithAttributeFloat(int index, ZKCustomShapeProperties property,
                                                          float value)
{
    hkpRigidBody* const body = getRigidBody(static_cast<unsigned int>(index));
    if (body != nullptr && !body->hasProperty(static_cast<hkUint32>(property)))
    {
        hkpPropertyValue stored;
        // Stored as a real, so whoever reads this property has to take it back as a real and not
        // as an int.
        stored.setReal(value);
        body->addProperty(static_cast<hkUint32>(property), stored);
    }
}

void ZKGScenePhysics::calculatePhysicalSize()
{
    // Both results start from zero, so measuring again replaces the old size and does not add to
    // it.
    mHalfExtents = ZKUVector3();
    mVolume = 0.0f;
    for (hkpRigidBody const* body : mBodies)
    {
        hkAabb box;
        // The identity transform measures the shape in the body's own space, so where the body
        // stands or how it is turned does not affect the size.
        body->getShape()->getAabb(hkTransform::getIdentity(), 0.0f, box);
        float const ex = box.m_max.x - box.m_min.x;
        float const ey = box.m_max.y - box.m_min.y;
        float const ez = box.m_max.z - box.m_min.z;
        // Each axis keeps its own maximum, so the result may mix bodies. Boxes of 2 x 4 x 2 and 6
        // x 1 x 2 give half extents of 3, 2, 1 and a volume of 16 + 12 = 28; space where boxes
        // overlap is counted twice.
        mHalfExtents = ZKUVector3(std::max(mHalfExtents.x, ex * 0.5f), std::max(mHalfExtents.y, ey * 0.5f),
                                  std::max(mHalfExtents.z, ez * 0.5f));
        mVolume += ex * ey * ez;
    }
}
