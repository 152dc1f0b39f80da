#pragma once

class ZKUnicodeString;
struct hkaAnimationContainer;
struct hkxNode;
struct hkxScene;
class hkMatrix4;

// Gives a scene file without a skeleton a static one: a single identity root bone on which every
// mesh and camera of the scene hangs at its world transform of the first key frame, like the
// meshes of a skinned model hang on theirs.
class ZKGSkeletonCreationUtil
{
public:
    // The kit memory of the records a made skeleton consists of; the scene-file resource frees
    // them with the same classes.
    static constexpr int kContainerMemoryClass = 57;
    static constexpr int kSkeletonMemoryClass = 59;
    static constexpr int kReferencePoseMemoryClass = 59;

    // When the container is missing or holds no skeleton, replaces it by
    // createStaticSkeletonForScene and true; the caller owns what was made (the scene-file resource
    // frees it). Otherwise leaves it and false. The name says whose file it is.
    static bool verifyAndFixSceneSkeleton(hkxScene* scene, hkaAnimationContainer*& container,
                                          ZKUnicodeString const& name);
    // A container of one static skeleton with the scene's attachments; null for a null scene.
    static hkaAnimationContainer* createStaticSkeletonForScene(hkxScene* scene, ZKUnicodeString const& name);
    // One attachment on bone 0 per mesh node and per camera, not yet filled; none for a scene of
    // neither.
    static void createAttachments(hkxScene* scene, hkaAnimationContainer& container,
                                  ZKUnicodeString const& name);
    // Adds the nodes of the tree whose object is a mesh.
    static void findNumberOfNodesWithMesh(hkxNode const* node, int& count);
    // Fills the container's attachments in tree order from the node down, each with its node's
    // object, name and world matrix (the parent's times the node's first key frame).
    static void assignStaticBoneTransformsAndMeshes(hkaAnimationContainer& container, hkxNode* node,
                                                    int& index, hkMatrix4 const* parentMatrix);
};
