/*
 * Reads the GUID only from a valid handle and leaves the removal itself to whoever handles the
 * message.
 */
#include "game/tools/QXRolloverDeleteEntityResponse.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUGUIDMessage.h"
#include "physics/ZKRayPickOutput.h"

void QXRolloverDeleteEntityResponse::doResponse(ZKRayPickOutput& pick)
{
    if (pick.entity.isValid())
    {
        mBus.dispatchMessage(ZKUGUIDMessage(ZKAMsg::RemoveSpawnedEntity, pick.entity.getGUID()));
    }
}
