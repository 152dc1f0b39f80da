/*
 * Walks the family files once, in the constructor, following each to the task file it names and
 * handing the loaded map to the task system.
 */
#include "game/setting/economy/QXFamilyTaskInitializer.h"

#include "game/app/registry/QXPropKeys.h"
#include "logic/tasks/ZKATaskSystem.h"
#include "property/value/IZKPropertyMap.h"
#include "resource/IZKUResourceManager.h"

QXFamilyTaskInitializer::QXFamilyTaskInitializer(IZKUResourceManager& resources, ZKATaskSystem& tasks,
                                                 IZKAUserSettings::StringList const& familyFiles)
{
    for (auto const& name : familyFiles)
    {
        ZKURefCountedConstPtr<IZKPropertyMap> const family =
            resources.loadTypedConst<IZKPropertyMap>(ZKUResourceName(name), true, kResourceTypePMap);
        if (!family)
        {
            // One family that does not load must not cost the later ones their tasks.
            continue;
        }
        // A family that names no task file gets the invalid name; the null check after the load
        // then decides whether there are tasks to create.
        ZKUResourceName const taskFile = family->getPropertyConst<ZKUResourceName>(
            kAnimalFamilyTaskDataToken, ZKUResourceName::sInvalidResourceName);
        ZKURefCountedPtr<IZKPropertyMap> const taskData =
            resources.loadTyped<IZKPropertyMap>(taskFile, true, kResourceTypePMap);
        if (taskData)
        {
            tasks.createGameTasks(taskData);
        }
    }
}
