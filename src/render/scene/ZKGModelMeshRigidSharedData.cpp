/*
 * Frees what the clones of a rigid mesh share, except the vertex description, which is left alone.
 */
#include "render/scene/ZKGModelMeshRigidSharedData.h"

#include "animation/ZKGSkeletonAttachment.h"
#include "render/device/IRALMesh.h"
#include "render/device/IRALVertexDescription.h"

ZKGModelMeshRigidSharedData::~ZKGModelMeshRigidSharedData()
{
    delete mpMesh;
    delete mpAttachment;
    delete mpDeviceDescription;
}
