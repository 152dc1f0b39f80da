/*
 * Owns the controllers and runs them from two lists: additions go to the pending one, and update
 * moves them to the active one before calling them. A table by entity GUID names controllers
 * without owning them, so that those of a deleted entity can be found. Deleting them all is done
 * at once or spread over repeated calls.
 */
#include "game/entity/QXControllerManager.h"

#include "core/math/IZKTimeProvider.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUEntityHandleMessage.h"
#include "entity/IZKController.h"
#include "entity/IZKControllerFactoryManager.h"
#include "property/value/IZKPropertyMap.h"

#include <algorithm>

QXControllerManager::QXControllerManager(IZKUMessageHandler& handler, IZKControllerFactoryManager& factories,
                                         IZKTimeProvider const& clock)
    : ZKUListener(handler), mFactories(factories), mClock(clock)
{
    handler.subscribeToMessage(ZKAMsg::EntityDeleting, this);
}

QXControllerManager::~QXControllerManager()
{
    deleteAllControllers(true);
}

void QXControllerManager::update()
{
    mActive.insert(mActive.end(), mPending.begin(), mPending.end());
    mPending.clear();
    // A controller may add others (to the pending list) but never removes one while updating, so
    // the count taken first covers exactly the controllers active at the start.
    std::size_t const count = mActive.size();
    for (std::size_t i = 0; i < count && i < mActive.size(); ++i)
    {
        mActive[i]->update();
    }
}

void QXControllerManager::attachControllerToEntity(ZKEntityHandle& entity,
                                                   ZKURefCountedPtr<IZKPropertyMap> description)
{
    if (IZKController* const controller =
            mFactories.createController(getMessageHandler(), entity, std::move(description)))
    {
        addEntityController(controller, entity.getGUID());
    }
}

void QXControllerManager::addController(IZKController* controller)
{
    mPending.push_back(controller);
}

void QXControllerManager::addEntityController(IZKController* controller, unsigned int guid)
{
    // A controller added through addController alone is not in the table, so the deletion of an
    // entity leaves it alone.
    addController(controller);
    mByEntity[guid].push_back(controller);
}

std::vector<IZKController*> const* QXControllerManager::getEntityControllers(unsigned int guid) const
{
    auto const found = mByEntity.find(guid);
    return found != mByEntity.end() ? &found->second : nullptr;
}

bool QXControllerManager::deleteAllControllers(bool allAtOnce)
{
    unsigned int const start = mClock.getCurrentTime();
    // Going from the back lets a stop cut off the freed tail in one erase. With five active and
    // the budget spent after index 3, indices 3 and 4 go, and the next call starts at index 2.
    for (std::size_t i = mActive.size(); i > 0; --i)
    {
        delete mActive[i - 1];
        // Tested after the delete, so a call frees at least one active controller if there is one;
        // exactly 85 ms does not yet stop it. False asks for another call, and the pending ones
        // wait until the active list is done.
        if (!allAtOnce && mClock.getCurrentTime() - start > kDeletionBudgetMs)
        {
            mActive.erase(mActive.begin() + static_cast<std::ptrdiff_t>(i - 1), mActive.end());
            return false;
        }
    }
    for (IZKController* const controller : mPending)
    {
        delete controller;
    }
    mActive.clear();
    mPending.clear();
    // The table would otherwise name freed controllers whose addresses new ones may reuse.
    mByEntity.clear();
    return true;
}

void QXControllerManager::processMessage(ZKUMessage const& message)
{
    // The cast is unchecked because EntityDeleting is the one message this class subscribes to.
    auto const& deleting = static_cast<ZKUEntityHandleMessage const&>(message);
    auto const found = mByEntity.find(deleting.getEntity().getGUID());
    if (found == mByEntity.end())
    {
        return;
    }
    for (IZKController const* const controller : found->second)
    {
        // The table does not say which list holds the controller, so both are searched.
        deleteFrom(mActive, controller);
        deleteFrom(mPending, controller);
    }
    mByEntity.erase(found);
}

void QXControllerManager::deleteFrom(Controllers& list, IZKController const* controller)
{
    auto const found = std::find(list.begin(), list.end(), controller);
    if (found != list.end())
    {
        delete *found;
        list.erase(found);
    }
}
