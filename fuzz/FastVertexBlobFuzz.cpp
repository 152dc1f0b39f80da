// Loads the bytes as a fast vertex blob of a scene file (data aligned to 32) and reads every
// attribute of every vertex through the quantised reads.
#include "core/math/IZKErrorHandler.h"
#include "core/math/ZKUVector2.h"
#include "core/math/ZKUVector3.h"
#include "render/ZKRFastVertexFormat.h"

#include <cstdint>
#include <vector>

namespace
{
class NoErrors : public IZKErrorHandler
{
public:
    void report(char const*) override {}
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    std::vector<unsigned char> blob(data, data + size);
    NoErrors errors;
    ZKRFastVertexFormat format;
    if (!ZKRFastVertexFormat::Load(blob.data(), blob.size(), 32, errors, format))
    {
        return 0;
    }
    for (unsigned int vertex = 0; vertex < format.getVertexCount() && vertex < 4096; ++vertex)
    {
        for (unsigned int type = 0; type < ZKRFastVertexFormat::VE_NumTypes; ++type)
        {
            ZKUVector3 vector;
            ZKUVector2 first, second;
            format.GetElementAsUserType(vertex, static_cast<ZKRFastVertexFormat::VE_Types_Enum>(type),
                                        vector);
            format.GetElementAsUserType(vertex, static_cast<ZKRFastVertexFormat::VE_Types_Enum>(type), first,
                                        second);
        }
    }
    return 0;
}
