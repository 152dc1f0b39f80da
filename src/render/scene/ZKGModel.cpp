/*
 * Builds a model from a kit animation container: one pose for the skeleton and one mesh object for
 * each usable skin or bone-carried mesh. The model owns the pose and the mesh objects, while the
 * skeleton and the kit meshes stay in the container's data and must outlive it. Bone lookups by
 * name give an index that the transform query accepts, and that query reads the pose kept in its
 * reference state.
 */
#include "render/scene/ZKGModel.h"

#include "animkit/hkaAnimationContainer.h"
#include "animkit/hkaBone.h"
#include "animkit/hkaBoneAttachment.h"
#include "animkit/hkaMeshBinding.h"
#include "animkit/hkaPose.h"
#include "animkit/hkaSkeleton.h"
#include "core/math/ZKUTransform.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKStringToken.h"
#include "physkit/hkClass.h"
#include "physkit/hkThreadMemory.h"
#include "render/scene/ZKGRigidMesh.h"
#include "render/scene/ZKGSkinnedMesh.h"

#include <cstring>
#include <new>

ZKGModel::ZKGModel(hkaAnimationContainer const& container, hkaSkeleton const* skeleton, eControllerType)
    : mpSkeleton(skeleton)
{
    if (skeleton != nullptr)
    {
        // The pose lives in the kit's thread memory, so the destructor must run ~hkaPose itself
        // and return the chunk with the same size and class.
        void* const memory = hkThreadMemory::getInstance().allocateChunk(sizeof(hkaPose), kPoseMemoryClass);
        mpPose = memory != nullptr ? new (memory) hkaPose(skeleton) : nullptr;
        updateOrigPose();
    }
    // Attachments count only in a file with no skins at all; skins bound to another skeleton still
    // rule them out.
    if (container.m_numSkins == 0)
    {
        for (int i = 0; i < container.m_numAttachments; ++i)
        {
            hkaBoneAttachment const* const attachment = container.m_attachments[i];
            hkClass const* const klass = attachment->m_attachment.m_class;
            if (klass != nullptr && std::strcmp(klass->getName(), "hkxMesh") == 0)
            {
                mMeshes.push_back(new (ZKGMesh::kAllocBucket) ZKGRigidMesh(
                    static_cast<hkxMesh const*>(attachment->m_attachment.m_object), attachment));
            }
        }
        return;
    }
    for (int i = 0; i < container.m_numSkins; ++i)
    {
        hkaMeshBinding const* const skin = container.m_skins[i];
        if (skin->m_skeleton == skeleton)
        {
            mMeshes.push_back(new (ZKGMesh::kAllocBucket) ZKGSkinnedMesh(skin->m_mesh, skin, skeleton));
        }
    }
}

ZKGModel::~ZKGModel()
{
    for (ZKGMesh* mesh : mMeshes)
    {
        delete mesh;
    }
    if (mpPose != nullptr)
    {
        mpPose->~hkaPose();
        hkThreadMemory::getInstance().deallocateChunk(mpPose, sizeof(hkaPose), kPoseMemoryClass);
    }
}

void ZKGModel::updateOrigPose() const
{
    if (mpPose != nullptr)
    {
        mpPose->setToReferencePose();
        mpPose->syncLocalSpace();
        mpPose->syncModelSpace();
    }
}

bool ZKGModel::findBoneByName(ZKStringToken const& name, unsigned int& index) const
{
    index = static_cast<unsigned int>(-1);
    if (mpSkeleton == nullptr || name.empty())
    {
        return false;
    }
    char const* const text = name.getStr().c_str();
    for (int i = 0; i < mpSkeleton->m_numBones; ++i)
    {
        char const* const bone = mpSkeleton->m_bones[i]->m_name;
        if (bone != nullptr && std::strcmp(bone, text) == 0)
        {
            index = static_cast<unsigned int>(i);
            return true;
        }
    }
    return false;
}

void ZKGModel::getOrigBoneTransform(unsigned int bone, ZKUTransform& out) const
{
    // The index is unsigned, so the -1 of a failed findBoneByName is a huge number and is turned
    // away here. A pose exists only with a skeleton, which makes the second test's access valid.
    if (mpPose == nullptr || bone >= static_cast<unsigned int>(mpSkeleton->m_numBones))
    {
        return;
    }
    float columns[16];
    mpPose->getBoneModelSpace(static_cast<int>(bone)).get4x4ColumnMajor(columns);
    out.makeIdentity();
    for (int c = 0; c < 4; ++c)
    {
        // Column c starts at element c * 4 and its fourth element is dropped: column 3, the
        // translation, takes elements 12, 13 and 14.
        out.setCol(c, ZKUVector3(columns[c * 4], columns[c * 4 + 1], columns[c * 4 + 2]));
    }
}
