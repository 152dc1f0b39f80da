#pragma once

// The face of a cube-map texture a lock addresses.
enum eRALCubemapFace : int
{
    // A plain texture, not a cube map.
    kRALCubemapFace_None = 6,
};
