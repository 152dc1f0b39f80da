/*
 * Turns the shared build handler on and off and brings items and previews into line with it.
 */
#include "game/entity/build/QXInExhibitBuildMode.h"

#include "core/message/IZKUMessageHandler.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/entity/build/QXBuildModeCommon.h"
#include "game/entity/build/QXHidePreviewPredicate.h"
#include "game/entity/build/QXSharedBuildHandler.h"
#include "game/entity/build/QXShowPreviewPredicate.h"

void QXInExhibitBuildMode::activate()
{
    // Comes first so that previews spawned from here on are stamped as made in build mode.
    mShared.activate();
    mCommon.operateOnBuildItems(kOnEnterBuildModeToken);
    QXShowPreviewPredicate empty;
    mCommon.buildAllEntities(empty, QXMessageTypes::ShowPreviewItemInSlot);
}

void QXInExhibitBuildMode::deactivate()
{
    mBus.dispatchMessage(ZKUMessage(QXMessageTypes::BuildModeQuit));
    // Build mode is off before the hide requests go out, and the exit effects follow last.
    mShared.deactivate();
    QXHidePreviewPredicate preview;
    mCommon.buildAllEntities(preview, QXMessageTypes::HidePreviewItemInSlot);
    mCommon.operateOnBuildItems(kOnExitBuildModeToken);
}
