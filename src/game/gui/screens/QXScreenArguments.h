#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "property/keys/ZKPropertyType.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyValue.h"

#include <initializer_list>

class IZKGUILayout;

// The argument vectors screens keep for their movie commands: made once with the element types a
// movie function expects (each at its empty value) and overwritten element by element before each
// send.
class QXScreenArguments
{
public:
    // Types: int, UnsignedInt, bool, float, string, stringtoken, unicodestring, Identifier. Null when there is no memory.
    static ZKURefCountedPtr<IZKPropertyVector> make(std::initializer_list<ZKPropertyType> types);
    template <class T> static T& element(IZKPropertyVector& record, unsigned long index)
    {
        return record.at(index)->get<T>();
    }
    // Nothing when the record could not be made.
    static void send(IZKGUILayout& layout, char const* function,
                     ZKURefCountedPtr<IZKPropertyVector> const& record);
};
