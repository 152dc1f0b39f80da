/*
 * Writes a parameter straight to the target address given at construction, and does nothing when
 * target, data or width is missing.
 */
#include "render/device/SemanticInterpreterGeneric.h"

#include <cstring>

void SemanticInterpreterGeneric::interpretSemantic(RALGraphicsParametersWii&)
{
    if (mpTarget == nullptr || mpData == nullptr || getCopyWidth() == 0)
    {
        return;
    }
    if (mPackedColour)
    {
        unsigned int const word = readWord();
        // Shifting fixes the channel order whatever the byte order: 0x11223344 gives r 0x11 and a
        // 0x44.
        GXColor const colour{static_cast<u8>(word >> 24), static_cast<u8>(word >> 16),
                             static_cast<u8>(word >> 8), static_cast<u8>(word)};
        std::memcpy(mpTarget, &colour, sizeof(colour) < mWidth ? sizeof(colour) : mWidth);
        return;
    }
    std::memcpy(mpTarget, mpData, getCopyWidth());
}
