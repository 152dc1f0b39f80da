#pragma once
#include "core/memory/ZKAllocator.h"
#include "render/ZKRRenderList.h"

#include <cstdint>
#include <vector>

class IRALDevice;
class IZKRMaterialModeManager;
class IZKRTexture;
class ZKREffect;
class ZKUUniqueID;

// One draw of a render list. Alpha entries are ordered by distance and height to the camera,
// opaque ones by effect, first texture, material and batch key, so that neighbours share state;
// effects, textures, materials and geometry in the order they were made, so runs repeat exactly.
struct ZKRRenderListEntry
{
    ZKUTransform const* transform = nullptr;
    ZKRGeometryData* geometry = nullptr;
    IZKRMaterial* material = nullptr;
    ZKRMaterialCB::CallbackGroup* callbacks = nullptr;
    ZKRRenderListEntry* source = nullptr;
    // Alpha: squared horizontal distance to the camera and height difference.
    float distance = 0.0f;
    float height = 0.0f;
    // Opaque: the material's effect and first texture.
    ZKREffect const* effect = nullptr;
    IZKRTexture const* texture = nullptr;
    float sortPriority = 0.0f;
    std::uint16_t batchKey = 0;
    bool alpha = false;
    bool isStatic = true;
};

// Collects a pass's geometry, sorts it once and draws it, merging runs of one material into
// single draws and running every pass of each effect over its whole run.
class ZKRBatchedRenderList : public ZKRRenderList
{
public:
    // While set, skinned geometry sorts after all other geometry.
    static bool sSkinnedLast;
    // Room every list starts with, so that a scene's meshes and the particle batches that come and
    // go between them are added without growing the list while it draws.
    static constexpr std::size_t kReservedEntries = 64;

    ZKRBatchedRenderList(ZKUUniqueID& ids, IZKRMaterialModeManager& modes);

    // Geometry or transform null: nothing is added.
    void add(ZKRGeometryData* geometry, IZKRMaterial* material, ZKUTransform const* transform,
             ZKRCamera const& camera, ZKUVector3 const& position, ZKRMaterialCB::CallbackGroup* callbacks,
             ZKRRenderListEntry* source) override;
    void render(IRALDevice& device) override;
    void reset() override;
    bool isEmpty() const override { return mEntries.empty(); }
    virtual bool getDistanceSort() const { return mDistanceSort; }
    virtual void setDistanceSort(bool on) { mDistanceSort = on; }
    // Off: only the first pass of every effect is drawn.
    virtual bool getUpperPasses() const { return mUpperPasses; }
    virtual void setUpperPasses(bool on) { mUpperPasses = on; }
    // The entries before the alpha ones in sorted order, and the alpha ones.
    virtual void renderOpaque(IRALDevice& device);
    virtual void renderAlpha(IRALDevice& device);
    virtual void sort();

    // -1, 0 or 1: groups ordered by their member bits read as a number; null is lowest.
    static int compareCallbacks(ZKRMaterialCB::CallbackGroup const* a, ZKRMaterialCB::CallbackGroup const* b);
    // Whether a comes before b; alpha entries strictly by distance, then height (a strict weak
    // order, as the sort needs; the sort then orders near-equal distances by height).
    static bool ZKRCompareGeometry(ZKRRenderListEntry const& a, ZKRRenderListEntry const& b);
    // In a material mode, every entry takes the mode's material.
    void substituteModeMaterials();

    std::size_t size() const { return mEntries.size(); }
    ZKRRenderListEntry const& operator[](std::size_t i) const { return mEntries[i]; }
    int getAlphaCount() const { return mAlphaCount; }

protected:
    using Entries =
        std::vector<ZKRRenderListEntry, ZKAllocator<ZKRRenderListEntry, static_cast<eAllocBucket>(41)>>;

    // Sorts [first, last), then orders each band of alpha entries within the distance
    // tolerance of the band's farthest one by height, higher first. Bands are cut from the
    // farthest entry down, so entries farther apart than the tolerance keep far to near however
    // densely they lie.
    void sortRange(std::size_t first, std::size_t last);
    // Draws entries [first, last) in their order. Entries without a material, effects that
    // are disabled and effects without passes are skipped.
    void renderRange(IRALDevice& device, std::size_t first, std::size_t last);

    Entries mEntries;
    int mAlphaCount = 0;
    bool mUnsorted = false;

private:
    void orderNearAlphaByHeight(std::size_t first, std::size_t last);
    // Draws the run of one effect from first; answers where it ended.
    std::size_t renderRun(IRALDevice& device, std::size_t first, std::size_t last);
    // Draws one batch from first with the per-mesh callbacks; answers the entry after it.
    std::size_t renderBatch(IRALDevice& device, ZKREffect& effect, std::size_t first, std::size_t last,
                            bool pushParams);

    bool mDistanceSort = true;
    bool mUpperPasses = true;
    ZKUUniqueID& mIds;
    IZKRMaterialModeManager& mModes;
};
