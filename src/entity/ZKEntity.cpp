/*
 * Presents a shared property map as a game entity: construction fills in missing defaults and
 * takes copies of name, description and id, and placement, physics, bone queries and map access
 * then work on that one map. Placement changes go to the transform field first, then into the map,
 * then on request to the physics component found there. Bone queries ask the behaviour component
 * if the map has an entry for one, otherwise the model and animation components, and place the
 * result with the world transform. The starting placement has to be read from the map before
 * anything mirrors the field over it.
 */
#include "entity/ZKEntity.h"

#include "animation/IZKAnimationComponent.h"
#include "animation/IZKBehaviorComponent.h"
#include "animation/ZKBone.h"
#include "core/math/ZKUQuaternion.h"
#include "physics/IZKPhysicsComponent.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/keys/eZKCollisionLayer.h"
#include "property/value/IZKPropertyPair.h"
#include "property/value/IZKPropertyVector.h"
#include "render/IZKModelComponent.h"
#include "resource/eMotionType.h"

#include <cmath>
#include <type_traits>
#include <utility>

namespace
{
// Bucket of the null component values that the destructor puts into the map; ordinary entity
// properties use kAllocBucketEntityProperties.
constexpr eAllocBucket kAllocBucketReleasedComponent = static_cast<eAllocBucket>(13);

// Built on the first call, so it exists even for an entity constructed while other translation
// units are still initialising their statics.
ZKUResourceName const& entityResourceName()
{
    static ZKUResourceName const sName(u"entity");
    return sName;
}

// Returns a reference to a static, so initDefaultProperties can bind a reference to it without it
// dangling.
ZKStringToken const& unnamed()
{
    static ZKStringToken const sUnnamed("UnNamed");
    return sUnnamed;
}

using PhysicsComponentPtr = ZKURefCountedPtr<IZKPhysicsComponent>;
using BehaviorComponentPtr = ZKURefCountedPtr<IZKBehaviorComponent>;
} // namespace

// The map must not be null, as it is dereferenced without a test. Name, description and id are
// copies taken here: a later change of those properties in the map does not show in getName,
// getDescriptionName or getId. Without a GUID the id stays 0.
ZKEntity::ZKEntity(ZKURefCountedPtr<IZKPropertyMap> map)
    : mMap(std::move(map)), mResource(entityResourceName(), getStaticResourceType())
{
    // The map is its own source, so values it already holds survive and only gaps are filled: an
    // "Attached" of true stays true, a missing one becomes false.
    initDefaultProperties(mMap.get());
    float const origin[3] = {0.0f, 0.0f, 0.0f};
    float const unitScale[3] = {1.0f, 1.0f, 1.0f};
    // Set directly and not through updateTransform, which would overwrite a "Transform" supplied
    // by the creator before initializeStartingPosition has read it.
    mWorldTransform.set(origin, origin, unitScale);
    if (ZKStringToken const* name = mMap->getPropertyPointerConst<ZKStringToken>(kNameToken))
    {
        mName = *name;
    }
    mDescriptionName = mMap->getUnicodeString(kDescriptionNameToken, ZKUnicodeString::kEmpty);
    if (unsigned int const* guid = mMap->getPropertyPointerConst<unsigned int>(kGUIDToken))
    {
        mId = *guid;
    }
}

// The body runs while mMap is still held; the members, cached components included, let go of their
// references afterwards. "Entity" is cleared last, so it still points here while the component
// entries change.
ZKEntity::~ZKEntity()
{
    // The value is a typed null pointer, not an absent property. Readers therefore test twice:
    // whether the property exists, and whether the pointer in it is set. If no value could be
    // created, the entry is left alone.
    if (ZKPropertyValue* const released = ZKPropertyValueFactory::private_create_calledFromMacro(
            kAllocBucketReleasedComponent, PhysicsComponentPtr()))
    {
        mMap->addProperty(kPhysicsComponentToken, released);
    }
    // The map may outlive the entity; its behaviour holds the ragdoll that is in the physics world.
    if (ZKPropertyValue* const released = ZKPropertyValueFactory::private_create_calledFromMacro(
            kAllocBucketReleasedComponent, BehaviorComponentPtr()))
    {
        mMap->addProperty(kBehaviorComponentToken, released);
    }
    // Changed in place through the pointer, which needs no new property value.
    if (IZKEntity** const self = mMap->getPropertyPointer<IZKEntity*>(kEntityToken))
    {
        *self = nullptr;
    }
}

// The source may be null, another map or the entity's own map. Calling this again does not refresh
// mName, which only the constructor sets.
void ZKEntity::initDefaultProperties(IZKPropertyMap const* source)
{
    // The type of the fallback decides the type that is both looked up and stored: 0.0f makes a
    // float property, while a plain 0 would make an int that float readers do not ask for.
    auto copyOrDefault = [&](ZKPropertyKey const& key, auto const& fallback)
    {
        using T = std::remove_cvref_t<decltype(fallback)>;
        // Copied before the write, because the source can be the very map that setProperty is
        // about to change.
        T const value = source != nullptr ? source->getPropertyConst<T>(key, fallback) : fallback;
        mMap->setProperty(key, value, kAllocBucketEntityProperties);
    };
    copyOrDefault(kMotionTypeToken, kMotionFixed);
    copyOrDefault(kCollisionLayerToken, kCollisionLayerAll);
    copyOrDefault(kAttachedToken, false);
    copyOrDefault(kPhysicsDisabledToken, false);
    copyOrDefault(kTimeSinceLastAnimEdgeToken, 0.0f);
    // The cast fixes the stored type as IZKEntity*, the type the destructor asks for when it
    // clears the entry.
    mMap->setProperty(kEntityToken, static_cast<IZKEntity*>(this), kAllocBucketEntityProperties);
    if ((*mMap)[kNameToken].getBaseValue() == nullptr)
    {
        // In the constructor's call the source is the map just found to have no name, so the
        // lookup ends at "UnNamed"; only a different source can supply another name.
        ZKStringToken const& name =
            source != nullptr ? source->getPropertyConst<ZKStringToken>(kNameToken, unnamed()) : unnamed();
        mMap->setProperty(kNameToken, name, kAllocBucketEntityProperties);
    }
}

// syncIntoPhysics receives no transform, so the field and the map entry are both brought up to
// date before it is called.
void ZKEntity::updateTransform(bool notifyPhysics)
{
    mMap->setProperty(kTransformToken, mWorldTransform, kAllocBucketEntityProperties);
    if (!notifyPhysics)
    {
        return;
    }
    if (PhysicsComponentPtr const* physics =
            mMap->getPropertyPointerConst<PhysicsComponentPtr>(kPhysicsComponentToken);
        physics != nullptr && *physics)
    {
        (*physics)->syncIntoPhysics();
    }
}

// With notifyPhysics false the field and the map move on, but the physics component is not told.
void ZKEntity::setWorldTransform(ZKUTransform const& transform, bool notifyPhysics)
{
    mWorldTransform = transform;
    updateTransform(notifyPhysics);
}

// Keeps the present rotation and scale; unlike setWorldTransform it gives no choice about telling
// physics.
void ZKEntity::setWorldTranslation(ZKUVector3 const& position)
{
    mWorldTransform.setTranslation(position);
    updateTransform(true);
}

// Returns the live map, not a snapshot, so later changes to the entity show in it. Called before
// initializeStartingPosition, it stores the identity as "Transform", which that method then
// prefers to position and yaw.
ZKURefCountedPtr<IZKPropertyMap> ZKEntity::getSavedPropertyMap()
{
    // Written in place, so that references into the map stay good across a save.
    mMap->setProperty(kTransformToken, mWorldTransform, kAllocBucketEntityProperties);
    return mMap;
}

// A full "Transform" wins over position and yaw. With neither a transform nor a position the
// entity stays where it is, and neither map nor physics is touched.
void ZKEntity::initializeStartingPosition()
{
    if (ZKUTransform const* start = mMap->getPropertyPointerConst<ZKUTransform>(kTransformToken))
    {
        // Copied because setWorldTransform rewrites the "Transform" property that start points
        // into.
        ZKUTransform const copy(*start);
        setWorldTransform(copy, true);
        return;
    }
    ZKUVector3 const* position = mMap->getPropertyPointerConst<ZKUVector3>(kPositionToken);
    if (position == nullptr)
    {
        return;
    }
    // The yaw is in radians and turns about the Y axis; a quaternion takes half the angle. A yaw
    // of 1.5708 gives a half of 0.7854 and the quaternion (0, 0.7071, 0, 0.7071); no yaw gives (0,
    // 0, 0, 1), no rotation.
    float const halfYaw = 0.5f * mMap->getFloat(kYawToken, 0.0f);
    ZKUTransform start(ZKUQuaternion(0.0f, std::sin(halfYaw), 0.0f, std::cos(halfYaw)));
    start.setTranslation(*position);
    setWorldTransform(start, true);
}

// Works through the bodies in order. Motion types are taken over even without a physics component,
// and the last body that has one decides: with types in elements 0 and 2 of three, the entity ends
// with that of element 2.
void ZKEntity::updatePhysicsProperties(ZKURefCountedPtr<IZKPropertyVector> const& rigidBodies)
{
    if (!rigidBodies)
    {
        return;
    }
    // Holds its own reference, so the component outlives the loop even if its map entry changes
    // meanwhile.
    PhysicsComponentPtr const physics = mMap->getPropertyConst<PhysicsComponentPtr>(kPhysicsComponentToken);
    for (unsigned long i = 0; i < rigidBodies->size(); ++i)
    {
        ZKPropertyValue const* const element = rigidBodies->at(i);
        ZKURefCountedPtr<IZKPropertyMap> const body =
            element != nullptr ? static_cast<ZKURefCountedPtr<IZKPropertyMap>>(*element) : nullptr;
        if (!body)
        {
            continue;
        }
        if (physics)
        {
            // The presence of a body name, not its content, chooses between updating a rigid body
            // and processing the properties without one.
            if ((*body)[kRigidBodyNameToken].getBaseValue() != nullptr)
            {
                physics->updateRigidBody(*body);
            }
            else
            {
                physics->processRigidBodyProperties(*body);
            }
        }
        if (eMotionType const* motion = body->getPropertyPointerConst<eMotionType>(kMotionTypeToken))
        {
            mMap->setProperty(kMotionTypeToken, *motion, kAllocBucketEntityProperties);
        }
    }
}

// False without a physics component. The placement found goes to out and is not applied here; the
// caller has to pass it to setWorldTransform.
bool ZKEntity::collisionSafePlacement(IZKWorldRayCast const& rayCast, ZKUTransform& out)
{
    PhysicsComponentPtr const physics = mMap->getPropertyConst<PhysicsComponentPtr>(kPhysicsComponentToken);
    return physics && physics->getCollisionPoint(rayCast, mWorldTransform, out);
}

// The flag is separate from the pointer so that a failed lookup is remembered too: a first call
// made before the component is in the map leaves this null for the entity's lifetime.
ZKURefCountedConstPtr<IZKModelComponent> ZKEntity::getModelComponent() const
{
    if (!mModelComponentCached)
    {
        mModelComponent =
            mMap->getPropertyConst<ZKURefCountedConstPtr<IZKModelComponent>>(kModelComponentToken);
        mModelComponentCached = true;
    }
    return mModelComponent;
}

// Follows the same rule as getModelComponent, with a flag of its own, so the two lookups can
// happen at different times.
ZKURefCountedPtr<IZKAnimationComponent> ZKEntity::getAnimationComponent() const
{
    if (!mAnimationComponentCached)
    {
        mAnimationComponent =
            mMap->getPropertyConst<ZKURefCountedPtr<IZKAnimationComponent>>(kAnimationComponentToken);
        mAnimationComponentCached = true;
    }
    return mAnimationComponent;
}

bool ZKEntity::getBoneTransformOrigPose(ZKStringToken const& boneName, ZKUTransform& out) const
{
    ZKURefCountedConstPtr<IZKModelComponent> const model = getModelComponent();
    ZKUTransform modelSpace;
    if (!model || !model->getBoneTransformOrigPoseModelSpace(boneName, modelSpace))
    {
        return false;
    }
    // The left operand applies first: model space, then world. A bone at (0, 1, 0) on an
    // unrotated, unscaled entity at (10, 0, 5) ends at (10, 1, 5). Writing only here leaves out
    // untouched on failure.
    out = modelSpace * mWorldTransform;
    return true;
}

bool ZKEntity::getBoneTransformOrigPose(ZKBone const& bone, ZKUTransform& out) const
{
    ZKURefCountedConstPtr<IZKModelComponent> const model = getModelComponent();
    ZKUTransform modelSpace;
    if (!model || !model->getBoneTransformOrigPoseModelSpace(bone, modelSpace))
    {
        return false;
    }
    out = modelSpace * mWorldTransform;
    return true;
}

bool ZKEntity::getBonePositionOrigPose(ZKStringToken const& boneName, ZKUVector3& out) const
{
    ZKUTransform transform;
    if (!getBoneTransformOrigPose(boneName, transform))
    {
        return false;
    }
    out = transform.getTranslation();
    return true;
}

// The mere presence of the behaviour property decides the route: if its pointer is null the answer
// is false, with no fall back to the animation component.
bool ZKEntity::getAnimatedBoneTransform(ZKStringToken const& boneName, ZKUTransform& out) const
{
    if (BehaviorComponentPtr const* behavior =
            mMap->getPropertyPointerConst<BehaviorComponentPtr>(kBehaviorComponentToken))
    {
        // The behaviour's result is handed on as it comes; neither entity scale nor world
        // transform is applied here.
        return *behavior && (*behavior)->getBoneTransform(boneName, out);
    }
    // The animation component is asked by bone, so a name must first be resolved by the model.
    // Without a model a name query fails, though a query by ZKBone can still succeed.
    ZKURefCountedConstPtr<IZKModelComponent> const model = getModelComponent();
    ZKBone bone;
    if (!model || !model->findBoneByName(boneName, bone))
    {
        return false;
    }
    return getAnimatedBoneTransform(bone, out);
}

bool ZKEntity::getAnimatedBoneTransform(ZKBone const& bone, ZKUTransform& out) const
{
    if (BehaviorComponentPtr const* behavior =
            mMap->getPropertyPointerConst<BehaviorComponentPtr>(kBehaviorComponentToken))
    {
        return *behavior && (*behavior)->getBoneTransform(bone.mBoneIndex, out);
    }
    ZKURefCountedPtr<IZKAnimationComponent> const animation = getAnimationComponent();
    ZKUTransform local;
    if (!animation || !animation->getAnimatedBoneTransformModelSpace(bone, local))
    {
        return false;
    }
    // Scales the bone's offset before the world transform, so the entity's own position is not
    // scaled and the bone's rotation is unchanged. An offset of (0, 2, 0) at scale 1.5 becomes (0,
    // 3, 0); with the entity unrotated at (10, 0, 0) the bone is at (10, 3, 0).
    local.setTranslation(local.getTranslation() * mMap->getFloat(kEntityScaleToken, 1.0f));
    out = local * mWorldTransform;
    return true;
}

// The map part: every operation is the instance map's.

void ZKEntity::acceptPropertyVisitor(IZKPropertyVisitor& visitor) const
{
    mMap->acceptPropertyVisitor(visitor);
}

// The value pointer is passed by reference, so the map can change the caller's variable.
void ZKEntity::insert(ZKPropertyKey const& key, ZKPropertyType type, ZKPropertyValue*& value)
{
    mMap->insert(key, type, value);
}

// Writing "Transform" through this reference does not move the entity: the field stays as it was
// and overwrites the entry at the next updateTransform or save.
ZKPropertyValue& ZKEntity::operator[](ZKPropertyKey const& key)
{
    return (*mMap)[key];
}

ZKPropertyValue const& ZKEntity::operator[](ZKPropertyKey const& key) const
{
    // A const smart pointer still yields a mutable map, so as_const is needed to pick the const
    // overload here and in the const getters below.
    return std::as_const(*mMap)[key];
}

void ZKEntity::addProperty(ZKPropertyKey const& key, ZKPropertyValue* value)
{
    mMap->addProperty(key, value);
}

// Removing the model or animation component does not affect bone queries once it has been looked
// up, as the cached reference remains.
void ZKEntity::removeProperty(ZKPropertyKey const& key)
{
    mMap->removeProperty(key);
}

// False for a newly built entity: construction leaves at least seven keys in the map, five
// defaults plus "Entity" and the name.
bool ZKEntity::empty() const
{
    return mMap->empty();
}

void ZKEntity::reserve(unsigned long count)
{
    mMap->reserve(count);
}

unsigned long ZKEntity::size() const
{
    return mMap->size();
}

int const& ZKEntity::getInt(ZKPropertyKey const& key) const
{
    return std::as_const(*mMap).getInt(key);
}

// The result is a reference and may be the fallback itself, so a temporary fallback must not be
// used beyond the calling statement. The same goes for the other getters that return references.
int const& ZKEntity::getInt(ZKPropertyKey const& key, int const& fallback) const
{
    return std::as_const(*mMap).getInt(key, fallback);
}

unsigned int const& ZKEntity::getUnsignedInt(ZKPropertyKey const& key) const
{
    return std::as_const(*mMap).getUnsignedInt(key);
}

unsigned int const& ZKEntity::getUnsignedInt(ZKPropertyKey const& key, unsigned int const& fallback) const
{
    return std::as_const(*mMap).getUnsignedInt(key, fallback);
}

float const& ZKEntity::getFloat(ZKPropertyKey const& key) const
{
    return std::as_const(*mMap).getFloat(key);
}

float const& ZKEntity::getFloat(ZKPropertyKey const& key, float const& fallback) const
{
    return std::as_const(*mMap).getFloat(key, fallback);
}

bool const& ZKEntity::getBool(ZKPropertyKey const& key) const
{
    return std::as_const(*mMap).getBool(key);
}

bool const& ZKEntity::getBool(ZKPropertyKey const& key, bool const& fallback) const
{
    return std::as_const(*mMap).getBool(key, fallback);
}

ZKString const& ZKEntity::getString(ZKPropertyKey const& key) const
{
    return std::as_const(*mMap).getString(key);
}

ZKString const& ZKEntity::getString(ZKPropertyKey const& key, ZKString const& fallback) const
{
    return std::as_const(*mMap).getString(key, fallback);
}

ZKStringToken const& ZKEntity::getStringToken(ZKPropertyKey const& key) const
{
    return std::as_const(*mMap).getStringToken(key);
}

ZKStringToken const& ZKEntity::getStringToken(ZKPropertyKey const& key, ZKStringToken const& fallback) const
{
    return std::as_const(*mMap).getStringToken(key, fallback);
}

ZKUnicodeString const& ZKEntity::getUnicodeString(ZKPropertyKey const& key) const
{
    return std::as_const(*mMap).getUnicodeString(key);
}

ZKUnicodeString const& ZKEntity::getUnicodeString(ZKPropertyKey const& key,
                                                  ZKUnicodeString const& fallback) const
{
    return std::as_const(*mMap).getUnicodeString(key, fallback);
}

ZKUnicodeStringToken const& ZKEntity::getUnicodeStringToken(ZKPropertyKey const& key) const
{
    return std::as_const(*mMap).getUnicodeStringToken(key);
}

ZKUnicodeStringToken const& ZKEntity::getUnicodeStringToken(ZKPropertyKey const& key,
                                                            ZKUnicodeStringToken const& fallback) const
{
    return std::as_const(*mMap).getUnicodeStringToken(key, fallback);
}

ZKUVector2 const& ZKEntity::getVector2(ZKPropertyKey const& key) const
{
    return std::as_const(*mMap).getVector2(key);
}

ZKUVector2 const& ZKEntity::getVector2(ZKPropertyKey const& key, ZKUVector2 const& fallback) const
{
    return std::as_const(*mMap).getVector2(key, fallback);
}

ZKUVector3 const& ZKEntity::getVector3(ZKPropertyKey const& key) const
{
    return std::as_const(*mMap).getVector3(key);
}

ZKUVector3 const& ZKEntity::getVector3(ZKPropertyKey const& key, ZKUVector3 const& fallback) const
{
    return std::as_const(*mMap).getVector3(key, fallback);
}

ZKUVectorUnit const& ZKEntity::getUnitVector3(ZKPropertyKey const& key) const
{
    return std::as_const(*mMap).getUnitVector3(key);
}

ZKUVectorUnit const& ZKEntity::getUnitVector3(ZKPropertyKey const& key, ZKUVectorUnit const& fallback) const
{
    return std::as_const(*mMap).getUnitVector3(key, fallback);
}

ZKPropertyKey const& ZKEntity::getPropertyKey(ZKPropertyKey const& key) const
{
    return std::as_const(*mMap).getPropertyKey(key);
}

ZKPropertyKey const& ZKEntity::getPropertyKey(ZKPropertyKey const& key, ZKPropertyKey const& fallback) const
{
    return std::as_const(*mMap).getPropertyKey(key, fallback);
}

ZKUTransform const& ZKEntity::getZKUTransform(ZKPropertyKey const& key) const
{
    return std::as_const(*mMap).getZKUTransform(key);
}

ZKUTransform const& ZKEntity::getZKUTransform(ZKPropertyKey const& key, ZKUTransform const& fallback) const
{
    return std::as_const(*mMap).getZKUTransform(key, fallback);
}

ZKEntityHandle const& ZKEntity::getEntityHandle(ZKPropertyKey const& key) const
{
    return std::as_const(*mMap).getEntityHandle(key);
}

ZKEntityHandle const& ZKEntity::getEntityHandle(ZKPropertyKey const& key,
                                                ZKEntityHandle const& fallback) const
{
    return std::as_const(*mMap).getEntityHandle(key, fallback);
}

ZKURefCountedPtr<IZKPropertyPair> ZKEntity::getPropertyPair(ZKPropertyKey const& key) const
{
    return std::as_const(*mMap).getPropertyPair(key);
}

// The fallback is taken by value and moved on, which spares a reference count change. The returned
// pointer holds its own reference, unlike the getters that return plain references.
ZKURefCountedPtr<IZKPropertyPair> ZKEntity::getPropertyPair(ZKPropertyKey const& key,
                                                            ZKURefCountedPtr<IZKPropertyPair> fallback) const
{
    return std::as_const(*mMap).getPropertyPair(key, std::move(fallback));
}

ZKURefCountedPtr<IZKPropertyVector> ZKEntity::getPropertyVector(ZKPropertyKey const& key) const
{
    return std::as_const(*mMap).getPropertyVector(key);
}

ZKURefCountedPtr<IZKPropertyVector>
ZKEntity::getPropertyVector(ZKPropertyKey const& key, ZKURefCountedPtr<IZKPropertyVector> fallback) const
{
    return std::as_const(*mMap).getPropertyVector(key, std::move(fallback));
}

ZKURefCountedConstPtr<IZKPropertyMap> ZKEntity::getPropertyMapConst(ZKPropertyKey const& key) const
{
    return std::as_const(*mMap).getPropertyMapConst(key);
}

ZKURefCountedConstPtr<IZKPropertyMap>
ZKEntity::getPropertyMapConst(ZKPropertyKey const& key, ZKURefCountedConstPtr<IZKPropertyMap> fallback) const
{
    return std::as_const(*mMap).getPropertyMapConst(key, std::move(fallback));
}

// Not const, because the nested map it returns can be written to; a const entity offers
// getPropertyMapConst instead. Hence no as_const here.
ZKURefCountedPtr<IZKPropertyMap> ZKEntity::getPropertyMap(ZKPropertyKey const& key)
{
    return mMap->getPropertyMap(key);
}

ZKURefCountedPtr<IZKPropertyMap> ZKEntity::getPropertyMap(ZKPropertyKey const& key,
                                                          ZKURefCountedPtr<IZKPropertyMap> fallback)
{
    return mMap->getPropertyMap(key, std::move(fallback));
}

void ZKEntity::getProperties(ZKPropertyKey const& key, PropertyValueList& out) const
{
    mMap->getProperties(key, out);
}
