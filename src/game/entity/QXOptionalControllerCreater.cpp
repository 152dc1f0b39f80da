/*
 * Forwards one entity handle through the owned creators, oldest registration first.
 */
#include "game/entity/QXOptionalControllerCreater.h"

void QXOptionalControllerCreater::addController(ZKEntityHandle& entity)
{
    for (std::unique_ptr<Creator> const& creator : mCreators)
    {
        creator->addController(entity);
    }
}
