/*
 * Orders photos by comparing the raw UTF-16 units of their labels, without locale rules: "Zoo"
 * comes before "ant" because Z is 0x5A and a is 0x61. Equal labels give false both ways, as a
 * sort's strict ordering requires.
 */
#include "resource/ZKAlphabeticPhotoComparer.h"

#include "core/string/ZKUnicodeString.h"
#include "resource/IZKPhotoInfo.h"

#include <algorithm>

bool ZKAlphabeticPhotoComparer::compare(IZKPhoto const& a, IZKPhoto const& b) const
{
    ZKUnicodeString const& first = a.getPhotoInfo().getLabel();
    ZKUnicodeString const& second = b.getPhotoInfo().getLabel();
    char16_t const* const firstUnits = first.c_str();
    char16_t const* const secondUnits = second.c_str();
    return std::lexicographical_compare(firstUnits, firstUnits + first.length(), secondUnits,
                                        secondUnits + second.length());
}
