#pragma once
#include "core/string/ZKString.h"

class IZKErrorHandler;
class IZKPropertyMap;

// How a backdrop's camera map is taken: as a game camera of a type (0: none, a plain camera), and
// whether its placement and lens come from a camera of a backdrop entity's scene file.
class QXCameraDescriptionTag
{
public:
    // "Type" gives the game camera type: "ZooOverview" 2, "StageView" 3, "Transition" 4,
    // "AnimalEditor" 5, "MagicMoment" 6; "FirstPerson" and "None" name plain cameras (0). "CameraType"
    // is "CameraDesc" or "EmbeddedCameraDesc". A map without both is type 0; an unknown text of
    // either gives type 0 and a report.
    QXCameraDescriptionTag(IZKPropertyMap const& map, IZKErrorHandler& errors);

    int type = 0;
    // "GameCameraID".
    ZKString id;
    bool embedded = false;
};
