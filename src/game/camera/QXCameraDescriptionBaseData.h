#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKString.h"
#include "render/ZKRAABox.h"

#include <vector>

class IQXEmbeddedCameraFinder;
class IZKErrorHandler;
class IZKPropertyMap;

// A game camera description's own data: its name ("GameCameraID"), the mesh types it hides (the
// scene camera's "hkHideId", then "HideTypes" truncated to integers), its shadow focus box (empty
// when none is given in full) and "ToolPlaneDistance".
class QXCameraDescriptionBaseData
{
public:
    using HideTypes = std::vector<int, ZKAllocator<int, static_cast<eAllocBucket>(13)>>;

    QXCameraDescriptionBaseData(IZKPropertyMap const& map, IQXEmbeddedCameraFinder const& finder,
                                IZKErrorHandler& errors);

    ZKString id{"undefined"};
    HideTypes hideTypes;
    ZKRAABox shadowFocusBox;
    float toolPlaneDistance = 4.5f;
};
