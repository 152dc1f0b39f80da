/*
 * Gathers a game camera's own data from its map and the scene camera, joining the hide types of
 * both and clearing the shadow box when it can't be loaded.
 */
#include "game/camera/QXCameraDescriptionBaseData.h"

#include "game/app/registry/QXPropKeys.h"
#include "game/camera/IQXEmbeddedCameraFinder.h"
#include "game/camera/QXCameraProperties.h"
#include "game/camera/QXCameraShadowBoxLoader.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyLists.h"

QXCameraDescriptionBaseData::QXCameraDescriptionBaseData(IZKPropertyMap const& map,
                                                         IQXEmbeddedCameraFinder const& finder,
                                                         IZKErrorHandler& errors)
{
    GetProperty(map, kGameCameraIDToken, id);
    GetProperty(map, kToolPlaneDistanceToken, toolPlaneDistance);
    IQXEmbeddedCameraFinder::HideList sceneTypes;
    finder.fillHideList(sceneTypes);
    // This replaces the whole list, so it has to come before the map's types are appended. A type
    // named by both sources is listed twice.
    hideTypes.assign(sceneTypes.begin(), sceneTypes.end());
    if (ZKPropertyFloatList const* listed = map.getPropertyPointerConst<ZKPropertyFloatList>(kHideTypesToken))
    {
        for (float type : *listed)
        {
            hideTypes.push_back(static_cast<int>(type));
        }
    }
    if (!QXCameraShadowBoxLoader::loadShadowBox(map, shadowFocusBox, &errors))
    {
        // An empty box is how the description tells that there is none, so a failed load must not
        // leave values behind.
        shadowFocusBox.reset();
    }
}
