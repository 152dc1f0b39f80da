/*
 * Feeds one camera map and one finder to the three data parts behind the description; the shadow
 * box query leaves its output untouched when there is no box.
 */
#include "game/camera/QXCameraDescriptionBase.h"

QXCameraDescriptionBase::QXCameraDescriptionBase(IZKPropertyMap const& map, IQXEmbeddedCameraFinder const& finder,
                                                 IZKErrorHandler& errors)
    : mCamera(map, finder), mPerspective(map, finder), mGame(map, finder, errors)
{
}

bool QXCameraDescriptionBase::getShadowFocusBox(ZKRAABox& box) const
{
    if (mGame.shadowFocusBox.isEmpty())
    {
        return false;
    }
    box = mGame.shadowFocusBox;
    return true;
}
