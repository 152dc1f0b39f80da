#pragma once

class CameraCreationDescription;
class IQXCameraFactory;
class IZKEntityMgr;
class IZKErrorHandler;
class IZKGSceneCameras;
class IZKPropertyMap;
class IZKUGUIDGenerator;
class IZKUMessageHandler;
class IZKUTimekeeper;
class QXBackdrop;
class ZKCameraBase;
class ZKPropertyKey;
class ZKString;
struct RALSetupInfo;

// Fills a backdrop's camera set from its description: every camera of "Cameras" with its
// controller, then the default and debug camera names of "DefaultCamera". The zoo overview's entries
// are passed over: no camera class exists for it.
// The setting's entity manager is handed in with each load: magic-moment cameras find their
// animal's letterbox bars through it.
class QXBackdropCameraLoader
{
public:
    static constexpr float kMinEmbeddedNearClip = 0.25f;
    static constexpr float kMaxEmbeddedFarClip = 1000.0f;

    QXBackdropCameraLoader(IZKUMessageHandler& bus, IQXCameraFactory& factory, IZKUTimekeeper const& timekeeper,
                           IZKUGUIDGenerator& guids, RALSetupInfo const& screen, IZKErrorHandler& errors);

    // False without "Cameras" or when one of them fails; every camera is attempted.
    bool loadCamerasFromPropertyMap(QXBackdrop& backdrop, IZKEntityMgr& entities, IZKPropertyMap const& description,
                                    IZKPropertyMap const* settings);
    // False without "DefaultCamera"; without its "Default" the camera "Default" is the default.
    bool loadDefaultCamerasFromPropertyMap(QXBackdrop& backdrop, IZKPropertyMap const& description);
    bool createCameraFromPropertyMap(QXBackdrop& backdrop, IZKEntityMgr& entities, IZKPropertyMap const& camera,
                                     IZKPropertyMap const* settings);
    // A plain camera not taken from a scene, or null; name receives its game camera id.
    ZKCameraBase* createNonEmbeddedCamera(IZKPropertyMap const& camera, ZKString& name);
    // A new creation description of a plain camera; false (description null) without "Type".
    bool processCameraAssetFromPropertyMap(CameraCreationDescription*& description, IZKPropertyMap const& camera);
    // A new creation description from the scene camera of a backdrop member; false, with a report,
    // when a key, the member, its scene or the scene camera is missing.
    bool processEmbeddedCameraAssetFromPropertyMap(CameraCreationDescription*& description, QXBackdrop& backdrop,
                                                   IZKGSceneCameras const*& scene, IZKPropertyMap const& camera);

private:
    static bool readCameraID(IZKPropertyMap const& defaults, ZKPropertyKey const& key, ZKString& out);
    bool createGameCamera(QXBackdrop& backdrop, IZKEntityMgr& entities, IZKPropertyMap const& camera, int type);
    bool createEmbeddedCamera(QXBackdrop& backdrop, IZKPropertyMap const& camera);
    static CameraCreationDescription* newDescription(ZKString const& typeName);
    float fitToScreen(float aspect) const;
    void report(ZKString const& text) const;

    IZKUMessageHandler& mBus;
    IQXCameraFactory& mFactory;
    IZKUTimekeeper const& mTimekeeper;
    IZKUGUIDGenerator& mGUIDs;
    RALSetupInfo const& mScreen;
    IZKErrorHandler& mErrors;
};
