#pragma once
#include "animation/IZKBehavior.h"
#include "core/memory/ZKAllocator.h"
#include "core/message/ZKUListener.h"
#include "core/string/ZKStringToken.h"
#include "game/entity/IZKHavokFactory.h"
#include "property/binary/ZKUValueMapper.h"
#include "property/value/ZKUMapImpl.h"

#include <set>

class IZKBehavioralAttachmentManager;
class IZKBehaviorKit;
class IZKEntity;
class IZKErrorHandler;
class IZKHavokPhysicsWorld;
class IZKUResourceManager;

// The setting's physics-kit factory. Each behaviour graph ("PrimaryBehaviorGraph") is loaded once
// from the first entity's "BehavioralFileName"; later entities naming it get clones. A file that
// does not load is reported once per graph and not cached, so a later entity tries again. The
// components it made are found by GUID until their entity is deleted ("EntityDeleting"). Without a
// behaviour kit (the animation kit not built) no component is made. It owns no component.
class QXHavokFactory : public IZKHavokFactory, public ZKUListener
{
public:
    static constexpr eAllocBucket kAllocBucketEntries = static_cast<eAllocBucket>(13);

    QXHavokFactory(IZKUMessageHandler& handler, IZKUResourceManager const& resources, IZKHavokPhysicsWorld& world,
                   IZKBehavioralAttachmentManager* attachments, IZKBehaviorKit* kit, IZKErrorHandler& errors);
    ~QXHavokFactory() override;
    QXHavokFactory(QXHavokFactory const&) = delete;
    QXHavokFactory& operator=(QXHavokFactory const&) = delete;

    // Sets the graph variable "AnimalScale" to the entity's "EntityScale" (default 1.0).
    IZKBehaviorComponent* createBehaviorComponent(IZKUMessageHandler& handler,
                                                  ZKPropertyMapFactory& propertyMapFactory, ZKEntityHandle& entity,
                                                  eControllerType& controllerType) override;
    // Neither reads nor fills the cache.
    ZKURefCountedPtr<IZKBehavior> createBehaviorResource(ZKStringToken const& graphName,
                                                         ZKEntityHandle const& entity) override;
    IZKBehaviorComponent* getBehaviorComponent(unsigned int const& guid) const override;
    void init(IZKEntityMgr const* entities) override { mpEntities = entities; }

    void processMessage(ZKUMessage const& message) override;

private:
    using Components = ZKUMapImpl<unsigned int, IZKBehaviorComponent*, kAllocBucketEntries>;

    // The cached graph's clone, or the graph loaded and cached; null with one report per graph
    // when it cannot be loaded.
    ZKURefCountedPtr<IZKBehavior> behaviorFor(ZKStringToken const& graphName, ZKEntityHandle const& entity,
                                              bool& usesClone);
    void reportLoadFailure(ZKStringToken const& graphName, IZKPropertyMap const& entity);
    void reportNoComponent(IZKEntity const& entity, char const* reason);

    IZKUResourceManager const& mResources;
    IZKHavokPhysicsWorld& mWorld;
    IZKBehavioralAttachmentManager* mpAttachments;
    IZKBehaviorKit* mpKit;
    IZKErrorHandler& mErrors;
    ZKUValueMapper<ZKStringToken, ZKURefCountedPtr<IZKBehavior>> mBehaviors{nullptr};
    Components mComponents;
    // Graphs whose file failed to load, reported already.
    std::set<ZKStringToken, std::less<>, ZKAllocator<ZKStringToken, kAllocBucketEntries>> mReportedFailures;
    IZKEntityMgr const* mpEntities = nullptr;
};
