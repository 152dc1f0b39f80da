#pragma once
#include "entity/render/IZKViewRenderer.h"

// Staged: the screen blur behind magic moments and screens comes with the shadows-and-blur work.
// Until then it is never active and keeps no entity sharp, so the frame renderer's overlay map
// stays empty.
class QXBlurManager
{
public:
    bool isBlurActive() const { return false; }
    // The entities drawn sharp over the blurred scene.
    IZKViewRenderer::Entities getSharpEntities() const { return {}; }
};
