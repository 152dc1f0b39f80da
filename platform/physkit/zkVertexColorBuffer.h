/*
 * Pairs an array of packed vertex colours with its count.
 */
#pragma once
#include "hkbase/hkBaseTypes.h"

// Per-vertex colours, 0xRRGGBBAA.
struct zkVertexColorBuffer
{
    hkInt32* m_vertexColorBuffer = nullptr;
    hkInt32 m_numVertexColorBuffer = 0;
};
