#pragma once
#include "game/tools/QXDirtControllerFactory.h"

class IJVRAIControllerFactoryFactory;
class IZKActionFactoryManager;
class IZKControllerFactoryManager;
class IZKEntityTypeCache;
class IZKErrorHandler;
class IZKPhysicsEntityActionFactory;
class IZKUGUIDGenerator;
class IZKUResourceManager;
class ISALReportWriter;
class ZKASymptomManagerMap;
class ZKATaskSystem;
class ZKEnabler;
class ZKUTimekeeper;

// Gives the controller kinds the game answers their factories, with the services those factories
// work with; all its work is in its constructor. Each setting builds one, so its factories replace
// the previous setting's.
class QXControllerFactoryRegistrar
{
public:
    // The proximity controllers search candidates; new bounce controllers start at once while the
    // enabler is on. Controllers that decline a description report why to errors. Without ai the
    // AI controller kinds build nothing; without symptoms neither do touch reactions, whose lines go
    // to reports (may be null); without dirt animals get no dirt controller.
    QXControllerFactoryRegistrar(IZKControllerFactoryManager& manager, ZKUTimekeeper const& timekeeper,
                                 IZKUResourceManager const& resources, IZKUGUIDGenerator& guidGenerator,
                                 ZKATaskSystem& taskSystem, IZKEntityTypeCache& candidates,
                                 IZKPhysicsEntityActionFactory& physicsActions,
                                 IZKActionFactoryManager& actions, ZKEnabler const& enabler,
                                 IZKErrorHandler& errors, IJVRAIControllerFactoryFactory* ai = nullptr,
                                 ZKASymptomManagerMap* symptoms = nullptr, ISALReportWriter* reports = nullptr,
                                 QXDirtControllerFactory::Services const* dirt = nullptr);

    // Takes back the factories that work with the setting's own animal cache, enabler and build slot
    // registry (whose "BuildEntityWithTag" factory the setting registers itself, beside the
    // "BuildItemMessageResponse" one), so none outlives them: their kinds build nothing until the
    // next setting registers its own.
    static void withdrawSettingFactories(IZKControllerFactoryManager& manager);

    // The kinds whose factories come with services the program does not have yet, by name, in the
    // order they are registered; they build nothing.
    static char const* getWaitingNames()
    {
        return "MagicMomentController, "
               "AnimalCleaning, "
               "WeatherMachine, WeatherEffects";
    }

private:
    void Register() const;

    IZKControllerFactoryManager& mManager;
    ZKUTimekeeper const& mTimekeeper;
    IZKUResourceManager const& mResources;
    IZKUGUIDGenerator& mGUIDGenerator;
    ZKATaskSystem& mTaskSystem;
    IZKEntityTypeCache& mCandidates;
    IZKPhysicsEntityActionFactory& mPhysicsActions;
    IZKActionFactoryManager& mActions;
    ZKEnabler const& mEnabler;
    IZKErrorHandler& mErrors;
    IJVRAIControllerFactoryFactory* mpAI;
    ZKASymptomManagerMap* mpSymptoms;
    ISALReportWriter* mpReports;
    QXDirtControllerFactory::Services const* mpDirt;
};
