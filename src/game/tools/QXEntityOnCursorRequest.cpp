/*
 * Prefers an entity pointer stored under the key, even a null one, and asks for a handle only when
 * no such pointer is stored.
 */
#include "game/tools/QXEntityOnCursorRequest.h"

#include "core/math/ZKEntityHandle.h"
#include "entity/IZKEntity.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

IZKEntity const* QXEntityOnCursorRequest::entity(IZKPropertyMap const& request)
{
    if (IZKEntity* const* const pointer = request.getPropertyPointerConst<IZKEntity*>(kEntityToken))
    {
        return *pointer;
    }
    return request.getEntityHandle(kEntityToken, ZKEntityHandle::Null).getConst();
}
