/*
 * Builds a backdrop out of its description map and tears it down again. createBackdrop() loads the
 * map and passes it to loadBackdrop(), which makes the backdrop with its light rig, announces it
 * on the bus, and then adds the entity, the cameras, the default cameras and the environmental
 * effects. Each of these steps yields a flag, and the backdrop is handed to the caller when none
 * has failed. The caller then owns it and gives it back through destroyBackdrop().
 */
#include "game/camera/QXBackdropLoader.h"

#include "core/file/ZKUResourceName.h"
#include "core/math/IZKErrorHandler.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUIdentifierMessage.h"
#include "core/string/ZKString.h"
#include "entity/IZKEntity.h"
#include "entity/IZKEntityMgr.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/camera/QXBackdrop.h"
#include "game/camera/QXBackdropPropertyMapMessage.h"
#include "game/entity/IQXEnvironmentalMgr.h"
#include "property/value/IZKPropertyMap.h"
#include "resource/IZKUResourceManager.h"

#include <memory>
#include <string>

QXBackdropLoader::QXBackdropLoader(Services const& services)
    : mBus(services.bus), mResources(services.resources),
      mCameraLoader(services.bus, services.cameraFactory, services.timekeeper, services.guids, services.screen,
                    services.errors),
      mCameras(services.cameras), mEnvironment(services.environment),
      mLightRigLoader(services.rigs, services.resources, services.errors), mErrors(services.errors)
{
}

IZKBackdrop* QXBackdropLoader::createBackdrop(IZKEntityMgr& entities, ZKIdentifier const& name,
                                              ZKUnicodeStringToken const& file, IZKPropertyMap const* settings)
{
    // An empty file name is not passed to the resource manager; it counts as a description that
    // does not load.
    ZKURefCountedPtr<IZKPropertyMap> const description =
        file.getStr().empty() ? nullptr
                              : mResources.loadTyped<IZKPropertyMap>(ZKUResourceName(file), true,
                                                                     IZKPropertyMap::getStaticResourceType());
    if (!description)
    {
        // The name is held in 16-bit units but the report takes 8-bit text, so units from 0x80 up
        // are printed as a question mark. A character stored as two units gives two of them.
        std::string file8;
        for (char16_t const* unit = file.getStr().c_str(); *unit != 0; ++unit)
        {
            file8 += static_cast<char>(*unit < 0x80 ? *unit : u'?');
        }
        ZKString text;
        text.printf("Backdrop \"%s\": its description \"%s\" does not load; there is no backdrop.",
                    name.getToken().getStr().c_str(), file8.c_str());
        report(text);
        return nullptr;
    }
    return loadBackdrop(entities, description, name, file, settings);
}

IZKBackdrop* QXBackdropLoader::loadBackdrop(IZKEntityMgr& entities,
                                            ZKURefCountedPtr<IZKPropertyMap> const& description,
                                            ZKIdentifier const& name, ZKUnicodeStringToken const& file,
                                            IZKPropertyMap const* settings)
{
    constexpr eAllocBucket kAllocBucketBackdrop = static_cast<eAllocBucket>(13);
    // The unique_ptr owns the backdrop until every part has succeeded; only then does release()
    // pass it on.
    auto backdrop = std::unique_ptr<QXBackdrop>(new (kAllocBucketBackdrop) QXBackdrop(
        mBus, name, file, mCameras, mLightRigLoader.loadLightRig(*description)));
    // Listeners hear of the description before its entity, cameras and environment are read,
    // though the light rig has already been taken from it.
    mBus.dispatchMessage(QXBackdropPropertyMapMessage(description, name));
    // A description without an entity is valid, so the flag starts true and falls only when a
    // described entity cannot be made.
    bool entityMade = true;
    if (ZKURefCountedPtr<IZKPropertyMap> const entity = description->getPropertyMap(kBackdropEntityToken, nullptr))
    {
        entityMade = !entities.createEntityAddToGroup(entity, name, *backdrop, 0).isNull();
    }
    bool const camerasMade = mCameraLoader.loadCamerasFromPropertyMap(*backdrop, entities, *description, settings);
    bool const defaultsMade = mCameraLoader.loadDefaultCamerasFromPropertyMap(*backdrop, *description);
    bool const environmentMade = loadEnvironment(*description);
    if (entityMade && camerasMade && defaultsMade && environmentMade)
    {
        return backdrop.release();
    }
    // The failed parts follow one another in the text: with the cameras and the environment
    // failing it reads "fails to load: a camera fails bad environmental effects."
    ZKString text;
    text.printf("Backdrop \"%s\" fails to load:%s%s%s%s.", name.getToken().getStr().c_str(),
                entityMade ? "" : " its entity is not made", camerasMade ? "" : " a camera fails",
                defaultsMade ? "" : " no default cameras", environmentMade ? "" : " bad environmental effects");
    report(text);
    // No part of a failed backdrop stays: its entity leaves with it.
    for (IZKEntity* entity = backdrop->getFirstEntity(); entity != nullptr; entity = backdrop->getNextEntity())
    {
        entities.destroyEntity(entity);
    }
    // The backdrop itself is deleted here, as the unique_ptr leaves scope, after the loop above
    // has finished asking it for entities.
    return nullptr;
}

// The environment section may be absent, which counts as success. Once present it must hold an air
// resistance, or the whole backdrop fails.
bool QXBackdropLoader::loadEnvironment(IZKPropertyMap const& description)
{
    ZKURefCountedConstPtr<IZKPropertyMap> const environment =
        description.getPropertyMapConst(kEnvironmentalMgrToken, nullptr);
    if (!environment)
    {
        return true;
    }
    float const* const airResistance = environment->getPropertyPointerConst<float>(kAirResistanceToken);
    if (airResistance == nullptr)
    {
        report(ZKString("Backdrop: \"EnvironmentalMgr\" has no \"AirResistance\"."));
        return false;
    }
    mEnvironment.registerEnvironmentalEffect(QXEnvEffect::kAirResistance, *airResistance);
    return true;
}

// Listeners are told while the backdrop still exists, because the message takes its name from it.
// The environmental effects are cleared as a whole, not by backdrop. Null is accepted and does
// nothing.
void QXBackdropLoader::destroyBackdrop(IZKBackdrop* backdrop)
{
    if (backdrop == nullptr)
    {
        return;
    }
    mBus.dispatchMessage(ZKUIdentifierMessage(QXMessageTypes::UnloadingBackdrop, backdrop->getName()));
    mEnvironment.unregisterAllEnvironmentalEffects();
    delete backdrop;
}

void QXBackdropLoader::report(ZKString const& text) const
{
    mErrors.report(text.c_str());
}
