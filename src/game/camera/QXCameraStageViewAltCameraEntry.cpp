/*
 * Builds one menu entry from a property map and records whether it is complete enough to use.
 */
#include "game/camera/QXCameraStageViewAltCameraEntry.h"

#include "game/app/registry/QXPropKeys.h"
#include "game/camera/QXCameraProperties.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

QXCameraStageViewAltCameraEntry::QXCameraStageViewAltCameraEntry(IZKPropertyMap const& map)
{
    ZKUnicodeString const* const shown = map.getPropertyPointerConst<ZKUnicodeString>(kUnicodeCameraNameToken);
    if (shown != nullptr)
    {
        name = *shown;
    }
    // Each result is stored before they are combined, because a chain of && calls would stop at
    // the first missing key and leave the later fields unread.
    bool const camera = GetProperty(map, kCameraIdToken, cameraId);
    bool const previewed = GetProperty(map, kPreCameraIdToken, previewCameraId);
    bool const iconed = GetProperty(map, kCameraIconToken, icon);
    bool const x = GetPercentageProperty(map, kIconPositionXToken, iconX);
    bool const y = GetPercentageProperty(map, kIconPositionYToken, iconY);
    valid = shown != nullptr && camera && previewed && iconed && x && y;
}
