#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "game/camera/QXBackdropCameraLoader.h"
#include "game/camera/QXBackdropLightrigLoader.h"

class IQXEnvironmentalMgr;
class IZKBackdrop;
class IZKEntityMgr;
class IQXCameraMgr;
class ZKIdentifier;
class ZKUnicodeStringToken;

// Makes backdrops from their description files and takes them apart.
class QXBackdropLoader
{
public:
    // What a backdrop is made with; rigs is null without a renderer.
    struct Services
    {
        IZKUMessageHandler& bus;
        IZKUResourceManager& resources;
        IQXCameraMgr& cameras;
        IQXCameraFactory& cameraFactory;
        IQXEnvironmentalMgr& environment;
        ZKRLightRigFactory* rigs;
        IZKUTimekeeper const& timekeeper;
        IZKUGUIDGenerator& guids;
        RALSetupInfo const& screen;
        IZKErrorHandler& errors;
    };

    explicit QXBackdropLoader(Services const& services);
    virtual ~QXBackdropLoader() = default;
    QXBackdropLoader(QXBackdropLoader const&) = delete;
    QXBackdropLoader& operator=(QXBackdropLoader const&) = delete;

    // Null, with a report, when the file is no property map or the backdrop fails.
    virtual IZKBackdrop* createBackdrop(IZKEntityMgr& entities, ZKIdentifier const& name,
                                        ZKUnicodeStringToken const& file, IZKPropertyMap const* settings);
    // "UnloadingBackdrop", then the environmental effects go and the backdrop is deleted.
    virtual void destroyBackdrop(IZKBackdrop* backdrop);

    // Every part is attempted; a backdrop whose entity, cameras, default cameras or environmental
    // effects fail is deleted whole (null), after "LoadingNewBackdropThroughPropertyMap".
    IZKBackdrop* loadBackdrop(IZKEntityMgr& entities, ZKURefCountedPtr<IZKPropertyMap> const& description,
                              ZKIdentifier const& name, ZKUnicodeStringToken const& file,
                              IZKPropertyMap const* settings);

private:
    bool loadEnvironment(IZKPropertyMap const& description);
    void report(ZKString const& text) const;

    IZKUMessageHandler& mBus;
    IZKUResourceManager& mResources;
    QXBackdropCameraLoader mCameraLoader;
    IQXCameraMgr& mCameras;
    IQXEnvironmentalMgr& mEnvironment;
    QXBackdropLightrigLoader mLightRigLoader;
    IZKErrorHandler& mErrors;
};
