#pragma once
#include "property/binary/ZKSerializableType.h"
#include "property/binary/ZKUValueMapper.h"
#include "property/keys/ZKPropertyType.h"

// The fixed table from property type to serializable type. Types it leaves out (unit vectors,
// entity handles and pointers, entity operators, lists of float lists, development-only types)
// have no binary form.
class ZKSerializableTypeRegistrar
{
public:
    void
    registerSerializableTypes(ZKUValueMapper<ZKPropertyType, ZKSerializableType::ZKSerializableType>& mapper);
};
