#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKRMeshSource;

// Turns a mesh's source into the one the mesh uses from then on (a morphable copy, say).
class IZKRMeshSourceProcessor
{
public:
    virtual ~IZKRMeshSourceProcessor() = default;
    virtual ZKURefCountedPtr<IZKRMeshSource> process(ZKURefCountedPtr<IZKRMeshSource> source) const = 0;
};
