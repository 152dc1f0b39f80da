#pragma once

// Bits of the flags passed to every platform open. Bits 0x08, 0x10 and 0x40 are carried for the
// callers' sake and examined by no console device.
enum FALOpenFlags : int
{
    kFALOpenRead = 0x01,
    kFALOpenWrite = 0x02,
    // Refused by both console devices.
    kFALOpenUnsupported = 0x04,
    // Treated as kFALOpenWrite.
    kFALOpenWriteAlternate = 0x20,
};

// Whether the flags ask for writing.
constexpr bool isFALWrite(int flags)
{
    return (flags & (kFALOpenWrite | kFALOpenWriteAlternate)) != 0;
}
