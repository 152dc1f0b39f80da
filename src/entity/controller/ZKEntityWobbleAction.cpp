/*
 * Passes the modifier a fixed amount along +y, resolving the entity handle anew on each run.
 */
#include "entity/controller/ZKEntityWobbleAction.h"

#include "entity/IZKEntity.h"
#include "entity/render/ZKEntityMeshTransformModifier.h"

void ZKEntityWobbleAction::execute()
{
    if (IZKEntity const* const entity = mEntity.getConst())
    {
        mModifier.updateModificationAmount(*entity, mAmount, mDirection);
    }
}
