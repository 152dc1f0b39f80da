#pragma once
#include <span>

class IZKControllerFactoryManager;
class IZKEntityMgr;
class IZKEntityTypeCache;
class IZKErrorHandler;
class IZKSettingManager;
class IZKUGUIDGenerator;
class IZKWorldRayCast;
class ZKCursorMotionInfoContainer;
class ZKUTimekeeper;
struct ZKRayPickOutput;

// Gives the world-object controller kinds (smart balls, spawners, treasure, goals, harps and height
// mouse-overs) their factories. Each setting registers its own, since they work with its entities.
class QXWorldObjectControllerFactoryRegistrar
{
public:
    struct Services
    {
        IZKControllerFactoryManager& manager;
        ZKUTimekeeper const& timekeeper;
        IZKUGUIDGenerator& guids;
        IZKErrorHandler& errors;
        // The animals smart balls run from.
        IZKEntityTypeCache& candidates;
        IZKEntityMgr& entities;
        IZKSettingManager const& settings;
        // Null without physics: smart balls are then not made.
        IZKWorldRayCast const* rayCast = nullptr;
        // One pick and one motion per pointer; without motions harps are not made.
        std::span<ZKRayPickOutput const> picks = {};
        ZKCursorMotionInfoContainer const* motions = nullptr;
    };

    static void registerFactories(Services const& services);
    // Takes back the factories that work with the setting's own entities, so none outlives them.
    static void withdrawSettingFactories(IZKControllerFactoryManager& manager);
};
