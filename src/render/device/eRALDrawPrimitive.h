#pragma once

// What a draw call's primitives are; any other value draws points.
enum eRALDrawPrimitive : unsigned int
{
    kRALPointList = 1,
    kRALLineList = 2,
    kRALLineStrip = 3,
    kRALTriangleList = 4,
    kRALTriangleStrip = 5,
    kRALTriangleFan = 6,
};
