#pragma once
#include "render/ZKRBatchedRenderList.h"

class IZKCallback;

// A batched list cut into layers by bookmarks: each layer is sorted on its own and drawn after
// the one before it, preceded by its callback.
class ZKRBookmarkSortBatchedRenderList : public ZKRBatchedRenderList
{
public:
    ZKRBookmarkSortBatchedRenderList(ZKUUniqueID& ids, IZKRMaterialModeManager& modes);

    // Opens a layer at the current end of the list; callback may be null.
    void startRenderLayer(IZKCallback* callback);
    // Draws even when empty, so the callbacks still run. The first layer's callback runs before
    // the entries ahead of it too.
    void render(IRALDevice& device) override;
    void reset() override;
    void sort() override;

private:
    struct BookmarkEntry
    {
        std::size_t start;
        IZKCallback* callback;
    };

    // Where layer k ends: the next layer's start, or the end of the list.
    std::size_t layerEnd(std::size_t k) const;
    static void call(IZKCallback* callback);

    std::vector<BookmarkEntry, ZKAllocator<BookmarkEntry, static_cast<eAllocBucket>(13)>> mBookmarks;
};
