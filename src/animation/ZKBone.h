#pragma once

// A bone found in a scene: the index of the scene's model whose skeleton holds it, and the bone's
// index in that skeleton (-1 while unset).
struct ZKBone
{
    int mModelIndex = 0;
    int mBoneIndex = -1;
};
