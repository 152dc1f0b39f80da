#pragma once
#include "core/message/IZKUpdateable.h"

class IZKRMaterial;
class ZKUTimekeeper;

// Interim: stands at the place of the texture scroller until the texture-scrolling work brings the
// real one; no material scrolls.
class ZKRMaterialUVScroller : public IZKUpdateable
{
public:
    ZKRMaterialUVScroller(IZKRMaterial&, ZKUTimekeeper const&) {}
    static bool isUVScrolling(IZKRMaterial const*) { return false; }
    void applyToMaterial() {}
    void update() override {}
};
