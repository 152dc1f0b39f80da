/*
 * Starts the type table with Invalid and has the registrar fill it during construction, before
 * serializers are registered.
 */
#include "property/binary/ZKPropertyTypeToSerializationObjectMapper.h"

#include "property/binary/ZKSerializableTypeRegistrar.h"

ZKPropertyTypeToSerializationObjectMapper::ZKPropertyTypeToSerializationObjectMapper()
    : mSerializableTypes(ZKSerializableType::Invalid)
{
    ZKSerializableTypeRegistrar().registerSerializableTypes(mSerializableTypes);
}
