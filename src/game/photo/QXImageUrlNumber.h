#pragma once
#include <cstdint>

class ZKString;

// A number in an image URL part, which comes from a movie: decimal digits after an optional minus
// sign and nothing else.
class QXImageUrlNumber
{
public:
    // False for anything else, or a value beyond 64 bits.
    static bool parse(ZKString const& part, std::int64_t& value);
    // An id of 32 bits: a negative number counts as 0; false when not a number or too large.
    static bool parseId(ZKString const& part, unsigned int& id);
};
