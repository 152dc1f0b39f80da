// Loads the bytes as a light-rig file through the loader and, when a rig comes of it, uses it as
// the game does: a clone pushed on the light manager over the console device, its lights loaded
// for a draw, a blend towards its last time of day, and the matrix written back as XML.
#include "BytesFile.h"

#include "core/math/ZKDefaultErrorHandler.h"
#include "core/math/ZKUUniqueID.h"
#include "core/message/ZKUMessageManager.h"
#include "core/platform/SALWii.h"
#include "core/xml/ZKUXMLAllocatorSingletonSetter.h"
#include "core/xml/ZKUXMLDocument.h"
#include "core/xml/ZKUXMLPoolAllocator.h"
#include "render/ZKRLightManager.h"
#include "render/ZKRLightRig.h"
#include "render/ZKRLightRigFactory.h"
#include "render/ZKRLightRigLoader.h"
#include "render/ZKRMsg.h"
#include "render/device/RALDeviceWii.h"
#include "support/NullResourceManager.h"

#include <cstdint>

namespace
{
struct LightRigEnvironment
{
    LightRigEnvironment()
    {
        SAL::setInstance(&sal);
        // The rigs listen for the interpolation message under an id of its own.
        ZKRMsg::InteroplateLight = 13007;
    }

    SALWii sal;
    ZKUXMLPoolAllocator<8, 1, 1, 2, 8, 16> xmlAllocator;
    ZKDefaultErrorHandler errors;
    ZKUMessageManager bus;
    RALDeviceWii device{nullptr};
    ZKUUniqueID ids;
    ZKRLightManager manager{device, ids};
    ZKRLightRigFactory factory{bus, manager, kAllocBucketGeneral};
    ZKRLightRigLoader loader{errors};
    NullResourceManager resources;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static auto* const sEnvironment = new LightRigEnvironment;
    LightRigEnvironment& env = *sEnvironment;
    ZKUXMLAllocatorSingletonSetter const setter(&env.xmlAllocator);

    BytesFile file(data, size);
    ZKURefCountedConstPtr<IZKUResource> const resource = env.loader.load(
        ZKUResourceName(u"fuzz.lightrig"), file, env.factory, env.resources, kAllocBucketGeneral);
    auto const* const rig = dynamic_cast<ZKRLightRig const*>(resource.get());
    if (rig == nullptr)
    {
        return 0;
    }
    ZKURefCountedPtr<ZKRLightRig> const clone = env.factory.clone(*rig);
    env.manager.pushLightContext(clone.get());
    env.device.updateLights();
    if (ZKRTimeOfDay const* last = clone->getTimeOfDay(clone->getNumTimesOfDay() - 1))
    {
        clone->interpolate(0.5f, last->name.c_str());
        clone->refresh();
    }
    env.manager.popLightContext();
    ZKUXMLDocument saved;
    clone->saveToXML(&saved);
    return 0;
}
