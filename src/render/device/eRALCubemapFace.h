#pragma once

// A face of a cube-map texture; textures that are not cube maps are addressed with no face.
enum eRALCubemapFace : int
{
    kRALCubemapFaceNone = 6,
};
