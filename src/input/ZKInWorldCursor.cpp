/*
 * Keeps a world entity in step with a player's 2-D cursor through a wrapper that adds, exposes and
 * removes it. Each update first checks visibility and the setting, then adds the entity if the
 * wrapper has none, then moves it. The screen cursor, settings and tool-plane point are held by
 * reference and must outlive this object.
 */
#include "input/ZKInWorldCursor.h"

#include "core/memory/ZKMemoryOperators.h"
#include "entity/IZKEntity.h"
#include "game/setting/IZKSettingManager.h"
#include "input/ZKA2DScreenCursorHandler.h"
#include "input/ZKCreatableEntityWrapper.h"
#include "property/keys/ZKUPropKeys.h"

ZKStringToken const ZKInWorldCursor::kDescription("UI/3D/Entities/Data/InWorldCursorEntity.dsc");
ZKStringToken const ZKInWorldCursor::kName("InWorldCursorEntity");

ZKInWorldCursor::ZKInWorldCursor(ZKA2DScreenCursorHandler const& screenCursor,
                                 IZKSettingManager const& settings, IZKUResourceManager& resources,
                                 IZKUMessageHandler& bus, ZKUVector3 const& toolPlanePoint, int player)
    : mScreenCursor(screenCursor), mSettings(settings),
      mWrapper(new (static_cast<eAllocBucket>(13))
                   ZKCreatableEntityWrapper(settings, resources, kDescription, kName, bus)),
      mToolPlanePoint(toolPlanePoint), mPlayer(player)
{
}

// The entity goes with the cursor.
ZKInWorldCursor::~ZKInWorldCursor()
{
    mWrapper->removeEntityFromWorld();
}

void ZKInWorldCursor::update()
{
    if (!mScreenCursor.isVisible() || !mSettings.hasSetting())
    {
        return;
    }
    // Tested at every update, so an entity that died or could not be added is tried again next
    // time.
    if (mWrapper->getEntity() == nullptr)
    {
        addInWorldEntity();
    }
    positionInWorldEntity();
}

void ZKInWorldCursor::addInWorldEntity()
{
    mWrapper->addEntityToWorld();
    // Adding may yield no entity, hence the check. The player id is set here, once per created
    // entity, because a replacement starts without it.
    if (IZKEntity* const entity = mWrapper->getEntity())
    {
        entity->setProperty(kPlayerIDToken, mPlayer, static_cast<eAllocBucket>(4));
    }
}

void ZKInWorldCursor::positionInWorldEntity()
{
    // Still null when the add just before this call produced nothing; the move is then skipped.
    if (IZKEntity* const entity = mWrapper->getEntity())
    {
        entity->setWorldTranslation(mToolPlanePoint);
    }
}
