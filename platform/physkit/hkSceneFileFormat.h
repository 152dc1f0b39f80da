#pragma once
// Constants of the scene file format (docs/scene-format.md), shared by the loader and the tool
// that writes the files.
#include <cstdint>

namespace hkSceneFileFormat
{
constexpr char kMagic[4] = {'Z', 'K', 'H', 'X'};
// The newest version written. Version 3 adds skeleton mappers and ragdolls; version 2's records come from the
// physics records' work and are read once they join.
constexpr std::uint32_t kVersion = 3;
// The oldest version read.
constexpr std::uint32_t kFirstVersion = 1;
constexpr std::uint32_t kNoObject = 0xFFFFFFFFu;
// The most levels a node tree may have, root and leaf included: far above any authored scene, and
// low enough that walking a tree by recursion stays well inside any thread's stack.
constexpr std::uint32_t kMaxNodeLevels = 1024;
// Alignment of a fast vertex blob in memory.
constexpr std::uint32_t kVertexBlobAlignment = 32;

// What an object record holds; the number is the record's first byte.
enum Kind : std::uint8_t
{
    kSparselyAnimatedInt = 1,
    kSparselyAnimatedBool = 2,
    kAnimatedFloat = 3,
    kAnimatedVector = 4,
    kAttributeGroup = 5,
    kTextureInplace = 6,
    kMaterial = 7,
    kFastMeshBuffer = 8,
    kSubMaterialIndex = 9,
    kMappingBuffer = 10,
    kVertexColorBuffer = 11,
    kMeshSection = 12,
    kMeshUserChannelInfo = 13,
    kMesh = 14,
    kCamera = 15,
    kSkinBinding = 16,
    kNode = 17,
    kScene = 18,
    kSkeleton = 19,
    kMeshBinding = 20,
    kBoneAttachment = 21,
    kAnimationContainer = 22,
    kLastKind = kAnimationContainer,
    // Animation records from version 3 on, numbered apart from the physics records.
    kSkeletonMapper = 40,
    kRagdollInstance = 41,
};
} // namespace hkSceneFileFormat
