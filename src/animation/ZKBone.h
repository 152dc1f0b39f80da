#pragma once

// A bone of a skeleton as the model component finds it; a zeroed record is no bone.
struct ZKBone
{
    void const* mpSkeleton = nullptr;
    int mIndex = 0;
};
