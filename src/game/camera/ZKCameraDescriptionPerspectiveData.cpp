/*
 * Settles the field of view by letting later sources overwrite earlier ones, first the scene
 * camera's and then the map's, so the order of the two steps matters.
 */
#include "game/camera/ZKCameraDescriptionPerspectiveData.h"

#include "game/app/registry/QXPropKeys.h"
#include "game/camera/IQXEmbeddedCameraFinder.h"
#include "game/camera/QXCameraProperties.h"
#include "physkit/hkxCamera.h"

ZKCameraDescriptionPerspectiveData::ZKCameraDescriptionPerspectiveData(IZKPropertyMap const& map,
                                                                       IQXEmbeddedCameraFinder const& finder)
{
    if (hkxCamera const* camera = finder.getCamera())
    {
        fieldOfView = camera->m_fov;
    }
    GetAngleProperty(map, kFOVYToken, fieldOfView);
}
