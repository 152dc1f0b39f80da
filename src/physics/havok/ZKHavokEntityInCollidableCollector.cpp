/*
 * Asks the world which bodies penetrate a collidable and turns each hit into an entity: hit, other
 * collidable, owning world object, GUID, entity manager. Results are appended, so whatever out
 * already holds stays.
 */
#include "physics/havok/ZKHavokEntityInCollidableCollector.h"

#include "entity/IZKEntityMgr.h"
#include "physics/havok/ZKHavokUtil.h"
#include "physkit/hkpAllCdBodyPairCollector.h"
#include "physkit/hkpCollidable.h"
#include "physkit/hkpWorld.h"
#include "physkit/hkpWorldObject.h"

void ZKHavokEntityInCollidableCollector::collectEntities(hkpCollidable const& collidable,
                                                         EntityList& out) const
{
    hkpAllCdBodyPairCollector pairs;
    collectEntities(collidable, pairs, out);
}

void ZKHavokEntityInCollidableCollector::collectEntities(hkpCollidable const& collidable,
                                                         hkpAllCdBodyPairCollector& pairs, EntityList& out) const
{
    // The loop below walks everything in pairs, so a caller reusing its list must reset it first.
    mWorld.getPenetrations(&collidable, *mWorld.getCollisionInput(), pairs);
    for (int i = 0; i < pairs.getNumHits(); ++i)
    {
        hkpCollidable const* const other = pairs.getHit(i).m_rootCollidableB;
        hkpWorldObject const* const owner = other != nullptr ? other->getOwner() : nullptr;
        // World objects that are not entities, such as phantoms, have no body to report.
        if (owner == nullptr || owner->getObjectType() != hkpWorldObject::OBJECT_ENTITY)
        {
            continue;
        }
        if (IZKEntity* const entity = mEntities.getEntityByGUID(ZKHavokUtil::ownerGUID(*owner)))
        {
            out.push_back(entity);
        }
    }
}
