/*
 * Loads three property maps by fixed resource names and hands them to the task system. Each load
 * goes through loadOrReport(), which reports a failure and returns null, leaving the constructor
 * to decide what a missing map means. The work is done once the constructor returns: no argument
 * is kept, so the object itself has no further part to play.
 */
#include "logic/tasks/ZKAGameStateTrackingInitializer.h"

#include "core/math/IZKErrorHandler.h"
#include "logic/tasks/ZKATaskSystem.h"
#include "resource/IZKUResourceManager.h"

namespace
{
// The caller supplies the report text, so each message can name the file concerned.
ZKURefCountedPtr<IZKPropertyMap> loadOrReport(IZKUResourceManager& resourceManager, char16_t const* name,
                                              char const* reportText, IZKErrorHandler& errors)
{
    ZKURefCountedPtr<IZKPropertyMap> map = resourceManager.loadTyped<IZKPropertyMap>(
        ZKUResourceName(name), true, IZKPropertyMap::getStaticResourceType());
    if (!map)
    {
        errors.report(reportText);
    }
    return map;
}
} // namespace

ZKAGameStateTrackingInitializer::ZKAGameStateTrackingInitializer(ZKATaskSystem& taskSystem,
                                                                 IZKUResourceManager& resourceManager,
                                                                 IZKErrorHandler& errors)
{
    // The result is passed on unchecked, so a failed load still creates the tracker, with a null
    // operator map.
    taskSystem.createGameStateTracker(
        kDataSourceTypeGlobal,
        loadOrReport(
            resourceManager, u"GameTasks/Global/GlobalGameStateOperators.xml",
            "The Global game-state operators \"GameTasks/Global/GlobalGameStateOperators.xml\" could "
            "not be loaded: the Global tracker has no operators.",
            errors));
    taskSystem.createGameTasks(
        loadOrReport(resourceManager, u"GameTasks/Global/GlobalTasksData.xml",
                     "The global tasks \"GameTasks/Global/GlobalTasksData.xml\" could not "
                     "be loaded.",
                     errors));
    // initialize() takes a reference, so it can be called only when the map has loaded.
    if (ZKURefCountedPtr<IZKPropertyMap> const categories = loadOrReport(
            resourceManager, u"Economy/AchievementCategories.xml",
            "The achievement categories \"Economy/AchievementCategories.xml\" could not be loaded.", errors))
    {
        taskSystem.getRecentTasks().initialize(*categories);
    }
}
