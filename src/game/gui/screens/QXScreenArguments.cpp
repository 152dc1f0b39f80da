/*
 * Builds typed argument vectors and sends them to a layout as commands. make adds one empty value
 * per listed type, so an element's index is its position in the list, which callers of element
 * rely on. A failed allocation gives null rather than a partly filled vector, and send skips such
 * a record.
 */
#include "game/gui/screens/QXScreenArguments.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKIdentifier.h"
#include "core/string/ZKString.h"
#include "core/string/ZKStringToken.h"
#include "core/string/ZKUnicodeString.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "ui/IZKGUILayout.h"

namespace
{
constexpr eAllocBucket kAllocBucketArguments = static_cast<eAllocBucket>(64);

template <class T> ZKPropertyValue* emptyValue()
{
    // T{} value-initialises, so numbers start at 0 and a bool at false instead of being
    // indeterminate.
    return ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketArguments, T{});
}

ZKPropertyValue* emptyValueOf(ZKPropertyType type)
{
    switch (type)
    {
    case kPropertyType_UnsignedInt:
        return emptyValue<unsigned int>();
    case kPropertyType_bool:
        return emptyValue<bool>();
    case kPropertyType_float:
        return emptyValue<float>();
    case kPropertyType_string:
        return emptyValue<ZKString>();
    case kPropertyType_stringtoken:
        return emptyValue<ZKStringToken>();
    case kPropertyType_unicodestring:
        return emptyValue<ZKUnicodeString>();
    case kPropertyType_Identifier:
        return emptyValue<ZKIdentifier>();
    // Serves int and every type without a case of its own. Supporting another type needs a new
    // case, since make would otherwise store an int value under that type's label.
    default:
        return emptyValue<int>();
    }
}
} // namespace

ZKURefCountedPtr<IZKPropertyVector> QXScreenArguments::make(std::initializer_list<ZKPropertyType> types)
{
    ZKURefCountedPtr<IZKPropertyVector> arguments(new (kAllocBucketArguments) ZKPropertyVector());
    for (ZKPropertyType const type : types)
    {
        // A null vector takes the same exit as a failed value, which also keeps addProperty from
        // being called through null.
        ZKPropertyValue* const value = arguments ? emptyValueOf(type) : nullptr;
        if (value == nullptr)
        {
            return nullptr;
        }
        arguments->addProperty(type, value);
    }
    return arguments;
}

void QXScreenArguments::send(IZKGUILayout& layout, char const* function,
                             ZKURefCountedPtr<IZKPropertyVector> const& record)
{
    if (record)
    {
        layout.sendCommand(function, &record);
    }
}
