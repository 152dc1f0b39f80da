/*
 * Converts between a boolean parameter value and the index of a value set, with the width of the
 * value deciding how it is read or written. Both directions accept four bytes or one.
 */
#include "render/material/ZKRBoolSetParamTranslator.h"

#include "core/memory/ZKMemoryOperators.h"
#include "render/material/ZKRMaterialParamConstValue.h"
#include "render/material/ZKRMaterialParamValue.h"

#include <cstdint>
#include <cstring>

IZKRParamTranslator* ZKRBoolSetParamTranslator::clone() const
{
    return new (kCloneBucket) ZKRBoolSetParamTranslator(*this);
}

bool ZKRBoolSetParamTranslator::getParamSetIndex(ZKRMaterialParamConstValue const& value,
                                                 unsigned int& index) const
{
    // Set first, so that missing data or another size falls through to set 0 and still counts as
    // success.
    index = 0;
    if (value.data == nullptr)
    {
        return true;
    }
    if (value.size == 4)
    {
        std::uint32_t word;
        // A byte copy works whatever the alignment of value.data.
        std::memcpy(&word, value.data, sizeof(word));
        index = word != 0 ? 1 : 0;
    }
    else if (value.size == 1)
    {
        // The byte is taken as it is, unlike the word above: a byte of 3 selects set 3, a word of
        // 3 selects set 1.
        index = *static_cast<unsigned char const*>(value.data);
    }
    return true;
}

void ZKRBoolSetParamTranslator::getValueForSetIndex(unsigned int index, ZKRMaterialParamValue& value) const
{
    if (value.data == nullptr)
    {
        return;
    }
    if (value.size == 4)
    {
        std::uint32_t const word = index != 0 ? 1 : 0;
        std::memcpy(value.data, &word, sizeof(word));
    }
    else if (value.size == 1)
    {
        *static_cast<unsigned char*>(value.data) = index != 0 ? 1 : 0;
    }
}
