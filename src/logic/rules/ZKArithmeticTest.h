#pragma once
#include "core/string/ZKString.h"
#include "core/string/ZKStringToken.h"
#include "resource/eArithmeticTestType.h"

#include <cstring>

// The six arithmetic tests over two values of one type, the left value first. Floats compare
// exactly, and a NaN fails every test but "NotEqual"; strings order byte by byte (no text first);
// tokens order by their intern sequence. An unknown test is false.
class ZKArithmeticTest
{
public:
    template <class T> static bool apply(eArithmeticTestType test, T const& left, T const& right)
    {
        switch (test)
        {
        case kTestLessThan:
            return less(left, right);
        case kTestLessThanOrEqual:
            return less(left, right) || left == right;
        case kTestEqual:
            return left == right;
        case kTestGreaterThanOrEqual:
            return less(right, left) || left == right;
        case kTestGreaterThan:
            return less(right, left);
        case kTestNotEqual:
            return !(left == right);
        default:
            return false;
        }
    }

private:
    template <class T> static bool less(T const& left, T const& right) { return left < right; }
    static bool less(ZKString const& left, ZKString const& right)
    {
        return std::strcmp(left.c_str(), right.c_str()) < 0;
    }
};
