#pragma once
#include "core/file/ZKUResource.h"
#include "core/string/ZKStringToken.h"
#include "core/string/ZKUnicodeString.h"
#include "entity/IZKEntity.h"

class IZKAnimationComponent;
class IZKModelComponent;

// The engine's entity. Every map operation goes to the instance map, which is shared with the
// entity's creator, not copied: the entity is its map. The world transform lives in a field and
// is mirrored into "Transform" on every change; the model and animation components are looked up
// once, on the first bone query, and kept.
class ZKEntity final : public IZKEntity
{
public:
    // Property values the entity writes live here.
    static constexpr eAllocBucket kAllocBucketEntityProperties = static_cast<eAllocBucket>(4);

    // Fills the map's defaults and points its "Entity" at this entity. The placement stays the
    // identity until initializeStartingPosition.
    explicit ZKEntity(ZKURefCountedPtr<IZKPropertyMap> map);
    // Releases the physics component and clears "Entity", so that a map outliving the entity
    // holds neither.
    ~ZKEntity() override;
    ZKEntity(ZKEntity const&) = delete;
    ZKEntity& operator=(ZKEntity const&) = delete;

    // The resource part: "entity", a property-map resource, size 0.
    ZKUResourceName const& getResourceName() const override { return mResource.getResourceName(); }
    ZKUResourceType getResourceType() const override { return mResource.getResourceType(); }
    unsigned int getResourceSize() const override { return mResource.getResourceSize(); }

    void acceptPropertyVisitor(IZKPropertyVisitor& visitor) const override;
    void insert(ZKPropertyKey const& key, ZKPropertyType type, ZKPropertyValue*& value) override;
    ZKPropertyValue& operator[](ZKPropertyKey const& key) override;
    ZKPropertyValue const& operator[](ZKPropertyKey const& key) const override;
    void addProperty(ZKPropertyKey const& key, ZKPropertyValue* value) override;
    void removeProperty(ZKPropertyKey const& key) override;
    bool empty() const override;
    void reserve(unsigned long count) override;
    unsigned long size() const override;

    int const& getInt(ZKPropertyKey const& key) const override;
    int const& getInt(ZKPropertyKey const& key, int const& fallback) const override;
    unsigned int const& getUnsignedInt(ZKPropertyKey const& key) const override;
    unsigned int const& getUnsignedInt(ZKPropertyKey const& key, unsigned int const& fallback) const override;
    float const& getFloat(ZKPropertyKey const& key) const override;
    float const& getFloat(ZKPropertyKey const& key, float const& fallback) const override;
    bool const& getBool(ZKPropertyKey const& key) const override;
    bool const& getBool(ZKPropertyKey const& key, bool const& fallback) const override;
    ZKString const& getString(ZKPropertyKey const& key) const override;
    ZKString const& getString(ZKPropertyKey const& key, ZKString const& fallback) const override;
    ZKStringToken const& getStringToken(ZKPropertyKey const& key) const override;
    ZKStringToken const& getStringToken(ZKPropertyKey const& key,
                                        ZKStringToken const& fallback) const override;
    ZKUnicodeString const& getUnicodeString(ZKPropertyKey const& key) const override;
    ZKUnicodeString const& getUnicodeString(ZKPropertyKey const& key,
                                            ZKUnicodeString const& fallback) const override;
    ZKUnicodeStringToken const& getUnicodeStringToken(ZKPropertyKey const& key) const override;
    ZKUnicodeStringToken const& getUnicodeStringToken(ZKPropertyKey const& key,
                                                      ZKUnicodeStringToken const& fallback) const override;
    ZKUVector2 const& getVector2(ZKPropertyKey const& key) const override;
    ZKUVector2 const& getVector2(ZKPropertyKey const& key, ZKUVector2 const& fallback) const override;
    ZKUVector3 const& getVector3(ZKPropertyKey const& key) const override;
    ZKUVector3 const& getVector3(ZKPropertyKey const& key, ZKUVector3 const& fallback) const override;
    ZKUVectorUnit const& getUnitVector3(ZKPropertyKey const& key) const override;
    ZKUVectorUnit const& getUnitVector3(ZKPropertyKey const& key,
                                        ZKUVectorUnit const& fallback) const override;
    ZKPropertyKey const& getPropertyKey(ZKPropertyKey const& key) const override;
    ZKPropertyKey const& getPropertyKey(ZKPropertyKey const& key,
                                        ZKPropertyKey const& fallback) const override;
    ZKUTransform const& getZKUTransform(ZKPropertyKey const& key) const override;
    ZKUTransform const& getZKUTransform(ZKPropertyKey const& key,
                                        ZKUTransform const& fallback) const override;
    ZKEntityHandle const& getEntityHandle(ZKPropertyKey const& key) const override;
    ZKEntityHandle const& getEntityHandle(ZKPropertyKey const& key,
                                          ZKEntityHandle const& fallback) const override;
    ZKURefCountedPtr<IZKPropertyPair> getPropertyPair(ZKPropertyKey const& key) const override;
    ZKURefCountedPtr<IZKPropertyPair>
    getPropertyPair(ZKPropertyKey const& key, ZKURefCountedPtr<IZKPropertyPair> fallback) const override;
    ZKURefCountedPtr<IZKPropertyVector> getPropertyVector(ZKPropertyKey const& key) const override;
    ZKURefCountedPtr<IZKPropertyVector>
    getPropertyVector(ZKPropertyKey const& key, ZKURefCountedPtr<IZKPropertyVector> fallback) const override;
    ZKURefCountedPtr<IZKPropertyMap> getPropertyMap(ZKPropertyKey const& key) override;
    ZKURefCountedPtr<IZKPropertyMap> getPropertyMap(ZKPropertyKey const& key,
                                                    ZKURefCountedPtr<IZKPropertyMap> fallback) override;
    ZKURefCountedConstPtr<IZKPropertyMap> getPropertyMapConst(ZKPropertyKey const& key) const override;
    ZKURefCountedConstPtr<IZKPropertyMap>
    getPropertyMapConst(ZKPropertyKey const& key,
                        ZKURefCountedConstPtr<IZKPropertyMap> fallback) const override;
    void getProperties(ZKPropertyKey const& key, PropertyValueList& out) const override;

    unsigned int getId() const override { return mId; }
    ZKStringToken const& getName() const override { return mName; }
    ZKUnicodeString const& getDescriptionName() const override { return mDescriptionName; }
    ZKURefCountedPtr<IZKPropertyMap> getSavedPropertyMap() override;
    IZKPropertyMap* getInstancePropertyMap() override { return mMap.get(); }

    ZKUVector3 getWorldTranslation() const override { return mWorldTransform.getTranslation(); }
    void setWorldTranslation(ZKUVector3 const& position) override;
    ZKUTransform const& getWorldTransform() const override { return mWorldTransform; }
    void setWorldTransform(ZKUTransform const& transform, bool notifyPhysics) override;
    void initializeStartingPosition() override;
    void updatePhysicsProperties(ZKURefCountedPtr<IZKPropertyVector> const& rigidBodies) override;

    ZKUTransform& getQueryShapeTransform() override { return mQueryShapeTransform; }
    void setQueryShapeTransform(ZKUTransform const& transform) override { mQueryShapeTransform = transform; }
    void updateQueryShapeTransform() override { mQueryShapeTransform = getWorldTransform(); }
    bool collisionSafePlacement(IZKWorldRayCast const& rayCast, ZKUTransform& out) override;

    bool getAnimatedBoneTransform(ZKStringToken const& boneName, ZKUTransform& out) const override;
    bool getAnimatedBoneTransform(ZKBone const& bone, ZKUTransform& out) const override;
    bool getBonePositionOrigPose(ZKStringToken const& boneName, ZKUVector3& out) const override;
    bool getBoneTransformOrigPose(ZKStringToken const& boneName, ZKUTransform& out) const override;
    bool getBoneTransformOrigPose(ZKBone const& bone, ZKUTransform& out) const override;

    // Gives the map "MotionType", "CollisionLayer", "Attached", "PhysicsDisabled" and
    // "TimeSinceLastAnimEdge" from source (all defaults without one), points "Entity" here and
    // names an unnamed map after source, else "UnNamed".
    void initDefaultProperties(IZKPropertyMap const* source);
    // Mirrors the world transform into "Transform" and, when asked, into the physics bodies.
    void updateTransform(bool notifyPhysics);
    // The map's components, looked up on the first call only: a component replaced later is not seen.
    ZKURefCountedConstPtr<IZKModelComponent> getModelComponent() const;
    ZKURefCountedPtr<IZKAnimationComponent> getAnimationComponent() const;

private:
    ZKUTransform mWorldTransform;
    mutable ZKURefCountedConstPtr<IZKModelComponent> mModelComponent;
    mutable ZKURefCountedPtr<IZKAnimationComponent> mAnimationComponent;
    mutable bool mAnimationComponentCached = false;
    mutable bool mModelComponentCached = false;
    ZKURefCountedPtr<IZKPropertyMap> mMap;
    ZKUTransform mQueryShapeTransform;
    ZKStringToken mName;
    ZKUnicodeString mDescriptionName;
    unsigned int mId = 0;
    ZKUResource mResource;
};
