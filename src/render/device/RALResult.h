#pragma once

// Result codes of the render layer and the renderer: the high half is the facility (2), the low
// half the code; bit 15 of the code marks a failure.
enum : unsigned int
{
    kRALResultOK = 0x20000,
    kRALResultResetFailed = 0x28000,
    kRALResultNoDevice = 0x28002,
    kRALResultDeviceLost = 0x28003,
    kRALResultNeedsReset = 0x28005,
};

constexpr bool RALFailed(unsigned int result)
{
    return (result & 0x8000u) != 0;
}
