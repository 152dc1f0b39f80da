#pragma once
#include "core/string/ZKStringToken.h"
#include "entity/IZKEntityMgr.h"
#include "entity/ZKEntityRedirectGroup.h"
#include "entity/ZKEntityVectorGroup.h"

#include <vector>

class IQXAttachmentSetManager;
class IQXEntityInstanceDataCopier;
class IZKEntityAttachmentComponent;
class IZKEntityFactory;
class IZKInstanceDataManager;
class IZKTimeProvider;
class IZKUMessageHandler;
class IZKWater;
class QXNavRepRemover;

// The setting's entities: made by the factory, put into the world (own group, physics, one
// reference held) and, once destroyed, kept in the graveyard until the next update deletes them.
// Look-ups and operators go through the redirect group, whose first sub-group is the own group.
// The services after the factory may be null while the program lacks them; their steps are then
// skipped.
class QXEntityMgr : public IZKEntityMgr
{
public:
    static constexpr unsigned int kDeletionBudgetMs = 85;

    // Optional services the manager works with.
    struct Services
    {
        IQXAttachmentSetManager* attachmentSets = nullptr;
        IZKInstanceDataManager* instanceData = nullptr;
        IQXEntityInstanceDataCopier* instanceDataCopier = nullptr;
        QXNavRepRemover* navRepRemover = nullptr;
        IZKWater* water = nullptr;
    };

    // The setting's entity instances are stored under instanceName; clock times the slices of
    // deleteAllEntities.
    QXEntityMgr(IZKUMessageHandler& handler, IZKEntityFactory& factory, Services const& services,
                ZKStringToken const& instanceName, IZKTimeProvider const& clock);
    ~QXEntityMgr() override;
    QXEntityMgr(QXEntityMgr const&) = delete;
    QXEntityMgr& operator=(QXEntityMgr const&) = delete;

    void acceptPropertyVisitor(IZKPropertyVisitor& visitor) const override;
    void addEntityToWorld(IZKEntity& entity) override;
    void removeEntityFromWorld(IZKEntity& entity) override;
    IZKEntity* getEntityByGUID(unsigned int const& guid) const override;
    void operateOnEntities(IZKEntityOperator& op) override;
    void findMatchingEntities(IZKEntityOperator& op, IZKEntityGroup::EntityList& out) override;
    void update() override;
    ZKEntityHandle createEntity(ZKURefCountedPtr<IZKPropertyMap> description, ZKIdentifier const& groupId,
                                unsigned int const& parentGUID) override;
    ZKEntityHandle createEntityAddToGroup(ZKURefCountedPtr<IZKPropertyMap> description, ZKIdentifier const& groupId,
                                          IZKEntityGroup& group, unsigned int const& parentGUID) override;
    void destroyNavInfoAssociatedWithEntity(ZKEntityHandle& entity) override;
    void destroyEntity(IZKEntity const* entity) override;
    ZKEntityHandle getEntity(ZKStringToken const& name) const override;
    bool deleteAllEntities(bool allAtOnce) override;
    void saveEntitiesToInstanceData() override;
    ZKEntityRedirectGroup& getEntityRedirectGroup() override { return mRedirect; }

    // The entities in the world, in the order they were added.
    ZKEntityVectorGroup& getOwnGroup() { return mOwn; }

private:
    using Handles = std::vector<ZKEntityHandle>;

    void emptyGraveyard();
    // Skips a handle that no longer resolves.
    void deleteEntity(ZKEntityHandle& handle);
    void dispatch(unsigned int type, IZKEntity& entity);
    void saveToInstanceData(IZKEntity& entity);
    void removeFromInstanceData(IZKEntity& entity);
    static bool takesPartInInstanceData(IZKEntity const& entity);
    static IZKEntityAttachmentComponent* attachmentsOf(IZKEntity const& entity);

    IZKUMessageHandler& mHandler;
    IZKEntityFactory& mFactory;
    Services mServices;
    ZKEntityVectorGroup mOwn;
    ZKEntityRedirectGroup mRedirect;
    Handles mGraveyard;
    // One reference per entity in the world.
    std::vector<ZKURefCountedPtr<IZKEntity>> mHeld;
    ZKStringToken mInstanceName;
    IZKTimeProvider const& mClock;
};
