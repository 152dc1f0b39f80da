#pragma once
#include "hkbase/hkBaseTypes.h"

// The engine's vertex and index data of one mesh section: a fast vertex blob (32-byte aligned,
// writable: the engine converts it in place once) and triangle-list indices.
struct zkFastMeshBuffer
{
    hkInt8* m_vertexBuffer = nullptr;
    hkInt32 m_numVertexBuffer = 0;
    hkInt16* m_indexBuffer = nullptr;
    hkInt32 m_numIndexBuffer = 0;
};
