// Reads the bytes as an input script and, when it reads, plays it through the remote stand-in.
#include "console/InputScript.h"
#include "console/WPAD.h"

#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    InputScript script;
    std::string error;
    if (!script.parse(std::string_view(reinterpret_cast<char const*>(data), size), error))
    {
        return 0;
    }
    script.playUntil(InputScript::kMaxFrame);
    WPADStandInReset();
    return 0;
}
