/*
 * Passes bodies to a wrapper it holds one reference to, and gives both up on destruction.
 */
#include "physics/havok/ZKHavokEntityAction.h"

#include "physics/havok/ZKHavokUnaryActionWrapper.h"

ZKHavokEntityAction::~ZKHavokEntityAction()
{
    // Emptied first, since dropping one reference need not destroy the wrapper.
    while (!mpWrapper->getEntities().empty())
    {
        mpWrapper->removeEntity(mpWrapper->getEntities().back());
    }
    mpWrapper->removeReference();
}

void ZKHavokEntityAction::addEntity(hkpEntity* entity)
{
    mpWrapper->addEntity(entity);
}

void ZKHavokEntityAction::removeEntity(hkpEntity* entity)
{
    mpWrapper->removeEntity(entity);
}
