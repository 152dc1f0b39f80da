// Loads the bytes as an XML property-map file, then saves the map again (no key is declared, so the
// saver writes the root alone). The game's object dispenser, whose configuration is disc data, is
// loaded and saved too.
#include "XMLFuzzEnvironment.h"

#include "core/math/ZKTimeProvider.h"
#include "core/math/ZKUTimekeeper.h"
#include "game/app/registry/QXPropertyLoaderXMLObjectDispenser.h"
#include "game/app/registry/QXPropertySaverXMLObjectDispenser.h"
#include "property/keys/ZKPropertyType.h"
#include "property/xml/ZKPropertyMapLoaderXML.h"

namespace
{
// Takes every byte and keeps none.
class NullFile : public ZKAInMemoryByteStream
{
public:
    NullFile() : ZKAInMemoryByteStream(nullptr, 0) {}
    unsigned int write(void const*, unsigned int count) override { return count; }
};

// The environment with the dispenser's loader and saver; its dispensers never spawn.
struct DispenserEnvironment : Environment
{
    DispenserEnvironment()
    {
        auto* const maps = dynamic_cast<ZKPropertyMapLoaderXML*>(loaders.findLoader(kPropertyType_propertymap));
        loaders.registerLoader(kPropertyType_ObjectDispenser,
                               new QXPropertyLoaderXMLObjectDispenser(*maps, bus, random, settings, time, errors));
        saver.addPropertySaver(kPropertyType_ObjectDispenser, new QXPropertySaverXMLObjectDispenser(saver));
    }

    ZKTimeProvider clock;
    ZKUTimekeeper time{clock, 0};
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static auto* const sEnvironment = new DispenserEnvironment;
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
