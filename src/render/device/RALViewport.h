#pragma once

// A viewport in pixels with its depth range.
struct RALViewport
{
    unsigned int x = 0;
    unsigned int y = 0;
    unsigned int width = 640;
    unsigned int height = 480;
    float minZ = 0.0f;
    float maxZ = 1.0f;

    bool operator==(RALViewport const&) const = default;
};
