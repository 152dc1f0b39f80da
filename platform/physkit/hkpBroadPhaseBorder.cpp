/*
 * Carries out the world's chosen response when an entity leaves the broad-phase box, reading the
 * setting afresh on each call. The entity is cast to a rigid body unchecked, so only rigid bodies
 * may be passed.
 */
#include "physkit/hkpBroadPhaseBorder.h"

#include "physkit/hkError.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpWorld.h"

#include <string>

namespace
{
constexpr int kBorderReport = 0x6B424F52;
}

hkpBroadPhaseBorder::hkpBroadPhaseBorder(hkpWorld* world) : m_world(world) {}

void hkpBroadPhaseBorder::maxPositionExceededCallback(hkpEntity* entity)
{
    auto* body = static_cast<hkpRigidBody*>(entity);
    switch (m_world->getBroadPhaseBorderBehaviour())
    {
    case hkpWorldCinfo::BROADPHASE_BORDER_ASSERT:
    {
        std::string const message = std::string("body '") + body->getName() + "' left the world's box";
        hkError::report(kBorderReport, message.c_str());
        break;
    }
    case hkpWorldCinfo::BROADPHASE_BORDER_FIX_ENTITY:
        body->setMotionType(hkpMotion::MOTION_FIXED);
        break;
    case hkpWorldCinfo::BROADPHASE_BORDER_REMOVE_ENTITY:
        // The world may drop its reference here, so the entity is not touched afterwards.
        m_world->removeEntity(entity);
        break;
    case hkpWorldCinfo::BROADPHASE_BORDER_DO_NOTHING:
        break;
    }
}
