// Reads the bytes as an effect file into the console's effect and commits what it read.
#include "core/file/ZKUMemSeeker.h"
#include "core/platform/SALWii.h"
#include "render/device/RALDeviceWii.h"
#include "render/device/RALEffectWii.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static SALWii sal;
    SAL::setInstance(&sal);
    static RALDeviceWii device(nullptr);
    RALEffectWii effect(device);
    ZKUMemSeeker file(data, size);
    effect.init(file);
    effect.commitChanges();
    return 0;
}
