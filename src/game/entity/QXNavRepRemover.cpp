/*
 * Takes an entity's shapes out under its parent and entity handles; the entity handle must still
 * resolve, as the navigation map is looked up on the entity itself.
 */
#include "game/entity/QXNavRepRemover.h"

#include "core/math/ZKEntityHandle.h"
#include "entity/IZKEntity.h"
#include "game/app/registry/QXPropKeys.h"
#include "physics/IZKNavigationManager.h"

void QXNavRepRemover::removeEntityFromNavRep(ZKEntityHandle const& parent, ZKEntityHandle const& entity)
{
    IZKEntity const* const target = entity.getConst();
    if (target != nullptr && target->getPropertyMapConst(kNavRepToken, nullptr))
    {
        mNav.removeNavShape(parent, entity);
    }
}
