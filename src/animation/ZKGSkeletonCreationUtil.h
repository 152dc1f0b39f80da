#pragma once

class ZKUnicodeString;
struct hkxScene;
struct hkaAnimationContainer;

// Gives a scene file without a skeleton a static one, so that its meshes and cameras can hang on
// a bone like those of a skinned model.
class ZKGSkeletonCreationUtil
{
public:
    // When the container is missing or holds no skeleton, replaces it by a new container with one
    // static skeleton built from the scene's nodes and true; the caller owns what was made (the
    // scene-file resource frees it). Otherwise leaves it and false. The name says whose file it is.
    static bool verifyAndFixSceneSkeleton(hkxScene* scene, hkaAnimationContainer*& container,
                                          ZKUnicodeString const& name);
};
