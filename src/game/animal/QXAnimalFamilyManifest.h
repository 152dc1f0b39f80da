#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/string/ZKIdentifier.h"

class IZKPropertyMap;

// One family's loaded data: its name, its family data and the instance data its animals start from.
struct QXAnimalFamilyManifest
{
    ZKIdentifier family;
    ZKURefCountedConstPtr<IZKPropertyMap> familyData;
    // Null when the family's instance data does not load.
    ZKURefCountedConstPtr<IZKPropertyMap> instanceData;
};
