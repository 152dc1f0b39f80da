#pragma once
// For a test that reads the frames shown (the shown frame's pixels, a screenshot): the graphics
// stand-in draws every frame while it lives, whatever ZK_GX_RECORD_ONLY asked, and records only
// again after if it did before. Pixel reads of the frame buffer and copies into textures need none:
// what they read is drawn anyway.
#include "console/GXStandInDrawing.h"

class DrawnFrames
{
public:
    DrawnFrames() : mRecordOnly(GXStandInRecordOnly()) { GXStandInSetRecordOnly(false); }
    ~DrawnFrames() { GXStandInSetRecordOnly(mRecordOnly); }
    DrawnFrames(DrawnFrames const&) = delete;
    DrawnFrames& operator=(DrawnFrames const&) = delete;

private:
    bool const mRecordOnly;
};
