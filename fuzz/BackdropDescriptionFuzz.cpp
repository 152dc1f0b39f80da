// Loads the bytes as a backdrop description (an XML property map) and makes a backdrop of it as
// the setting does: its light rig (embedded "Lights" or the exhibit's rig file, which does not
// exist here), its entity, its cameras and default cameras and its environmental effects; a
// backdrop that loads is taken apart again. Entities are plain ones made from their descriptions.
#include "XMLFuzzEnvironment.h"

#include "core/math/ZKUUniqueID.h"
#include "entity/TestEntityMgr.h"
#include "entity/ZKEntity.h"
#include "game/app/QXMessageRegistrationManager.h"
#include "game/camera/CameraTestSupport.h"
#include "game/camera/QXBackdrop.h"
#include "game/camera/QXBackdropLoader.h"
#include "game/camera/QXCameraFactory.h"
#include "game/camera/QXCameraMgr.h"
#include "game/entity/QXEnvironmentalMgr.h"
#include "property/keys/ZKUPropKeys.h"
#include "render/ZKRLightManager.h"
#include "render/ZKRLightRigFactory.h"
#include "render/device/RALDeviceWii.h"
#include "render/device/RALSetupInfo.h"

#include <cstdint>

namespace
{
// Makes a plain entity of every description into the group.
class BackdropFuzzEntities : public TestEntityMgr
{
public:
    using TestEntityMgr::TestEntityMgr;
    ZKEntityHandle createEntityAddToGroup(ZKURefCountedPtr<IZKPropertyMap> description, ZKIdentifier const&,
                                          IZKEntityGroup& group, unsigned int const&) override
    {
        ZKURefCountedPtr<IZKEntity> const entity(new ZKEntity(description));
        adopt(entity);
        group.addEntityToGroup(entity.get());
        addEntityToWorld(*entity);
        return ZKEntityHandle(entity.get(), this);
    }
};

struct BackdropFuzzEnvironment
{
    BackdropFuzzEnvironment()
    {
        // The backdrop's messages and the cameras' reach their listeners under the game's own ids.
        QXMessageRegistrationManager().registerAllMessageTypes(*ZKUMessageTypeManager::getMessageTypeManager(),
                                                               *ZKUMessageFactory::getMessageFactory());
        IZKUMessageHandler::setMessageManager(&xml.bus);
        screen.width = 640;
        screen.height = 480;
    }

    Environment xml;
    BackdropFuzzEntities entities{xml.bus};
    RALDeviceWii device{nullptr};
    ZKUUniqueID ids;
    ZKRLightManager lights{device, ids};
    ZKRLightRigFactory rigs{xml.bus, lights, kAllocBucketGeneral};
    SetDeltaTimekeeper time;
    QXCameraMgr cameras{time};
    QXCameraFactory cameraFactory{xml.bus, 1.333f};
    QXEnvironmentalMgr environment;
    RALSetupInfo screen;
    QXBackdropLoader loader{{xml.bus, xml.resources, cameras, cameraFactory, environment, &rigs, time, xml.guids,
                             screen, xml.errors}};
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static auto* const sEnvironment = new BackdropFuzzEnvironment;
    BackdropFuzzEnvironment& env = *sEnvironment;
    ZKUXMLAllocatorSingletonSetter const setter(&env.xml.xmlAllocator);
    ZKURefCountedPtr<IZKPropertyMap> const description = loadFuzzedXMLMap(env.xml, data, size);
    if (!description)
    {
        return 0;
    }
    ZKIdentifier const name(ZKStringToken("Fuzz"));
    if (IZKBackdrop* const backdrop =
            env.loader.loadBackdrop(env.entities, description, name, ZKUnicodeStringToken(u"fuzz.xml"), nullptr))
    {
        env.loader.destroyBackdrop(backdrop);
    }
    env.entities.update();
    return 0;
}
