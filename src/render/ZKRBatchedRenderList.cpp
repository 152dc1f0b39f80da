/*
 * Gathers draws unsorted through add, sorts them at the next draw and walks the sorted entries in
 * runs. A run is a stretch of neighbours with one effect; within it, neighbours with the same
 * material and equal callbacks are offered to the first one's geometry to be merged into one draw.
 * Merging looks only at neighbours, so the sort order decides how much is merged. Entries keep
 * plain pointers to geometry, transform, material and callbacks, which must therefore stay alive
 * until the list is drawn or reset.
 */
#include "render/ZKRBatchedRenderList.h"

#include "core/math/ZKUTransform.h"
#include "render/ZKRCamera.h"
#include "render/ZKRGeometryData.h"
#include "render/ZKRGlobalCallbackManager.h"
#include "render/ZKRRenderer.h"
#include "render/material/IZKRMaterial.h"
#include "render/material/IZKRMaterialModeManager.h"
#include "render/material/IZKRTexture.h"
#include "render/material/ZKREffect.h"
#include "render/material/ZKRMaterialCB.h"

#include <algorithm>
#include <cmath>

bool ZKRBatchedRenderList::sSkinnedLast = false;

namespace
{
// Alpha distances closer than this are ordered by height instead.
constexpr float kDistanceTolerance = 0.0025f;

// Whether the main order places e beside head by their distances alone.
bool inAlphaBand(ZKRRenderListEntry const& head, ZKRRenderListEntry const& e)
{
    // The entries are already sorted far to near, so e is never farther than head and one
    // comparison is enough. With head at 1.000, an entry at 0.998 belongs to the band (1.000 <=
    // 1.0005) and one at 0.997 does not (1.000 > 0.9995). The distances are squared, and so is the
    // scale of the tolerance.
    return e.alpha && head.alpha && e.sortPriority == head.sortPriority &&
           (!ZKRBatchedRenderList::sSkinnedLast || e.geometry->isSkinned() == head.geometry->isSkinned()) &&
           head.distance <= e.distance + kDistanceTolerance;
}

bool higherFirst(ZKRRenderListEntry const& a, ZKRRenderListEntry const& b)
{
    // Equal heights fall back to far before near.
    return a.height != b.height ? a.height > b.height : a.distance > b.distance;
}

// By creation order, so that a sort comes out the same on every run; none comes first.
bool lower(ZKUSequenced const* a, ZKUSequenced const* b)
{
    // Null against null is false, as is anything against itself, which a strict order needs.
    return b != nullptr && (a == nullptr || a->getSequence() < b->getSequence());
}
} // namespace

ZKRBatchedRenderList::ZKRBatchedRenderList(ZKUUniqueID& ids, IZKRMaterialModeManager& modes)
    : mIds(ids), mModes(modes)
{
    mEntries.reserve(kReservedEntries);
}

void ZKRBatchedRenderList::add(ZKRGeometryData* geometry, IZKRMaterial* material,
                               ZKUTransform const* transform, ZKRCamera const& camera,
                               ZKUVector3 const& position, ZKRMaterialCB::CallbackGroup* callbacks,
                               ZKRRenderListEntry* source)
{
    if (geometry == nullptr || transform == nullptr)
    {
        return;
    }
    ZKRRenderListEntry entry;
    entry.transform = transform;
    entry.geometry = geometry;
    entry.material = material;
    entry.callbacks = callbacks;
    entry.source = source;
    entry.batchKey = static_cast<std::uint16_t>(geometry->getBatchKey());
    entry.isStatic = geometry->isStatic();
    // An entry without a material counts as alpha, so the else branch below can use material
    // unchecked. The distance sort setting is read here, so changing it later leaves entries
    // already added as they are.
    entry.alpha = material == nullptr || (mDistanceSort && material->getSortByDistance());
    if (entry.alpha)
    {
        ++mAlphaCount;
        ZKUVector3 const& eye = camera.getPosition();
        // The root is left out because squares sort the same way. With the eye at (0, 0, 2) and a
        // position of (3, 4, 7), distance is 25 and height is 5.
        entry.distance =
            (position.x - eye.x) * (position.x - eye.x) + (position.y - eye.y) * (position.y - eye.y);
        entry.height = std::fabs(position.z - eye.z);
    }
    else
    {
        entry.effect = material->getEffect();
        entry.texture = material->getTexture(0);
    }
    entry.sortPriority = material != nullptr ? material->getSortPriority() : 0.0f;
    mEntries.push_back(entry);
    mUnsorted = true;
}

void ZKRBatchedRenderList::reset()
{
    // Clearing a vector keeps its capacity, so refilling the list to the same size allocates
    // nothing.
    mEntries.clear();
    mAlphaCount = 0;
    mUnsorted = false;
}

int ZKRBatchedRenderList::compareCallbacks(ZKRMaterialCB::CallbackGroup const* a,
                                           ZKRMaterialCB::CallbackGroup const* b)
{
    if (a == b)
    {
        return 0;
    }
    if (a == nullptr || b == nullptr)
    {
        return a == nullptr ? -1 : 1;
    }
    ZKUBitArray const& bitsA = a->getMembers();
    ZKUBitArray const& bitsB = b->getMembers();
    unsigned int const n = std::min(bitsA.getNumBits(), bitsB.getNumBits());
    // Past the shorter array only one group can have members, and any found there outrank whatever
    // the other group holds.
    if (bitsA.hasBitsInRange(n, bitsA.getNumBits()))
    {
        return 1;
    }
    if (bitsB.hasBitsInRange(n, bitsB.getNumBits()))
    {
        return -1;
    }
    // The highest differing bit decides: members {0, 2} against {0, 1} differ first at bit 2,
    // giving 1, just as 5 is above 3. Testing before decrementing lets the unsigned index reach 0
    // and skips the loop when n is 0.
    for (unsigned int i = n; i-- > 0;)
    {
        if (bitsA.isBitSet(i) != bitsB.isBitSet(i))
        {
            return bitsA.isBitSet(i) ? 1 : -1;
        }
    }
    // Two separate groups with the same members compare equal, so their entries can still share a
    // batch.
    return 0;
}

bool ZKRBatchedRenderList::ZKRCompareGeometry(ZKRRenderListEntry const& a, ZKRRenderListEntry const& b)
{
    if (sSkinnedLast && a.geometry->isSkinned() != b.geometry->isSkinned())
    {
        // True just when b is the skinned one, which puts a first.
        return b.geometry->isSkinned();
    }
    if (a.sortPriority != b.sortPriority)
    {
        return a.sortPriority < b.sortPriority;
    }
    if (a.alpha != b.alpha)
    {
        return b.alpha;
    }
    if (a.alpha)
    {
        // The comparison is exact on purpose: with a tolerance, 1.000 would equal 1.002 and 1.002
        // would equal 1.004, but 1.000 would not equal 1.004, and std::sort requires equality to
        // carry over.
        if (a.distance != b.distance)
        {
            return a.distance > b.distance;
        }
        return a.height > b.height;
    }
    if (a.effect != b.effect)
    {
        return lower(a.effect, b.effect);
    }
    if (a.texture != b.texture)
    {
        return lower(a.texture, b.texture);
    }
    if (a.material != b.material)
    {
        return lower(a.material, b.material);
    }
    if (a.batchKey != b.batchKey)
    {
        return a.batchKey < b.batchKey;
    }
    if (int const order = compareCallbacks(a.callbacks, b.callbacks); order != 0)
    {
        return order < 0;
    }
    if (a.isStatic != b.isStatic)
    {
        return !a.isStatic;
    }
    return lower(a.geometry, b.geometry);
}

void ZKRBatchedRenderList::substituteModeMaterials()
{
    if (!mModes.inMode())
    {
        return;
    }
    mModes.reserveScratch(static_cast<unsigned int>(mEntries.size()));
    for (ZKRRenderListEntry& entry : mEntries)
    {
        entry.material = mModes.substitute(entry.material, entry.callbacks, entry.callbacks, mIds);
    }
}

void ZKRBatchedRenderList::sort()
{
    // Materials are swapped first because the sort compares them; entries given the same material
    // can then end up side by side.
    substituteModeMaterials();
    sortRange(0, mEntries.size());
    mUnsorted = false;
}

void ZKRBatchedRenderList::sortRange(std::size_t first, std::size_t last)
{
    std::sort(mEntries.begin() + static_cast<std::ptrdiff_t>(first),
              mEntries.begin() + static_cast<std::ptrdiff_t>(last), ZKRCompareGeometry);
    // Bands are found by scanning neighbours, so this has to follow the sort.
    orderNearAlphaByHeight(first, last);
}

void ZKRBatchedRenderList::orderNearAlphaByHeight(std::size_t first, std::size_t last)
{
    while (first != last)
    {
        std::size_t end = first + 1;
        // An opaque head never matches and forms a band of one, which is passed over. Distances
        // 1.000, 0.999 and 0.997 give a band of two, and 0.997 then heads the next one.
        while (end != last && inAlphaBand(mEntries[first], mEntries[end]))
        {
            ++end;
        }
        if (end - first > 1)
        {
            std::sort(mEntries.begin() + static_cast<std::ptrdiff_t>(first),
                      mEntries.begin() + static_cast<std::ptrdiff_t>(end), higherFirst);
        }
        first = end;
    }
}

void ZKRBatchedRenderList::render(IRALDevice& device)
{
    if (mEntries.empty())
    {
        return;
    }
    gR->syncDeviceStates();
    if (mUnsorted)
    {
        sort();
    }
    renderRange(device, 0, mEntries.size());
    gR->syncDeviceStates();
}

void ZKRBatchedRenderList::renderOpaque(IRALDevice& device)
{
    gR->syncDeviceStates();
    if (mUnsorted)
    {
        sort();
    }
    if (!mEntries.empty())
    {
        renderRange(device, 0, mEntries.size() - static_cast<std::size_t>(mAlphaCount));
        gR->syncDeviceStates();
    }
}

void ZKRBatchedRenderList::renderAlpha(IRALDevice& device)
{
    gR->syncDeviceStates();
    if (mUnsorted)
    {
        sort();
    }
    if (mAlphaCount != 0)
    {
        renderRange(device, mEntries.size() - static_cast<std::size_t>(mAlphaCount), mEntries.size());
        gR->syncDeviceStates();
    }
}

void ZKRBatchedRenderList::renderRange(IRALDevice& device, std::size_t first, std::size_t last)
{
    while (first != last)
    {
        // The answer is at least first + 1 on every path, so the loop ends.
        first = renderRun(device, first, last);
    }
}

std::size_t ZKRBatchedRenderList::renderRun(IRALDevice& device, std::size_t first, std::size_t last)
{
    ZKRRenderListEntry const& start = mEntries[first];
    ZKREffect* effect = start.material != nullptr ? start.material->getEffect() : nullptr;
    if (effect == nullptr || effect->isDisabled())
    {
        return first + 1;
    }
    ZKRMaterialCB::CallbackGroup& global = gR->getGlobalCallbackManager().getGlobalCallbacks();
    // The end is tested before the entry is read, since last may be the size of the list.
    auto const inRun = [&](std::size_t i)
    { return i != last && mEntries[i].material != nullptr && mEntries[i].material->getEffect() == effect; };
    unsigned int passes = effect->begin();
    if (passes == 0)
    {
        // A begin that reports no passes is still closed by end. The whole run is then skipped, so
        // that begin is not repeated for each of its entries.
        effect->end();
        while (inRun(first))
        {
            ++first;
        }
        return first;
    }
    passes = mUpperPasses ? passes : 1;
    std::size_t const runStart = first;
    for (unsigned int pass = 0; pass < passes; ++pass)
    {
        effect->beginPass(pass);
        // Each pass starts again at the head of the run with no material remembered, so callbacks
        // are applied and parameters pushed anew in every pass.
        first = runStart;
        IZKRMaterial* material = nullptr;
        ZKRMaterialCB::CallbackGroup* callbacks = nullptr;
        bool pushParams = true;
        while (inRun(first))
        {
            ZKRRenderListEntry const& entry = mEntries[first];
            if (entry.material != material)
            {
                material = entry.material;
                callbacks = entry.callbacks;
                // A new material takes the global callbacks first and the entry's own after them,
                // then has its parameters pushed whatever the callbacks answered.
                material->applyCallbackToMaterial(global, nullptr);
                if (callbacks != nullptr)
                {
                    material->applyCallbackToMaterial(*callbacks, nullptr);
                }
                pushParams = true;
            }
            else if (compareCallbacks(entry.callbacks, callbacks) != 0)
            {
                callbacks = entry.callbacks;
                // Under an unchanged material the global callbacks are not repeated, and
                // parameters are pushed only if applying the new group answers true.
                pushParams = callbacks != nullptr && material->applyCallbackToMaterial(*callbacks, nullptr);
            }
            first = renderBatch(device, *effect, first, last, pushParams);
            pushParams = false;
            // An alpha-sorted effect with several passes ends its run after one batch, so that
            // batch gets all its passes before the next is drawn. Batches A and B with two passes
            // draw as A0 A1 B0 B1, not A0 B0 A1 B1; renderRange comes back for B.
            if (passes > 1 && effect->isAlphaSort())
            {
                break;
            }
        }
        effect->endPass();
    }
    effect->end();
    return first;
}

std::size_t ZKRBatchedRenderList::renderBatch(IRALDevice& device, ZKREffect& effect, std::size_t first,
                                              std::size_t last, bool pushParams)
{
    ZKRRenderListEntry const& head = mEntries[first];
    head.geometry->preBatch();
    std::size_t next = first + 1;
    // addBatch stands last, so geometry is offered to the head only once material and callbacks
    // match. The first refusal ends the batch.
    while (next != last && mEntries[next].material == head.material &&
           compareCallbacks(mEntries[next].callbacks, head.callbacks) == 0 &&
           head.geometry->addBatch(*mEntries[next].geometry))
    {
        ++next;
    }
    // One transform serves the whole batch, so a merged entry's own transform is not used.
    ZKUTransform const* transform = head.geometry->isStatic() ? &ZKUTransform::identity() : head.transform;
    ZKRMaterialCB::CallbackGroup& perMesh = gR->getGlobalCallbackManager().getGlobalPerMeshCallbacks();
    // The per-mesh callbacks stand on the left because they must run for every batch; with the
    // operands swapped, a true pushParams would skip them.
    if (head.material->applyCallbackToMaterial(perMesh, transform) || pushParams)
    {
        head.material->pushParamsToEffect();
    }
    effect.render(device, head.geometry, transform);
    return next;
}
