#pragma once

class IZKControllerFactoryManager;
class IZKEntityAttachmentMgr;
class IZKErrorHandler;
class IZKHavokPhysicsWorld;
class IZKUGUIDGenerator;
class IZKUResourceManager;
class IZKWorldRayCast;
class ZKSurfaceTypeAttributeMapper;
class ZKUTimekeeper;

// Gives the effect controller kinds (footsteps, speed, water, triggers, delays, sponges) their
// factories, beside those of the game's controller factory registrar. Each setting registers its
// own, since the footstep spawners cast rays into its world.
class QXEffectControllerFactoryRegistrar
{
public:
    struct Services
    {
        IZKControllerFactoryManager& manager;
        ZKUTimekeeper const& timekeeper;
        IZKUResourceManager const& resources;
        IZKUGUIDGenerator& guids;
        IZKErrorHandler& errors;
        // All three null without physics: footstep spawners then build nothing.
        IZKWorldRayCast const* rayCast = nullptr;
        IZKHavokPhysicsWorld const* physicsWorld = nullptr;
        ZKSurfaceTypeAttributeMapper const* surfaces = nullptr;
        // Null: footsteps switch no footfall sounds.
        IZKEntityAttachmentMgr const* attachments = nullptr;
    };

    static void registerFactories(Services const& services);
    // Takes back the factories that work with the setting's own ray cast, so none outlives it.
    static void withdrawSettingFactories(IZKControllerFactoryManager& manager);
};
