// Loads the bytes as a binary property map over the game's keys and a one-letter key of every
// binary form, and writes what loaded back out.
#include "BinaryMapFuzzReader.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static BinaryMapFuzzReader* const sReader = new BinaryMapFuzzReader;
    sReader->errors.reports.clear();
    sReader->read(data, size);
    return 0;
}
