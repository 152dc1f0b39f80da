#pragma once
// A setting manager of its own over the program's services on the sample disc, as the service
// layer will make it: the instance data of a new game, the backdrop loader, the setting factory
// with the program's controller factories, cameras and renderer, and the interim save system.
#include "console/OS.h"
#include "core/math/ZKTimeProvider.h"
#include "core/math/ZKUGUIDGenerator.h"
#include "game/app/QXInterimPhysicsEntityActionFactory.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/QXTimeHandler.h"
#include "game/camera/QXBackdropLoader.h"
#include "game/camera/QXCameraFactory.h"
#include "game/camera/QXCameraMgr.h"
#include "game/entity/QXEntityAttachmentMgr.h"
#include "game/entity/QXEntityMgr.h"
#include "game/entity/QXEnvironmentalMgr.h"
#include "core/message/ZKUMessageFactory.h"
#include "game/setting/NullInstanceDataManager.h"
#include "game/setting/QXImmediateSettingEntityPreparer.h"
#include "game/setting/QXInstanceDataManager.h"
#include "game/setting/QXInterimSaveGameSystem.h"
#include "game/setting/QXSetting.h"
#include "game/setting/QXSettingFactory.h"
#include "game/setting/QXSettingManager.h"
#include "logic/rules/ZKActionFactoryManager.h"
#include "logic/tasks/ZKATaskSystem.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "render/ZKRRenderer.h"
#include "render/scene/ZKGSceneLoader.h"
#include "resource/IZKAResourceSystem.h"
#include "resource/ZKASavableTextureMap.h"
#include "resource/ZKJpegCompressorFactory.h"
#include "support/RecordingErrorHandler.h"
#include "support/RecordingReportWriter.h"

#include <functional>
#include <map>

// What the program's services give a setting manager of its own.
struct SettingSampleDiscManager
{
    explicit SettingSampleDiscManager(QXServiceLayer& services)
        : resources(services.getResourceSystem().getResourceManager()),
          instances(resources, services.getGUIDGeneratorB(), services.getMessageHandler(),
                    services.getPropertyKeyToTypeMap(), jpeg, thumbnails, errors),
          backdrops({services.getMessageHandler(), resources, services.getCameraMgr(), services.getCameraFactory(),
                     services.getEnvironmentalMgr(), services.getLightRigFactory(), services.getGameTime(),
                     services.getGUIDGeneratorB(), services.getRenderer()->getRenderSetupInfo(), errors}),
          factory(settingServices(services)),
          manager(services.getMessageHandler(),
                  {resources, services.getResourceSystem(), instances, factory, preparer, clock, errors, report,
                   services.getLightRigFactory(), &services.getTaskSystem()})
    {
        manager.registerSaveGameSystem(&saves);
    }

    QXSetting::Services settingServices(QXServiceLayer& services)
    {
        QXSetting::Services made{services.getMessageHandler(),
                                 resources,
                                 services.getControllerFactories(),
                                 services.getGameTime(),
                                 clock,
                                 services.getGUIDGeneratorB(),
                                 maps,
                                 services.getPropertyKeyToTypeMap(),
                                 scenes,
                                 services.getTaskSystem(),
                                 services.getActionFactories(),
                                 physicsActions,
                                 *ZKUMessageFactory::getMessageFactory(),
                                 backdrops,
                                 errors};
        made.attachments = &services.getAttachmentMgr();
        made.uniqueIDs = &services.getUniqueIDs();
        made.materialCallbacks = &services.getRenderer()->getGlobalCallbackManager();
        return made;
    }
    // Steps frames, each an update after a turn of the pump, until no change is under way, at most
    // limit; the frames each state was seen in. step wraps each update.
    std::map<int, int> run(int limit, std::function<void(int state, std::function<void()> const&)> const& step = {})
    {
        std::map<int, int> frames;
        for (int frame = 0; frame < limit; ++frame)
        {
            OSStandInPump();
            int const state = manager.getState();
            ++frames[state];
            if (step)
            {
                step(state, [this] { manager.update(); });
            }
            else
            {
                manager.update();
            }
            if (manager.getState() == 0)
            {
                break;
            }
        }
        return frames;
    }
    unsigned int entityCount() const
    {
        auto* const entities = static_cast<QXEntityMgr*>(manager.getSetting()->getEntityManager());
        return entities->getOwnGroup().getNumEntities();
    }

    IZKUResourceManager& resources;
    RecordingErrorHandler errors;
    RecordingReportWriter report;
    NullThumbnailCodec codec;
    ZKJpegCompressorFactory jpeg;
    ZKASavableTextureMap thumbnails{codec, codec};
    QXInstanceDataManager instances;
    QXBackdropLoader backdrops;
    ZKPropertyMapFactory maps;
    ZKGSceneLoader scenes;
    QXInterimPhysicsEntityActionFactory physicsActions;
    ZKTimeProvider clock;
    QXSettingFactory factory;
    QXImmediateSettingEntityPreparer preparer;
    QXInterimSaveGameSystem saves;
    QXSettingManager manager;
};
