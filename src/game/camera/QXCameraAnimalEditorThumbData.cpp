/*
 * Looks a named camera up among the backdrop's cameras and fills the placement from it once; a
 * failed lookup is tried again on the next call.
 */
#include "game/camera/QXCameraAnimalEditorThumbData.h"

#include "core/string/ZKString.h"
#include "game/camera/QXBackdropCameraManager.h"

void QXCameraAnimalEditorThumbData::init(QXBackdropCameraManager& cameras)
{
    if (mFound)
    {
        return;
    }
    if (ZKCameraBase const* const camera = cameras.findCamera(mName))
    {
        mPlacement.initCameraData(camera);
        mFound = true;
    }
}
