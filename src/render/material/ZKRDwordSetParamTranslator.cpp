/*
 * Passes a 32-bit word straight through as a value set index, and an index back as a word,
 * refusing values and buffers too short to hold one.
 */
#include "render/material/ZKRDwordSetParamTranslator.h"

#include "core/memory/ZKMemoryOperators.h"
#include "render/material/ZKRMaterialParamConstValue.h"
#include "render/material/ZKRMaterialParamValue.h"

#include <cstdint>
#include <cstring>

IZKRParamTranslator* ZKRDwordSetParamTranslator::clone() const
{
    return new (kCloneBucket) ZKRDwordSetParamTranslator(*this);
}

bool ZKRDwordSetParamTranslator::getParamSetIndex(ZKRMaterialParamConstValue const& value,
                                                  unsigned int& index) const
{
    if (value.data == nullptr || value.size < sizeof(std::uint32_t))
    {
        // The caller's index is left as it was.
        return false;
    }
    std::uint32_t word;
    std::memcpy(&word, value.data, sizeof(word));
    // True says that a word was read, not that a set with this index exists.
    index = word;
    return true;
}

void ZKRDwordSetParamTranslator::getValueForSetIndex(unsigned int index, ZKRMaterialParamValue& value) const
{
    if (value.data == nullptr || value.size < sizeof(std::uint32_t))
    {
        value.size = 0;
        return;
    }
    std::uint32_t const word = index;
    std::memcpy(value.data, &word, sizeof(word));
}
