#pragma once
#include "resource/IZKAUserSettings.h"

class IZKUResourceManager;
class ZKATaskSystem;

// Creates the game tasks each animal family brings: every family data file that loads names its
// tasks under "AnimalFamilyTaskData", which the task system creates. Files that do not load are
// skipped. All of its work is done on construction.
class QXFamilyTaskInitializer
{
public:
    QXFamilyTaskInitializer(IZKUResourceManager& resources, ZKATaskSystem& tasks,
                            IZKAUserSettings::StringList const& familyFiles);
};
