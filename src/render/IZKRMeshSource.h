/*
 * Interface to the geometry of a mesh, in which the vertex format, locking and reading single
 * vertex components are optional. A source that does not override those answers null or false, so
 * callers must check before relying on them.
 */
#pragma once
#include "core/math/ZKURefCounted.h"
#include "render/ZKRFastVertexFormat.h"

class IZKRVertexComponentIO;
class ZKStringToken;

// Vertices, indices and the vertex format of one mesh, shared by the meshes drawn from it.
class IZKRMeshSource : public ZKURefCounted
{
public:
    virtual ~IZKRMeshSource() = default;
    virtual unsigned int getNumVertices() const = 0;
    virtual void const* getVertexData() const = 0;
    virtual ZKRFastVertexFormat const* getFastVertexFormat() const { return nullptr; }
    virtual unsigned int getNumIndices() const = 0;
    // Indices are 16 bits wide, so they can address vertices 0 to 65535 at most.
    virtual unsigned short const* getIndexData() const = 0;
    virtual bool isStatic() const = 0;
    virtual ZKStringToken getName() const = 0;
    virtual int getSection() const = 0;
    virtual void* lockVertexData() { return nullptr; }
    virtual void unlockVertexData() {}
    virtual bool getVertexComponentAtIndex(unsigned int, ZKRFastVertexFormat::VE_Types_Enum const&,
                                           IZKRVertexComponentIO&) const
    {
        return false;
    }
};
