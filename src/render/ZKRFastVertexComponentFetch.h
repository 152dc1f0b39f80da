#pragma once
#include "render/ZKRFastVertexFormat.h"

class IZKRMeshSource;
class IZKRVertexComponentIO;

// Reads single vertex elements of a mesh source as three floats.
class ZKRFastVertexComponentFetch
{
public:
    // False when the vertex is past the source's count, the source has no format, the attribute is
    // absent or the IO cannot hold three floats; else the IO's unlock result.
    static bool getAtIndex(IZKRMeshSource const& source, unsigned int index,
                           ZKRFastVertexFormat::VE_Types_Enum const& type, IZKRVertexComponentIO& io);
};
