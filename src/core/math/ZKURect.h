#pragma once

// A rectangle of pixels: left, top, right, bottom.
struct ZKURect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
