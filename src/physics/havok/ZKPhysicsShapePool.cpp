/*
 * Keeps extra shapes in a physics world for entities and turns overlaps into messages or pushes.
 * The two register calls build containers holding either a phantom or a body, and update() works
 * through them in a set order: dead entities out, transforms refreshed, overlaps gathered. An
 * overlap is traced back to an entity through the kOwningEntityProperty value on the other object,
 * so objects without it are ignored. The bump flag and time in a container carry the sliding state
 * from one frame to the next.
 */
#include "physics/havok/ZKPhysicsShapePool.h"

#include "core/math/IZKTimeProvider.h"
#include "core/math/ZKRuntimeRand.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUEntityHandleMessage.h"
#include "core/message/ZKUMsg.h"
#include "entity/IZKEntity.h"
#include "entity/IZKEntityMgr.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/IZKSettingManager.h"
#include "physics/IZKHavokPhysicsWorld.h"
#include "physics/ZKCustomShapeProperties.h"
#include "physics/havok/ZKHavokUtil.h"
#include "physics/havok/ZKShapeContainer.h"
#include "physkit/hkInplaceArray.h"
#include "physkit/hkpCachingShapePhantom.h"
#include "physkit/hkpCdBodyPairCollector.h"
#include "physkit/hkpCollidable.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpShape.h"
#include "physkit/hkpWorld.h"
#include "property/keys/ZKUPropKeys.h"

namespace
{
// Keeps its first 16 pairs without allocating.
class ZKPhysicsShapePoolCollector final : public hkpCdBodyPairCollector
{
public:
    // Stores the addresses of the collidables, not copies, so the hits are good only while both
    // objects exist.
    void addCdBodyPair(hkpCollidable const& a, hkpCollidable const& b) override { hits.pushBack({&a, &b}); }

    hkInplaceArray<hkpRootCdBodyPair, 16> hits;
};

float zkShapePoolDot(hkVector4 const& a, hkVector4 const& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
} // namespace

ZKPhysicsShapePool::ZKPhysicsShapePool(IZKHavokPhysicsWorld& world, IZKSettingManager& settings,
                                       IZKUMessageHandler& bus, IZKTimeProvider const& clock)
    : mWorld(world), mSettings(settings), mBus(bus), mClock(clock)
{
}

// Defaulted here and not in the header, because unique_ptr needs the full ZKShapeContainer type to
// delete it.
ZKPhysicsShapePool::~ZKPhysicsShapePool() = default;

// An entity that is gone gives the identity transform, so callers get a usable placement without a
// null check.
hkTransform ZKPhysicsShapePool::kitTransformOf(ZKEntityHandle& entity)
{
    IZKEntity const* const owner = entity.getConst();
    return ZKHavokUtil::toKit(owner != nullptr ? owner->getWorldTransform() : ZKUTransform::identity());
}

// With query set, only the body's shape is used, in a phantom that follows the entity; otherwise
// the body itself goes into the world. A null body registers nothing.
void ZKPhysicsShapePool::registerQueryShape(hkpRigidBody* body, ZKEntityHandle& entity, bool query)
{
    if (body == nullptr)
    {
        return;
    }
    auto container = std::make_unique<ZKShapeContainer>(mWorld);
    container->entity = entity;
    container->query = query;
    hkTransform const transform = kitTransformOf(entity);
    if (query)
    {
        // The phantom takes its own reference on the shape; the body stays the caller's.
        container->parent = true;
        container->phantom = new hkpCachingShapePhantom(body->getShape(), transform, kQuerySceneObjectFilter);
        mWorld.getWorld()->addPhantom(container->phantom);
        mContainers.push_back(std::move(container));
        return;
    }
    // Placed once; the world's reference keeps it, and removing it from the world drops that one.
    body->setTransform(transform);
    container->body = body;
    if (IZKEntity* const owner = entity.operator->())
    {
        owner->setQueryShapeTransform(ZKHavokUtil::toEngine(body->getTransform()));
    }
    mWorld.getWorld()->addEntity(body);
    mContainers.push_back(std::move(container));
}

void ZKPhysicsShapePool::registerShape(hkpRigidBody* interactable, hkpRigidBody* paired, ZKEntityHandle& entity)
{
    if (interactable == nullptr)
    {
        return;
    }
    auto container = std::make_unique<ZKShapeContainer>(mWorld);
    container->paired = paired;
    // A clone is placed, so the interactable passed in keeps its own transform and properties.
    container->body = interactable->clone();
    container->ownsBody = true;
    // The owner's GUID lets an overlap found later be traced to this entity; a value the clone
    // already carries is kept.
    if (!container->body->hasProperty(kOwningEntityProperty))
    {
        container->body->addProperty(kOwningEntityProperty, hkpPropertyValue(static_cast<int>(entity.getGUID())));
    }
    container->body->setTransform(kitTransformOf(entity));
    mWorld.getWorld()->addEntity(container->body);
    container->entity = entity;
    container->parent = true;
    mContainers.push_back(std::move(container));
}

void ZKPhysicsShapePool::update()
{
    // Dead entities go first: updateTransforms would otherwise move their shapes to the identity
    // transform. Overlaps come last so that they are tested at this frame's positions.
    validateParentRelation();
    updateTransforms();
    gatherCollisions();
}

void ZKPhysicsShapePool::cleanupShapePool()
{
    mContainers.clear();
}

void ZKPhysicsShapePool::validateParentRelation()
{
    std::erase_if(mContainers, [](std::unique_ptr<ZKShapeContainer> const& container) {
        // Bodies placed once have parent false, so they stay even when their entity is no longer
        // valid.
        return container->parent && !container->entity.isValid();
    });
}

void ZKPhysicsShapePool::updateTransforms()
{
    for (std::unique_ptr<ZKShapeContainer> const& container : mContainers)
    {
        if (!container->parent)
        {
            continue;
        }
        hkTransform const transform = kitTransformOf(container->entity);
        if (container->body != nullptr)
        {
            container->body->setTransform(transform);
        }
        else if (container->phantom != nullptr)
        {
            container->phantom->setTransform(transform);
        }
    }
}

void ZKPhysicsShapePool::gatherCollisions()
{
    // The count is taken up front, so containers added during the loop wait for the next update;
    // the second test covers a pool that shrinks meanwhile.
    std::size_t const count = mContainers.size();
    for (std::size_t i = 0; i < count && i < mContainers.size(); ++i)
    {
        if (mContainers[i]->query && mContainers[i]->phantom != nullptr)
        {
            gatherCollisions(*mContainers[i]);
        }
    }
}

void ZKPhysicsShapePool::gatherCollisions(ZKShapeContainer& container)
{
    ZKPhysicsShapePoolCollector collector;
    container.phantom->getPenetrations(collector);
    if (collector.hits.getSize() == 0)
    {
        return;
    }
    IZKEntityMgr* const entities = currentEntities();
    for (std::size_t i = 0; i < collector.hits.getSize(); ++i)
    {
        hkpWorldObject* const other = collector.hits[i].m_rootCollidableB->getOwner();
        if (other == nullptr || !other->hasProperty(kOwningEntityProperty))
        {
            continue;
        }
        ZKEntityHandle const otherEntity(ZKHavokUtil::ownerGUID(*other), entities);
        IZKEntity const* const owner = container.entity.getConst();
        // Read again for each hit, so a property change during the loop takes effect from the next
        // hit.
        bool const sliding = owner != nullptr && owner->getBool(kPhysicsSlidingToken, false);
        if (!sliding)
        {
            processCollidingEntity(container, otherEntity);
            continue;
        }
        // Only bodies are pushed: an owned phantom has no mass to push.
        auto* const body = dynamic_cast<hkpRigidBody*>(other);
        if (body == nullptr)
        {
            continue;
        }
        float const m = body->getMass();
        float const r1 = static_cast<float>(ZKRuntimeRand::rand()) / ZKRuntimeRand::kRandMax;
        float const r2 = static_cast<float>(ZKRuntimeRand::rand()) / ZKRuntimeRand::kRandMax;
        body->activate();
        // Scaling by mass makes the speed change the same for light and heavy bodies: with mass 2
        // the y impulse is 6, which adds 3 to the y velocity. The random factors vary x and z
        // only.
        body->applyLinearImpulse({kBumpSideImpulse * m * r2, kBumpSideImpulse * m, kBumpUpImpulse * m * r1, 0.0f});
        // Only the first push stamps the time, so later pushes do not prolong the slide.
        if (!container.bump)
        {
            container.bumpTime = mClock.getCurrentTime();
            container.bump = true;
        }
    }
    updateGameLogic(container);
}

void ZKPhysicsShapePool::processCollidingEntity(ZKShapeContainer& container, ZKEntityHandle const& other)
{
    mBus.dispatchTargetedMessage(container.entity.getGUID(), ZKUEntityHandleMessage(ZKUMsg::IncomingObject, other));
}

void ZKPhysicsShapePool::updateGameLogic(ZKShapeContainer& container)
{
    // With a first push at 1000, a check at 1098 gives 98 and returns, while one at 1099 gives 99
    // and ends the slide.
    if (!container.bump || mClock.getCurrentTime() - container.bumpTime < kSlideBumpCap)
    {
        return;
    }
    container.bump = false;
    if (IZKEntity* const owner = container.entity.operator->())
    {
        owner->setProperty(kPhysicsSlidingToken, false, static_cast<eAllocBucket>(49));
    }
}

// Asked for on each gathering instead of being stored, so a change of setting is picked up; the
// result is null when there is no setting.
IZKEntityMgr* ZKPhysicsShapePool::currentEntities() const
{
    IZKSetting const* const setting = mSettings.getSetting();
    return setting != nullptr ? setting->getEntityManager() : nullptr;
}

// Tests against the shape's local bounding box, so a point in a corner of the box counts as inside
// even where a rounded shape does not reach.
bool ZKPhysicsShapePool::pointInShapePhantom(hkVector4 const& point, hkpShapePhantom* phantom)
{
    if (phantom == nullptr)
    {
        return false;
    }
    hkTransform const& transform = phantom->getTransform();
    hkVector4 const& t = transform.getTranslation();
    hkVector4 const d{point.x - t.x, point.y - t.y, point.z - t.z, 0.0f};
    hkRotation const& r = transform.getRotation();
    // Dotting with the rotation's columns applies the inverse rotation. For an unrotated phantom
    // at (10, 0, 0), the point (11, 0, 0) becomes (1, 0, 0).
    hkVector4 const local{zkShapePoolDot(r.getColumn(0), d), zkShapePoolDot(r.getColumn(1), d),
                          zkShapePoolDot(r.getColumn(2), d), 0.0f};
    // The shape's own box, in the same frame as the point.
    hkAabb box;
    phantom->getCollidable()->getShape()->getAabb(hkTransform(), 0.0f, box);
    // The bounds are inclusive, so a point lying exactly on a face is inside.
    return local.x >= box.m_min.x && local.x <= box.m_max.x && local.y >= box.m_min.y && local.y <= box.m_max.y &&
           local.z >= box.m_min.z && local.z <= box.m_max.z;
}
