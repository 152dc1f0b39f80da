#pragma once

class ZKGMesh;

// One section of a model's kit mesh.
struct ZKGSubMesh
{
    int section;
    ZKGMesh* mesh;
};
