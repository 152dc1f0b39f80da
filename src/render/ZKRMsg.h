#pragma once

// The rendering library's message type ids, set when its registry registers them.
struct ZKRMsg
{
    static inline unsigned int RemoveGlobalMaterialCallback = 0;
    static inline unsigned int PrintDevText = 0;
    static inline unsigned int DisplayDevText = 0;
    static inline unsigned int AddOrRemoveHideableMesh = 0;
    static inline unsigned int ToggleHiddenMeshes = 0;
    static inline unsigned int DrawBounds = 0;
    static inline unsigned int DrawSkeleton = 0;
    static inline unsigned int InteroplateLight = 0;
};
