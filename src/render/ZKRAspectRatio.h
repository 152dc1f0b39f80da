#pragma once

// Fits a camera's requested aspect ratio to the screen.
class ZKRAspectRatio
{
public:
    // The requested aspect when it lies within 0.2 of the screen's, else the screen's.
    static float adjust(int width, int height, float aspect);
};
