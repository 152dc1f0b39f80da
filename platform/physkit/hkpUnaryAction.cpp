/*
 * Keeps one counted reference on an entity, given back on destruction.
 */
#include "physkit/hkpUnaryAction.h"

#include "physkit/hkpEntity.h"

hkpUnaryAction::hkpUnaryAction(hkpEntity* entity)
{
    setEntity(entity);
}

hkpUnaryAction::~hkpUnaryAction()
{
    setEntity(nullptr);
}

void hkpUnaryAction::setEntity(hkpEntity* entity)
{
    // Taken first, so that setting the same entity again cannot free it.
    if (entity)
        entity->addReference();
    if (m_entity)
        m_entity->removeReference();
    m_entity = entity;
}
