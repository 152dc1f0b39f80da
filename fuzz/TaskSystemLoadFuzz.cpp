// Loads the task system from a fuzzed save: the first byte is the save's version (0 to 15), the
// rest a binary property map read as BinaryMapFuzzReader reads it. What loaded is saved and loaded
// again, and the restarted global tasks are stepped once.
#include "BinaryMapFuzzReader.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/message/ZKAMessageTypeRegistry.h"
#include "core/message/ZKUMessageTypeManager.h"
#include "entity/ZKEntityDataSourceRegistry.h"
#include "logic/rules/ZKActionFactoryManager.h"
#include "logic/rules/ZKComparisonFactoryManager.h"
#include "logic/task/ZKATaskSystem.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "resource/ZKATokenConstants.h"

namespace
{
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

struct Tasks
{
    Tasks()
    {
        ZKAMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        system.createGameStateTracker(kDataSourceTypeGlobal, nullptr);
        system.createGameTasks(taskData());
    }

    ZKUMessageManager bus;
    NullResourceManager resources;
    ZKActionFactoryManager actions;
    ZKComparisonFactoryManager comparisons;
    ZKPropertyKeyToTypeMap keyTypes;
    ZKEntityDataSourceRegistry registry;
    ZKATokenConstants tokenConstants;
    RecordingErrorHandler errors;
    ZKATaskSystem system{bus, resources, actions, comparisons, keyTypes, registry, tokenConstants, errors};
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
    sTasks->system.loadFromPropertyMap(*saved, version);
    ZKURefCountedPtr<IZKPropertyMap> const again = newMap();
    sTasks->system.saveToPropertyMap(*again);
    sTasks->system.loadFromPropertyMap(*again, version);
    sTasks->system.update();
    return 0;
}
