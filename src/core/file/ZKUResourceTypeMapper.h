#pragma once
#include "core/file/ZKUResourceType.h"

// The texts by which data files and package directories name resource types.
class ZKUResourceTypeMapper
{
public:
    // The type of that exact text (case counts); mock for a text not in the table, null included.
    static ZKUResourceType getResourceTypeEnum(char const* name);
    // The type's text; "unknownEnum" for a value not in the table.
    static char const* getResourceTypeName(ZKUResourceType type);
};
