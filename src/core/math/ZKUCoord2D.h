#pragma once

// A position on the screen in whole pixels.
struct ZKUCoord2D
{
    int x = 0;
    int y = 0;
};
