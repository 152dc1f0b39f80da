/*
 * Keeps, for each layer, the index of its first entry, so a layer has to be opened before its
 * entries are added. Sorting and drawing both go range by range, first the entries ahead of the
 * first bookmark and then each layer, so no entry crosses a bookmark.
 */
#include "render/ZKRBookmarkSortBatchedRenderList.h"

#include "core/math/IZKCallback.h"
#include "render/ZKRRenderer.h"

ZKRBookmarkSortBatchedRenderList::ZKRBookmarkSortBatchedRenderList(ZKUUniqueID& ids,
                                                                   IZKRMaterialModeManager& modes)
    : ZKRBatchedRenderList(ids, modes)
{
}

void ZKRBookmarkSortBatchedRenderList::startRenderLayer(IZKCallback* callback)
{
    mBookmarks.push_back(BookmarkEntry{mEntries.size(), callback});
}

void ZKRBookmarkSortBatchedRenderList::reset()
{
    ZKRBatchedRenderList::reset();
    // Old start indices would point past the end of the emptied list.
    mBookmarks.clear();
}

std::size_t ZKRBookmarkSortBatchedRenderList::layerEnd(std::size_t k) const
{
    // With starts 0 and 3 and five entries, layer 0 ends at 3 and layer 1 at 5.
    return k + 1 < mBookmarks.size() ? mBookmarks[k + 1].start : mEntries.size();
}

void ZKRBookmarkSortBatchedRenderList::call(IZKCallback* callback)
{
    if (callback != nullptr)
    {
        callback->handleCallback();
    }
}

void ZKRBookmarkSortBatchedRenderList::sort()
{
    std::size_t const leading = mBookmarks.empty() ? mEntries.size() : mBookmarks.front().start;
    sortRange(0, leading);
    for (std::size_t k = 0; k < mBookmarks.size(); ++k)
    {
        sortRange(mBookmarks[k].start, layerEnd(k));
    }
    // Here materials are swapped after sorting, so each layer is ordered by the materials its
    // entries had before.
    substituteModeMaterials();
    mUnsorted = false;
}

void ZKRBookmarkSortBatchedRenderList::render(IRALDevice& device)
{
    gR->syncDeviceStates();
    if (mUnsorted)
    {
        sort();
    }
    std::size_t const leading = mBookmarks.empty() ? mEntries.size() : mBookmarks.front().start;
    if (!mBookmarks.empty())
    {
        call(mBookmarks.front().callback);
    }
    renderRange(device, 0, leading);
    for (std::size_t k = 0; k < mBookmarks.size(); ++k)
    {
        call(mBookmarks[k].callback);
        renderRange(device, mBookmarks[k].start, layerEnd(k));
    }
    gR->syncDeviceStates();
}
