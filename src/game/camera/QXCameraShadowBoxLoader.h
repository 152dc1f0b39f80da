#pragma once

class IZKErrorHandler;
class IZKPropertyMap;
class ZKRAABox;

// Reads a camera's "ShadowFocusBox": its "ShadowFocusBoxPosition" centre and "ShadowFocusBoxSize".
class QXCameraShadowBoxLoader
{
public:
    // True with box set when both are given; otherwise false with box untouched, and a box map
    // that lacks one of them is reported.
    static bool loadShadowBox(IZKPropertyMap const& map, ZKRAABox& box, IZKErrorHandler* errors);
};
