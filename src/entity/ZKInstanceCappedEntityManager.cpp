/*
 * Keeps one cap per kind and a free total that the caps share. To create an entity, a full kind
 * first gives up its oldest object, then an exhausted total costs the oldest object of all kinds,
 * and only then is the kind's pool asked to spawn. tryCreateEntity does not adjust the total
 * itself; that is left to the caps' count callbacks.
 */
#include "entity/ZKInstanceCappedEntityManager.h"

#include "core/math/ZKUTransform.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/ZKAMsg.h"
#include "entity/ZKLowestSpawnedObjectSelector.h"
#include "entity/ZKSpawningObjectPool.h"
#include "logic/IZKPropertyMapOperator.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapFactory.h"

#include <utility>

namespace
{
constexpr eAllocBucket kAllocBucketCountMessage = static_cast<eAllocBucket>(64);
}

// The handler, settings and timekeeper are kept by reference and must outlive the manager. The
// caps fill the message's map anew before each dispatch.
ZKInstanceCappedEntityManager::ZKInstanceCappedEntityManager(IZKUMessageHandler& handler,
                                                             IZKSettingManager& settings,
                                                             IZKUTimekeeper const& time,
                                                             ZKURefCountedPtr<IZKPropertyMapOperator> removal)
    : mSettings(settings), mHandler(handler), mTime(time),
      mCountMessage(ZKAMsg::InstanceCountChanged,
                    ZKURefCountedPtr<IZKPropertyMap>(
                        ZKPropertyMapFactory().createPropertyMap(kAllocBucketCountMessage))),
      mRemoval(std::move(removal))
{
}

ZKInstanceCappedEntityManager::~ZKInstanceCappedEntityManager()
{
    // The caps refer to the message and the free total, so they are deleted while those members
    // still exist.
    for (auto const& [kind, cap] : mCaps)
    {
        delete cap;
    }
}

void ZKInstanceCappedEntityManager::setInstanceCap(ZKStringToken const& kind, ZKIdentifier const& id,
                                                   int type, int cap)
{
    auto const found = mCaps.find(kind);
    if (found != mCaps.end())
    {
        if (cap == ZKInstanceCap::InvalidInstanceCap)
        {
            // Erasing the entry would drop only the pointer, so the cap is deleted first, and its
            // pool with it.
            delete found->second;
            mCaps.erase(found);
        }
        else
        {
            // Only the size changes for a known kind; the id and type from the first call stay.
            found->second->setCap(cap);
        }
        return;
    }
    if (cap != ZKInstanceCap::InvalidInstanceCap)
    {
        // Negative caps other than -1 make a pool of size 0. The cap created next takes ownership
        // of the pool.
        auto* const pool = new (kAllocBucketGeneral)
            ZKSpawningObjectPool(mHandler, mSettings, mTime, static_cast<unsigned long>(cap < 0 ? 0 : cap));
        mCaps.emplace(kind, new (kAllocBucketGeneral)
                                ZKInstanceCap(id, type, pool, mHandler, mCountMessage, mFreeTotal));
    }
}

void ZKInstanceCappedEntityManager::setTotalInstanceCap(int total)
{
    // A total of 20 with caps holding 3 and 5 leaves 12; a total of 6 would leave -2. Nothing is
    // announced here.
    mFreeTotal = total;
    for (auto const& [kind, cap] : mCaps)
    {
        mFreeTotal -= static_cast<int>(cap->getCurrentInstanceCount());
    }
}

IZKEntity* ZKInstanceCappedEntityManager::tryCreateEntity(ZKStringToken const& kind,
                                                          ZKURefCountedPtr<IZKPropertyMap>& description)
{
    auto const found = mCaps.find(kind);
    if (found == mCaps.end() || !description)
    {
        return nullptr;
    }
    ZKInstanceCap& cap = *found->second;
    // Tested before the total, because a place freed in this kind can also be the one the total
    // lacks, which spares a second removal.
    if (cap.isFull())
    {
        ZKLowestSpawnedObjectSelector oldest;
        oldest.startSearchingInstanceCap(&cap);
        cap.acceptOperator(oldest);
        removeSelected(oldest);
    }
    if (mFreeTotal == 0)
    {
        ZKLowestSpawnedObjectSelector oldest;
        for (auto const& [name, each] : mCaps)
        {
            // One selector runs over all the caps, so times compare across kinds: 7 in one beats
            // 12 in another. The cap must be named before its objects are visited, or the find
            // would be credited to the wrong one.
            oldest.startSearchingInstanceCap(each);
            each->acceptOperator(oldest);
        }
        removeSelected(oldest);
    }
    ZKUTransform const* const transform = description->getCheckedPointer<ZKUTransform>(kTransformToken);
    // The spawn writes the transform back into the description: spawn from a copy of it.
    ZKUTransform const at = transform != nullptr ? *transform : ZKUTransform();
    // Without a transform in the description null is passed on, not the default one held in the
    // copy.
    return cap.trySpawnEntity(description, transform != nullptr ? &at : nullptr);
}

bool ZKInstanceCappedEntityManager::replaceEntity(unsigned int guid, IZKPropertyVector const& replacements)
{
    for (auto const& [kind, cap] : mCaps)
    {
        if (cap->replaceEntity(guid, replacements))
        {
            return true;
        }
    }
    return false;
}

void ZKInstanceCappedEntityManager::removeEntities()
{
    for (auto const& [kind, cap] : mCaps)
    {
        cap->removeEntities();
    }
}

void ZKInstanceCappedEntityManager::removeSelected(ZKInstanceCappedEntitySelector const& selector)
{
    // No cap means the search met no object, as in a kind whose cap is 0.
    ZKInstanceCap* const cap = selector.getOwningInstanceCap();
    if (cap == nullptr)
    {
        return;
    }
    if (mRemoval)
    {
        // Runs before the removal, while the handle still refers to an object in the pool.
        cap->applyOperatorToSpawnedObject(selector.getFoundHandle(), *mRemoval);
    }
    cap->removeSpawnedObject(selector.getFoundHandle());
}
