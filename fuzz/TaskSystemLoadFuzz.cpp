// Loads the task system and the economy's unlocks, new markers, spendables and tiered value from a
// fuzzed save: the first byte is the save's version (0 to 15), the rest a binary property map read
// as BinaryMapFuzzReader reads it. What loaded is saved and loaded again, and the restarted global
// tasks are stepped once. The build tree under "ChildBuildItems" is read, written and read again.
// The setting instance data (the save's block 2) loads from the same map with fresh GUIDs as well.
#include "BinaryMapFuzzReader.h"

#include "core/math/ZKUGUIDGenerator.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/ZKAMessageTypeRegistry.h"
#include "core/message/ZKUMessageTypeManager.h"
#include "entity/ZKABuildDataVector.h"
#include "entity/ZKEntityDataSourceRegistry.h"
#include "game/setting/QXInstanceDataManager.h"
#include "logic/progress/IZKTierSource.h"
#include "logic/progress/ZKANewManager.h"
#include "logic/progress/ZKASpendableUnlock.h"
#include "logic/progress/ZKATieredValue.h"
#include "logic/progress/ZKAUnlockManager.h"
#include "logic/rules/ZKActionFactoryManager.h"
#include "logic/rules/ZKComparisonFactoryManager.h"
#include "logic/tasks/ZKATaskSystem.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "render/material/IZKRTexture.h"
#include "resource/IZKTextureCompressor.h"
#include "resource/IZKTextureDecompressor.h"
#include "resource/ZKASavableTextureMap.h"
#include "resource/ZKATokenConstants.h"
#include "resource/ZKJpegCompressorFactory.h"

namespace
{
// Saves carry no thumbnails in their maps: a codec that makes none is enough.
class TaskSystemLoadFuzzNoThumbnails : public IZKTextureCompressor, public IZKTextureDecompressor
{
public:
    IZKDataBuffer* compressTexture(ZKURefCountedPtr<IZKRTexture>, eAllocBucket) override { return nullptr; }
    ZKURefCountedPtr<IZKRTexture> createTexture(IZKBufferedInput&, int) override { return nullptr; }
};

ZKURefCountedPtr<IZKPropertyMap> newMap()
{
    return ZKURefCountedPtr<IZKPropertyMap>(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
}

// Two global tasks, one of them a challenge with thresholds; saves may name them or not.
ZKURefCountedPtr<IZKPropertyMap> taskData()
{
    ZKURefCountedPtr<IZKPropertyVector> const list(new (kAllocBucketGeneral) ZKPropertyVector);
    for (char const* id : {"Keeper", "Sprint"})
    {
        ZKURefCountedPtr<IZKPropertyVector> const tags(new (kAllocBucketGeneral) ZKPropertyVector);
        tags->addProperty(kPropertyType_Identifier,
                          ZKPropertyValueFactory::private_create_calledFromMacro(
                              kAllocBucketGeneral, ZKIdentifier(ZKStringToken("Global"))));
        ZKURefCountedPtr<IZKPropertyMap> const task = newMap();
        task->setProperty(kTaskIDToken, ZKIdentifier(ZKStringToken(id)), kAllocBucketGeneral);
        task->setProperty(kTaskSearchTagsToken, tags, kAllocBucketGeneral);
        task->setProperty(kChallengeBronzeScoreToken, 10, kAllocBucketGeneral);
        list->addProperty(kPropertyType_propertymap,
                          ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, task));
    }
    ZKURefCountedPtr<IZKPropertyMap> const data = newMap();
    data->setProperty(kTaskDataListToken, list, kAllocBucketGeneral);
    return data;
}

// Unlock data: a root item above one item the "Keeper" task opens and one priced in tokens.
ZKURefCountedPtr<IZKPropertyVector> unlockData()
{
    ZKURefCountedPtr<IZKPropertyVector> const list(new (kAllocBucketGeneral) ZKPropertyVector);
    struct Entry
    {
        char const* id;
        char const* requirement;
        char const* parent;
    } const entries[] = {
        {"Shelf", nullptr, nullptr}, {"Bench", "Keeper", "Shelf"}, {"Kiosk", nullptr, "Shelf"}};
    for (Entry const& e : entries)
    {
        ZKURefCountedPtr<IZKPropertyMap> const entry = newMap();
        entry->setProperty(kUnlockableIDToken, ZKIdentifier(ZKStringToken(e.id)), kAllocBucketGeneral);
        if (e.requirement != nullptr)
        {
            entry->setProperty(kUnlockRequirementToken, ZKIdentifier(ZKStringToken(e.requirement)),
                               kAllocBucketGeneral);
        }
        if (e.parent != nullptr)
        {
            entry->setProperty(kParentIDToken, ZKIdentifier(ZKStringToken(e.parent)), kAllocBucketGeneral);
        }
        list->addProperty(kPropertyType_propertymap,
                          ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, entry));
    }
    return list;
}

// Two tiers of 10, then none.
struct TwoTiers : IZKTierSource
{
    void advanceTier() override { ++tier; }
    unsigned int getTier() const override { return tier; }
    unsigned int getTotalToNextTier() const override { return tier < 2 ? 10 : 0; }
    unsigned int tier = 0;
};

struct Tasks
{
    Tasks()
    {
        ZKAMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        system.createGameStateTracker(kDataSourceTypeGlobal, nullptr);
        system.createGameTasks(taskData());
        unlocks.addUnlockableData(unlockData());
        markers.addNewData(unlockData());
    }

    // What one save holds, in the order the save loads it.
    IZKPropertyMapSerializable* const parts[6] = {&system, &unlocks, &markers, &tokens, &hearts, &instances};

    ZKUMessageManager bus;
    NullResourceManager resources;
    ZKActionFactoryManager actions;
    ZKComparisonFactoryManager comparisons;
    ZKPropertyKeyToTypeMap keyTypes;
    ZKEntityDataSourceRegistry registry;
    ZKATokenConstants tokenConstants;
    RecordingErrorHandler errors;
    ZKATaskSystem system{bus, resources, actions, comparisons, keyTypes, registry, tokenConstants, errors};
    ZKAUnlockManager unlocks{bus, tokenConstants, errors};
    ZKANewManager markers{errors};
    ZKASpendableUnlock tokens{markers, ZKIdentifier(ZKStringToken("Kiosk")),
                              ZKPropertyKey(ZKStringToken("TokenUnlockQuantity")), 0, errors};
    TwoTiers tiers;
    ZKATieredValue hearts{tiers, errors};
    ZKUGUIDGenerator guids{0};
    ZKJpegCompressorFactory jpeg;
    TaskSystemLoadFuzzNoThumbnails noThumbnails;
    ZKASavableTextureMap thumbnails{noThumbnails, noThumbnails};
    QXInstanceDataManager instances{resources, guids, bus, keyTypes, jpeg, thumbnails, errors};
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static BinaryMapFuzzReader* const sReader = new BinaryMapFuzzReader;
    static Tasks* const sTasks = new Tasks;
    if (size == 0)
    {
        return 0;
    }
    sReader->errors.reports.clear();
    sTasks->errors.reports.clear();
    ZKURefCountedPtr<IZKPropertyMap> const saved = sReader->read(data + 1, size - 1).map;
    if (!saved)
    {
        return 0;
    }
    unsigned int const version = data[0] & 0x0Fu;
    ZKURefCountedPtr<IZKPropertyMap> const again = newMap();
    for (IZKPropertyMapSerializable* part : sTasks->parts)
    {
        part->loadFromPropertyMap(*saved, version);
        part->saveToPropertyMap(*again);
    }
    for (IZKPropertyMapSerializable* part : sTasks->parts)
    {
        part->loadFromPropertyMap(*again, version);
    }
    sTasks->system.update();
    sTasks->instances.load(*saved, version, true);

    ZKABuildDataVector built;
    built.unserialize(saved->getPropertyVector(kChildBuildItemsToken, ZKURefCountedPtr<IZKPropertyVector>()),
                      sTasks->errors);
    ZKABuildDataVector builtAgain;
    builtAgain.unserialize(built.serialize(), sTasks->errors);
    return 0;
}
