/*
 * Runs one engine action over many bodies through a kit action that points at a single one. With a
 * world, the first body in the list is the anchor, and adding or removing bodies keeps anchor and
 * world membership in step.
 */
#include "physics/havok/ZKHavokUnaryActionWrapper.h"

#include "physics/havok/IZKHavokSpecificAction.h"
#include "physkit/hkpWorld.h"

#include <algorithm>

ZKHavokUnaryActionWrapper::ZKHavokUnaryActionWrapper(hkpWorld* world, std::unique_ptr<IZKHavokSpecificAction> action)
    : mpWorld(world), mAction(std::move(action))
{
}

ZKHavokUnaryActionWrapper::~ZKHavokUnaryActionWrapper() = default;

void ZKHavokUnaryActionWrapper::addEntity(hkpEntity* entity)
{
    if (entity == nullptr || std::ranges::find(mEntities, entity) != mEntities.end())
    {
        return;
    }
    mEntities.push_back(entity);
    if (mEntities.size() == 1 && mpWorld != nullptr)
    {
        setEntity(entity);
        mpWorld->addAction(this);
        mInWorld = true;
    }
}

void ZKHavokUnaryActionWrapper::removeEntity(hkpEntity* entity)
{
    auto const found = std::ranges::find(mEntities, entity);
    if (found == mEntities.end())
    {
        return;
    }
    mEntities.erase(found);
    // With bodies A, B and C, removing B ends here, while removing A goes on and makes B the
    // anchor.
    if (getEntity() != entity)
    {
        return;
    }
    leaveWorld();
    if (!mEntities.empty() && mpWorld != nullptr)
    {
        setEntity(mEntities.front());
        mpWorld->addAction(this);
        mInWorld = true;
    }
}

void ZKHavokUnaryActionWrapper::leaveWorld()
{
    if (mInWorld)
    {
        // The world's reference goes; the owner's keeps the action.
        mpWorld->removeAction(this);
        mInWorld = false;
    }
    setEntity(nullptr);
}

void ZKHavokUnaryActionWrapper::applyAction(hkStepInfo const& step)
{
    if (!mAction)
    {
        return;
    }
    mAction->setStepInfo(step);
    // The action must not add or remove bodies on this wrapper here, since that would invalidate
    // the loop's iterators.
    for (hkpEntity* const entity : mEntities)
    {
        mAction->applyAction(*entity);
    }
}
