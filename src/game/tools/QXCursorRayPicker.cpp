/*
 * Each update turns the player's picking ray into a list of hits, which stays readable until the
 * next update. The collision layer is looked up in the property map at every cast, so a changed
 * map takes effect on the next update.
 */
#include "game/tools/QXCursorRayPicker.h"

#include "core/math/ZKULineSegment.h"
#include "entity/ZKFindNearestRayCollider.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/IZKSettingManager.h"
#include "input/IZKPickingRayProvider.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

#include <utility>

QXCursorRayPicker::QXCursorRayPicker(IZKPickingRayProvider const& ray, IZKSettingManager const& settings,
                                     unsigned int id, ZKURefCountedPtr<IZKPropertyMap> map)
    : mRay(ray), mSettings(settings), mId(id), mMap(std::move(map))
{
    mOutputs.reserve(8);
}

eZKCollisionLayer QXCursorRayPicker::getCollisionLayer() const
{
    static eZKCollisionLayer const fallback = kCollisionLayerCollidesWithVisibleAndPicking;
    return mMap ? static_cast<IZKPropertyMap const&>(*mMap).getPropertyConst<eZKCollisionLayer>(kCollisionLayerToken,
                                                                                               fallback)
                : fallback;
}

void QXCursorRayPicker::update()
{
    // Cleared before the checks, so a frame without a setting, a ray cast or a ray leaves no hits
    // rather than those of the frame before.
    mOutputs.clear();
    IZKSetting const* const setting = mSettings.getSetting();
    ZKULineSegment ray;
    if (setting == nullptr || setting->getCursorPickingRayCast() == nullptr || !mRay.getRay(ray))
    {
        return;
    }
    ZKFindNearestRayCollider search(ray, kPickLength, *setting->getCursorPickingRayCast(), setting->getEntityManager());
    search.searchForNearestEntities(getCollisionLayer(), mOutputs);
}
