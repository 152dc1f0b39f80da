// The scene file's skeleton mapper records (version 3 on).
#include "physkit/hkSceneFileReader.h"

#include "animkit/hkQsTransform.h"
#include "animkit/hkaSkeleton.h"
#include "animkit/hkaSkeletonMapper.h"
#include "animkit/hkaSkeletonUtils.h"
#include "physkit/hkLoaderArena.h"
#include "physkit/hkSceneFileFormat.h"

#include <cmath>
#include <vector>

// Builds a skeleton mapper in the arena from three lists read in file order: simple mappings,
// chain mappings and unmapped bones. Both skeletons are read first, because every bone index that
// follows is checked against one of them. The two helpers read a single bone or transform and
// return false on bad data, which makes the record reader return null at once. The three lists
// share one table of placed bones of B, so a bone claimed by one list is refused in the others.
bool hkSceneFileReader::mapperBone(hkaSkeleton const& skeleton, hkInt16& out)
{
    std::uint16_t bone;
    if (!u16(bone))
        return false;
    // The signed cast turns 32768 and above negative, so 65535 becomes -1 and the lower bound
    // refuses it.
    out = static_cast<hkInt16>(bone);
    return (out >= 0 && out < skeleton.m_numBones) ||
           fail("a mapping names a bone its skeleton does not have");
}

bool hkSceneFileReader::mapperTransform(hkQsTransform& out)
{
    if (!qsTransform(out))
        return false;
    float const* values[3] = {&out.m_translation.x, &out.m_rotation.m_vec.x, &out.m_scale.x};
    for (int part = 0; part < 3; ++part)
        for (int i = 0; i < (part == 1 ? 4 : 3); ++i)
            if (!std::isfinite(values[part][i]))
                return fail("a mapping transform that is not finite");
    // Compares the squared length, so a rotation shorter than about 0.001 is refused before
    // normalize divides by it.
    if (!(out.m_rotation.dot(out.m_rotation) > 1e-6f))
        return fail("a mapping rotation of no length");
    out.m_rotation.normalize();
    return true;
}

void* hkSceneFileReader::readSkeletonMapper()
{
    using namespace hkSceneFileFormat;
    auto* mapper = m_arena.make<hkaSkeletonMapper>();
    hkaSkeletonMapperData& data = mapper->m_mapping;
    std::uint32_t simple, chains, unmapped;
    // A simple mapping takes two 2-byte bones and ten 4-byte floats, hence 4 + 40. The count is
    // checked before it sizes the array.
    if (!reference({kSkeleton}, false, data.m_skeletonA) ||
        !reference({kSkeleton}, false, data.m_skeletonB) || !count(4 + 40, simple))
        return nullptr;
    hkaSkeleton const& a = *data.m_skeletonA;
    hkaSkeleton const& b = *data.m_skeletonB;
    // Each bone of B is placed by one mapping at most, so a pose maps the same whatever the order.
    std::vector<bool> placed(static_cast<std::size_t>(b.m_numBones), false);
    // The bone must have passed mapperBone for B first, since the index into placed is not checked
    // here.
    auto placeOnce = [&](hkInt16 bone)
    {
        if (placed[bone])
            return fail("a bone of the mapped skeleton placed twice");
        placed[bone] = true;
        return true;
    };
    data.m_simpleMappings = m_arena.makeArray<hkaSkeletonMapperData::SimpleMapping>(simple);
    data.m_numSimpleMappings = static_cast<hkInt32>(simple);
    for (std::uint32_t i = 0; i < simple; ++i)
    {
        hkaSkeletonMapperData::SimpleMapping& m = data.m_simpleMappings[i];
        if (!mapperBone(a, m.m_boneA) || !mapperBone(b, m.m_boneB) || !mapperTransform(m.m_aFromBTransform) ||
            !placeOnce(m.m_boneB))
            return nullptr;
    }
    if (!count(8 + 80, chains))
        return nullptr;
    data.m_chainMappings = m_arena.makeArray<hkaSkeletonMapperData::ChainMapping>(chains);
    data.m_numChainMappings = static_cast<hkInt32>(chains);
    std::vector<hkInt16> chainA, chainB;
    for (std::uint32_t i = 0; i < chains; ++i)
    {
        hkaSkeletonMapperData::ChainMapping& m = data.m_chainMappings[i];
        if (!mapperBone(a, m.m_startBoneA) || !mapperBone(a, m.m_endBoneA) ||
            !mapperBone(b, m.m_startBoneB) || !mapperBone(b, m.m_endBoneB) ||
            !mapperTransform(m.m_startAFromBTransform) || !mapperTransform(m.m_endAFromBTransform))
            return nullptr;
        // Both chains must resolve, but only B's bones are then claimed; several mappings may read
        // the same bone of A.
        if (!hkaSkeletonUtils::getBoneChain(a, m.m_startBoneA, m.m_endBoneA, chainA) ||
            !hkaSkeletonUtils::getBoneChain(b, m.m_startBoneB, m.m_endBoneB, chainB))
            return fail("a chain whose start is not above its end"), nullptr;
        for (hkInt16 bone : chainB)
            if (!placeOnce(bone))
                return nullptr;
    }
    if (!count(2, unmapped))
        return nullptr;
    data.m_unmappedBones = m_arena.makeArray<hkInt16>(unmapped);
    data.m_numUnmappedBones = static_cast<hkInt32>(unmapped);
    for (std::uint32_t i = 0; i < unmapped; ++i)
        if (!mapperBone(b, data.m_unmappedBones[i]) || !placeOnce(data.m_unmappedBones[i]))
            return nullptr;
    return mapper;
}
