#pragma once
#include "hkbase/hkBaseTypes.h"

struct hkxCamera;
struct hkxMaterial;
struct hkxMesh;
struct hkxNode;
struct hkxSkinBinding;

// A scene: its node tree and every mesh, material, camera and skin binding in it.
struct hkxScene
{
    char const* m_modeller = nullptr;
    hkxNode* m_rootNode = nullptr;
    hkxMesh** m_meshes = nullptr;
    hkInt32 m_numMeshes = 0;
    hkxMaterial** m_materials = nullptr;
    hkInt32 m_numMaterials = 0;
    hkxCamera** m_cameras = nullptr;
    hkInt32 m_numCameras = 0;
    hkxSkinBinding** m_skinBindings = nullptr;
    hkInt32 m_numSkinBindings = 0;

    // The first node of that name (exact), depth first, a node before its children; or null.
    hkxNode* findNodeByName(char const* name) const;
};
