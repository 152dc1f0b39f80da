#include "logic/tasks/ZKAGameStateTrackingInitializer.h"

#include "logic/tasks/ZKATaskSystem.h"
#include "resource/IZKUResourceManager.h"

ZKAGameStateTrackingInitializer::ZKAGameStateTrackingInitializer(ZKATaskSystem& taskSystem,
                                                                 IZKUResourceManager& resourceManager)
{
    ZKUResourceType const type = IZKPropertyMap::getStaticResourceType();
    taskSystem.createGameStateTracker(
        kDataSourceTypeGlobal,
        resourceManager.loadTypedConst<IZKPropertyMap>(
            ZKUResourceName(u"GameTasks/Global/GlobalGameStateOperators.xml"), true, type));
    taskSystem.createGameTasks(resourceManager.loadTyped<IZKPropertyMap>(
        ZKUResourceName(u"GameTasks/Global/GlobalTasksData.xml"), true, type));
    if (ZKURefCountedConstPtr<IZKPropertyMap> const categories =
            resourceManager.loadTypedConst<IZKPropertyMap>(
                ZKUResourceName(u"Economy/AchievementCategories.xml"), true, type))
    {
        taskSystem.getRecentTasks().initialize(*categories);
    }
}
