#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/message/ZKUListener.h"
#include "game/entity/IZKControllerManager.h"

#include <map>
#include <vector>

class IZKControllerFactoryManager;
class IZKTimeProvider;

// The controllers of one setting, updated once a frame in the order they were added. A controller
// added during a frame waits in the pending list until the next update. On "EntityDeleting" the
// entity's controllers, pending or active, are deleted.
class QXControllerManager : public IZKControllerManager, public ZKUListener
{
public:
    static constexpr unsigned int kDeletionBudgetMs = 85;

    // clock times the slices of deleteAllControllers.
    QXControllerManager(IZKUMessageHandler& handler, IZKControllerFactoryManager& factories,
                        IZKTimeProvider const& clock);
    ~QXControllerManager() override;
    QXControllerManager(QXControllerManager const&) = delete;
    QXControllerManager& operator=(QXControllerManager const&) = delete;

    void update() override;
    void attachControllerToEntity(ZKEntityHandle& entity, ZKURefCountedPtr<IZKPropertyMap> description) override;
    void addController(IZKController* controller) override;
    void addEntityController(IZKController* controller, unsigned int guid) override;
    bool deleteAllControllers(bool allAtOnce) override;
    void processMessage(ZKUMessage const& message) override;

    // Active and pending controllers.
    std::size_t getNumControllers() const { return mActive.size() + mPending.size(); }
    // The entity's controllers, in the order they were added; null when it has none.
    std::vector<IZKController*> const* getEntityControllers(unsigned int guid) const;

private:
    using Controllers = std::vector<IZKController*, ZKAllocator<IZKController*, kAllocBucketGeneral>>;

    // Deletes and erases the first entry equal to controller; nothing when there is none.
    static void deleteFrom(Controllers& list, IZKController const* controller);

    Controllers mActive;
    Controllers mPending;
    std::map<unsigned int, std::vector<IZKController*>> mByEntity;
    IZKControllerFactoryManager& mFactories;
    IZKTimeProvider const& mClock;
};
