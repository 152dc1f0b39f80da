/*
 * Judges an entity by its own flags and variable table; a groomable entity that has no table is
 * accepted only if it is flagged as an occluder.
 */
#include "game/tools/QXIsGroomableOperator.h"

#include "entity/IZKEntity.h"
#include "game/app/registry/QXPropKeys.h"
#include "property/keys/ZKPropKeys.h"

bool QXIsGroomableOperator::operateOnEnt(IZKEntity& entity)
{
    if (entity.getBool(kGroomableToken, false))
    {
        ZKURefCountedPtr<IZKPropertyMap> const table = entity.getPropertyMap(kVariableTableToken);
        if (table)
        {
            // The entity's own magic moment outweighs another animal's, so with both flags set it
            // is accepted.
            return table->getBool(kInMagicMomentToken, false) || !table->getBool(kOtherAnimalInMagicMomentToken, false);
        }
    }
    return entity.getBool(kGroomOccluderToken, false);
}
