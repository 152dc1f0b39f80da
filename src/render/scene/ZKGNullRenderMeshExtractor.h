#pragma once
#include "render/scene/IZKGRenderMeshExtractor.h"

// Extracts nothing: every mesh stays in its model, shown.
class ZKGNullRenderMeshExtractor : public IZKGRenderMeshExtractor
{
public:
    bool extractMesh(hkxNode const&, hkxNode const&, ZKURefCountedPtr<ZKRModelMesh>) override
    {
        return false;
    }
};
