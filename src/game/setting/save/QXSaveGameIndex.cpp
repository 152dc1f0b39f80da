/*
 * Keeps one record per save slot in memory and all of them in a single file, so a slot's name, use
 * and families can be asked for without opening its zoo data. The object is its own serializable:
 * the saver and loader built in the constructor are given *this, and the property map methods pass
 * each slot's map on to its SaveGameData. saveGame and deleteGame change one record and rewrite
 * the whole file at once. The constructor reads nothing, so load has to be called before the
 * stored slots show.
 */
#include "game/setting/save/QXSaveGameIndex.h"

#include "core/memory/ZKMemoryOperators.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/setting/QXZooData.h"
#include "game/setting/save/IQXSaveGameFileSerializer.h"
#include "logic/gamestate/ZKAPropertyMapList.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "resource/IZKAGameDataSerializer.h"
#include "resource/ZKACompoundGameDataLoader.h"
#include "resource/ZKAPropertyMapGameDataLoader.h"
#include "resource/ZKAPropertyMapGameDataSaver.h"

namespace
{
constexpr eAllocBucket kAllocBucketSaveGameIndex = kAllocBucketGeneral;
} // namespace

QXSaveGameIndex::SaveGameData::SaveGameData() : zooName(kEmptySavegameName) {}

// Each field is set from the map or put back to its default, so a record that is loaded again
// keeps nothing of its earlier content.
void QXSaveGameIndex::SaveGameData::loadFromPropertyMap(IZKPropertyMap const& map, unsigned int version)
{
    ZKUnicodeString const* name = map.getPropertyPointerConst<ZKUnicodeString>(kZooNameToken);
    zooName = name != nullptr ? *name : ZKUnicodeString(kEmptySavegameName);
    enabled = map.getBool(kEnabledToken, false);
    families.clear();
    if (version < QXBasicAnimalFamily::kFirstVersionWithState)
    {
        return;
    }
    // The list can be missing in three ways: no value under the key, a value of another type, or a
    // null pointer. Each leaves the slot with its name and flag but no families.
    ZKPropertyValue const& stored = map[kAnimalFamilyListToken];
    auto const* list =
        stored.getBaseValue() != nullptr ? stored.tryGet<ZKURefCountedPtr<IZKPropertyVector>>() : nullptr;
    if (list == nullptr || !*list)
    {
        return;
    }
    for (unsigned long index = 0; index < (*list)->size(); ++index)
    {
        ZKURefCountedPtr<IZKPropertyMap> const saved =
            ZKAPropertyMapList::elementMap(*(*list)->getTypeValuePair(index));
        // An element that yields no map is passed over, so the slot can end up with fewer families
        // than the list has elements; the others keep their order.
        if (!saved)
        {
            continue;
        }
        QXBasicAnimalFamily family(saved->getStringToken(kAnimalFamilyToken, ZKStringToken()));
        family.loadFromPropertyMap(*saved, version);
        families.push_back(family);
    }
}

void QXSaveGameIndex::SaveGameData::saveToPropertyMap(IZKPropertyMap& map)
{
    // The default name is left out because loading puts it back when the key is missing. A zoo
    // that is really called "None" is left out too and still loads as "None".
    if (zooName != ZKUnicodeString(kEmptySavegameName))
    {
        map.setProperty(kZooNameToken, zooName, kAllocBucketSaveGameIndex);
    }
    if (enabled)
    {
        map.setProperty(kEnabledToken, true, kAllocBucketSaveGameIndex);
    }
    ZKURefCountedPtr<IZKPropertyVector> const list(new (kAllocBucketSaveGameIndex) ZKPropertyVector);
    if (!list)
    {
        return;
    }
    for (QXBasicAnimalFamily& family : families)
    {
        ZKURefCountedPtr<IZKPropertyMap> const saved(
            ZKPropertyMapFactory().createPropertyMap(kAllocBucketSaveGameIndex));
        ZKPropertyValue* const value =
            saved ? ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketSaveGameIndex, saved)
                  : nullptr;
        // The value refers to the same map that saved points to, so the entries written next reach
        // the list. A family whose map or value could not be created is left out.
        if (value != nullptr)
        {
            family.saveToPropertyMap(*saved);
            list->addProperty(kPropertyType_propertymap, value);
        }
    }
    map.setProperty(kAnimalFamilyListToken, list, kAllocBucketSaveGameIndex);
}

// Members are initialised in the order the class declares them, so mSlotCount must stay declared
// before mSlots, which takes its size from it. The vector is not resized afterwards, so each slot
// below mSlotCount is a valid index.
QXSaveGameIndex::QXSaveGameIndex(IZKAGameDataSerializer& serializer, IQXSaveGameFileSerializer& files,
                                 QXZooData& zoo, IZKAResourceSystem& resources)
    : mSerializer(serializer), mFiles(files), mZoo(zoo), mSlotCount(serializer.getNumberOfSaveSlots()),
      mSlots(mSlotCount)
{
    mSerializer.registerSaveFile(ZKUnicodeString(u"ZooIndex"), kFileSize);
    // The saver here and the loader below must use the same block type, or a written index would
    // no longer find its loader.
    if (auto* saver = new (kAllocBucketSaveGameIndex) ZKAPropertyMapGameDataSaver(
            kSaveBlockSaveGameIndex, *this, resources, kPropertyMapSerializationBinary))
    {
        mSaver.addSaver(saver);
    }
    // The counterpart of mSaver, which is a compound: it opens the outer block so that the index
    // block inside can reach its own loader.
    if (auto* compound = new (kAllocBucketSaveGameIndex) ZKACompoundGameDataLoader())
    {
        mLoaders.addLoader(compound);
    }
    if (auto* loader = new (kAllocBucketSaveGameIndex)
            ZKAPropertyMapGameDataLoader(kSaveBlockSaveGameIndex, *this, resources))
    {
        mLoaders.addLoader(loader);
    }
}

bool QXSaveGameIndex::saveGame(unsigned int slot)
{
    if (slot >= mSlotCount)
    {
        return false;
    }
    // The record in memory changes before the file does. The result speaks for the file alone:
    // when the write fails, gameExists still answers true for this slot until the index is loaded
    // again or the slot is deleted.
    SaveGameData& saved = mSlots[slot];
    saved.zooName = mZoo.getZooName();
    saved.families.clear();
    for (QXBasicAnimalFamily const& family : mZoo.getAnimalFamilyList())
    {
        saved.families.push_back(family);
    }
    saved.enabled = true;
    mLastSlot = slot;
    return save();
}

void QXSaveGameIndex::deleteGame(unsigned int slot)
{
    if (slot >= mSlotCount)
    {
        return;
    }
    mSlots[slot] = SaveGameData();
    save();
}

bool QXSaveGameIndex::gameExists(unsigned int slot) const
{
    return slot < mSlotCount && mSlots[slot].enabled;
}

void QXSaveGameIndex::load()
{
    // The minimum of 0 lets old files through, and the property map methods deal with their
    // differences. When nothing is read the slots stay as they are, which right after construction
    // means empty.
    mFiles.read(mSerializer, ZKUnicodeString(u"ZooIndex"), kFileSize, 1, mLoaders, 0);
}

bool QXSaveGameIndex::save()
{
    return mFiles.write(mSerializer, ZKUnicodeString(u"ZooIndex"), kFileSize, kFileVersion, mSaver);
}

QXSaveGameIndex::SaveGameData const& QXSaveGameIndex::slotOrEmpty(unsigned int slot) const
{
    // The getters return references into this record, so it has to outlive the call. A slot out of
    // range therefore reads as "None" with no families.
    static SaveGameData const empty;
    return slot < mSlotCount ? mSlots[slot] : empty;
}

ZKUnicodeString const& QXSaveGameIndex::getSaveGameZooName(unsigned int slot) const
{
    return slotOrEmpty(slot).zooName;
}

IQXSaveGameIndex::Families const& QXSaveGameIndex::getAnimalFamilyList(unsigned int slot) const
{
    return slotOrEmpty(slot).families;
}

void QXSaveGameIndex::loadFromPropertyMap(IZKPropertyMap const& map, unsigned int version)
{
    if (version == 0)
    {
        mLastSlot = 0;
        return;
    }
    ZKPropertyValue const& stored = map[kZooVectorToken];
    auto const* list =
        stored.getBaseValue() != nullptr ? stored.tryGet<ZKURefCountedPtr<IZKPropertyVector>>() : nullptr;
    // A missing list counts as 0, which keeps the loop from touching the null pointer. With three
    // slots and two stored elements, slots 0 and 1 are loaded and slot 2 is left alone.
    unsigned long const count = list != nullptr && *list ? (*list)->size() : 0;
    for (unsigned int slot = 0; slot < mSlotCount && slot < count; ++slot)
    {
        ZKURefCountedPtr<IZKPropertyMap> const saved =
            ZKAPropertyMapList::elementMap(*(*list)->getTypeValuePair(slot));
        if (saved)
        {
            mSlots[slot].loadFromPropertyMap(*saved, version);
        }
    }
    unsigned int const last = map.getUnsignedInt(kSlotIndexToken, 0);
    // The file may name a slot that this run does not have: with three slots a stored 2 is kept,
    // while a stored 5 becomes 0.
    mLastSlot = last < mSlotCount ? last : 0;
}

void QXSaveGameIndex::saveToPropertyMap(IZKPropertyMap& map)
{
    ZKURefCountedPtr<IZKPropertyVector> const list(new (kAllocBucketSaveGameIndex) ZKPropertyVector);
    if (!list)
    {
        return;
    }
    // Loading matches elements to slots by position alone, so unused slots are written as well and
    // the order must not change.
    for (SaveGameData& slot : mSlots)
    {
        ZKURefCountedPtr<IZKPropertyMap> const saved(
            ZKPropertyMapFactory().createPropertyMap(kAllocBucketSaveGameIndex));
        ZKPropertyValue* const value =
            saved ? ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketSaveGameIndex, saved)
                  : nullptr;
        if (value != nullptr)
        {
            slot.saveToPropertyMap(*saved);
            list->addProperty(kPropertyType_propertymap, value);
        }
    }
    map.setProperty(kZooVectorToken, list, kAllocBucketSaveGameIndex);
    map.setProperty(kSlotIndexToken, mLastSlot, kAllocBucketSaveGameIndex);
}
