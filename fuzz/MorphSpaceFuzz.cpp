// Loads the bytes as a morph-space file, in whichever property-map form reads them, and morphs the
// tapir's eight-vertex body section (sections 0 and 1) with all three of its body targets.
#include "XMLFuzzEnvironment.h"

#include "core/file/ZKUTemplatedResourceFactory.h"
#include "property/binary/ZKPropertyMapLoaderBinary.h"
#include "property/keys/ZKURegisterPropertyTypes.h"
#include "property/xml/ZKUPropertyMapLoaderMaster.h"
#include "render/model/PositionMeshSource.h"
#include "render/model/ZKRMorphDesc.h"
#include "render/model/ZKRMorphInstance.h"
#include "render/model/ZKRMorphSpace.h"
#include "render/model/ZKRMorphSpaceLoader.h"
#include "render/model/ZKRMorphableMeshSourceProcessor.h"
#include "render/model/ZKRRegisterPropertyTypes.h"
#include "support/BinaryMapCodec.h"

namespace
{
// The XML loaders and the binary form over the utility and rendering libraries' keys, made once.
struct MorphEnvironment
{
    // The XML side and the binary side each keep their own key map, so both sets of keys are
    // registered in both. With one left out, that form would read without knowing the types of its
    // keys.
    MorphEnvironment()
    {
        for (ZKPropertyKeyToTypeMap* keyTypes : {&xml.keyTypes, &codec.keyTypes})
        {
            ZKURegisterPropertyTypes::registerPropertyTypes(*keyTypes);
            ZKRRegisterPropertyTypes::registerPropertyTypes(*keyTypes);
        }
    }

    // The order of the members matters, since each is built from earlier ones: the codec takes the
    // error handler, the master takes the XML loaders and the codec's tables, and the loader takes
    // the master.
    Environment xml;
    BinaryMapCodec codec{xml.errors};
    ZKUPropertyMapLoaderMaster master{
        xml.loaders, new ZKPropertyMapLoaderBinary(codec.keyTypes, codec.deserializers, xml.errors)};
    ZKRMorphSpaceLoader loader{master, xml.errors};
    ZKUTemplatedResourceFactory<ZKRMorphSpace> factory;
};

// The wide and narrow targets both name BodyBase as their third argument, with weights 0.5 and
// 0.3, while BodyBase itself has weight 1 and an empty token there. The caller passes the new
// description straight to a morph instance.
ZKRMorphDesc* bodyDescription()
{
    auto* const desc = new ZKRMorphDesc;
    desc->setWeightedMorphTarget(ZKStringToken("BodyWide"), 0.5f, ZKStringToken("BodyBase"));
    desc->setWeightedMorphTarget(ZKStringToken("BodyNarrow"), 0.3f, ZKStringToken("BodyBase"));
    desc->setWeightedMorphTarget(ZKStringToken("BodyBase"), 1.0f, ZKStringToken());
    return desc;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static auto* const sEnvironment = new MorphEnvironment;
    ZKUXMLAllocatorSingletonSetter const setter(&sEnvironment->xml.xmlAllocator);
    // Declared before the stream and the resource, so the pools outlast the property values made
    // while loading.
    ZKPropertyValue::ScopedPropertyValuePoolManager const pools(true);

    // The input is const, so the stream is given a writable copy, which lives until the end of the
    // run.
    std::vector<unsigned char> bytes(data, data + size);
    ZKAInMemoryByteStream file(bytes.data(), static_cast<unsigned int>(bytes.size()));
    ZKURefCountedConstPtr<IZKUResource> const resource =
        sEnvironment->loader.load(ZKUResourceName(u"fuzz.pmp"), file, sEnvironment->factory,
                                  sEnvironment->xml.resources, kAllocBucketGeneral);
    auto const* const space = dynamic_cast<IZKRMorphSpace const*>(resource.get());
    // Null covers a failed load as well as a resource of another type, and nothing is morphed
    // then.
    if (space == nullptr)
    {
        return 0;
    }
    // One instance serves both sections, so the second is processed with whatever state the first
    // left in it.
    ZKURefCountedPtr<ZKRMorphInstance> const instance(new ZKRMorphInstance(space, bodyDescription()));
    for (int section : {0, 1})
    {
        // The eight corners form a box with x from -1 to 1, y from 0 to 1 and z from -2 to 2. The
        // first four lie at x = -1 and the last four repeat the same y and z at x = 1, so vertex 5
        // is vertex 1 moved across.
        ZKURefCountedPtr<IZKRMeshSource> const body(new PositionMeshSource(
            "TapirBody", section,
            {{-1, 0, -2}, {-1, 1, -2}, {-1, 1, 2}, {-1, 0, 2}, {1, 0, -2}, {1, 1, -2}, {1, 1, 2}, {1, 0, 2}},
            section == 1));
        ZKRMorphableMeshSourceProcessor(instance, section == 1).process(body)->getFastVertexFormat();
    }
    return 0;
}
