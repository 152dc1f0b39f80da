/*
 * Fallbacks for devices that do not override the fast variants: the plain create call is made and
 * the caller's memory, with the buffer's size, is not passed on.
 */
#include "render/device/IRALDevice.h"

IRALVertexBuffer* IRALDevice::createFastVertexBuffer(void*, unsigned int)
{
    return createVertexBuffer();
}

IRALMesh* IRALDevice::createFastMesh(unsigned int numVertices, unsigned int numIndices,
                                     IRALVertexDescription const* description, unsigned short vertexSize,
                                     bool isStatic, void*)
{
    return createMesh(numVertices, numIndices, description, vertexSize, isStatic);
}
