/*
 * Copies one vertex attribute, converted to floats, into a caller's IO object. Everything is
 * checked before the IO is locked, so a refused request leaves it unlocked.
 */
#include "render/ZKRFastVertexComponentFetch.h"

#include "core/math/ZKUVector3.h"
#include "render/IZKRMeshSource.h"
#include "render/IZKRVertexComponentIO.h"

#include <cstring>

bool ZKRFastVertexComponentFetch::getAtIndex(IZKRMeshSource const& source, unsigned int index,
                                             ZKRFastVertexFormat::VE_Types_Enum const& type,
                                             IZKRVertexComponentIO& io)
{
    // A vertex out of range is treated like a missing format, so one null test covers both.
    ZKRFastVertexFormat const* format =
        index < source.getNumVertices() ? source.getFastVertexFormat() : nullptr;
    ZKUVector3 value;
    if (format == nullptr || type >= ZKRFastVertexFormat::VE_NumTypes ||
        io.getBufferSize() < sizeof(float) * 3 || !format->GetElementAsUserType(index, type, value))
    {
        return false;
    }
    ZKRFastVertexFormat::BufferAttributes const& a = format->GetVertexFormat()[type];
    bool const quantised = a.quantization != ZKRFastVertexFormat::QuantizationAttributes::NOT_QUANTIZED;
    // Values are handed over as floats, so a quantised component counts as 4 bytes whatever its
    // stored size: three components in one element make 3 x 4 x 1 = 12.
    unsigned int const size = a.components * (quantised ? 4 : a.componentSize) * a.elements;
    float const values[3] = {value.x, value.y, value.z};
    void* storage = io.lockData(size);
    if (storage == nullptr)
    {
        return false;
    }
    std::memcpy(storage, values, sizeof(values));
    return io.unlockData(size);
}
