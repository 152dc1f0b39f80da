// Loads the bytes as an XML property-map file, then saves the map again (no key is declared, so the
// saver writes the root alone).
#include "XMLFuzzEnvironment.h"

namespace
{
// Takes every byte and keeps none.
class NullFile : public ZKAInMemoryByteStream
{
public:
    NullFile() : ZKAInMemoryByteStream(nullptr, 0) {}
    unsigned int write(void const*, unsigned int count) override { return count; }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static auto* const sEnvironment = new Environment;
    ZKUXMLAllocatorSingletonSetter const setter(&sEnvironment->xmlAllocator);
    ZKPropertyValue::ScopedPropertyValuePoolManager const pools(true);

    ZKURefCountedPtr<IZKPropertyMap> const map = loadFuzzedXMLMap(*sEnvironment, data, size);
    if (map)
    {
        NullFile out;
        ZKUPropertyMapSaveSerializerXML(sEnvironment->saver).saveMap(map, out);
    }
    return 0;
}
