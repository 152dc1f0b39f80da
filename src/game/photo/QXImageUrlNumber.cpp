/*
 * Converts a whole URL part to a number or refuses it; parseId narrows the result of parse to 32
 * bits.
 */
#include "game/photo/QXImageUrlNumber.h"

#include "core/string/ZKString.h"

#include <charconv>
#include <cstring>
#include <limits>

bool QXImageUrlNumber::parse(ZKString const& part, std::int64_t& value)
{
    char const* const begin = part.c_str();
    if (begin == nullptr)
    {
        return false;
    }
    char const* const end = begin + std::strlen(begin);
    auto const [stop, error] = std::from_chars(begin, end, value);
    // Comparing stop with end refuses trailing text, as in "12a".
    return error == std::errc() && stop == end && begin != end;
}

bool QXImageUrlNumber::parseId(ZKString const& part, unsigned int& id)
{
    std::int64_t value = 0;
    if (!parse(part, value) || value > std::numeric_limits<unsigned int>::max())
    {
        return false;
    }
    // -5 becomes 0, while 4294967296 was refused above.
    id = value < 0 ? 0u : static_cast<unsigned int>(value);
    return true;
}
