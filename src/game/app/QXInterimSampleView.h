#pragma once
#include "core/math/ZKTimeProvider.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"
#include "core/message/IZKUpdateable.h"
#include "core/message/ZKUListener.h"
#include "core/string/ZKIdentifier.h"
#include "game/setting/IQXSettingManager.h"
#include "property/keys/ZKPropertyKeyToTypeMap.h"
#include "render/scene/ZKGSceneLoader.h"

#include <memory>
#include <vector>

class IQXCameraFactory;
class IQXCameraMgr;
class IZKController;
class IZKControllerFactoryManager;
class IZKEntityAttachmentMgr;
class IZKErrorHandler;
class IZKPropertyMap;
class IZKPropertyVector;
class IZKUResourceManager;
class ZKEntity;
class ZKGScene;
class ZKCameraBase;
class ZKPropertyMapFactory;
class ZKRLightRig;
class ZKRLightRigFactory;
class ZKString;
class ZKUGUIDGenerator;
class QXControllerManager;
class QXEntityFactory;
class QXEntityMgr;

// Interim: stands at the setting manager's place, and at the backdrop camera set's, until the
// settings and saves work and the backdrops work build theirs; it goes, with its description file,
// when they stand. It shows the one exhibit the disc describes in "Config/Exhibit/SampleExhibit.pmp":
// its entities, made from their descriptions by the game's entity factory and put into the world by
// the entity manager under the exhibit's identifier, the exhibit scene's camera, made by the camera
// factory from the exhibit's camera description and current in the camera manager while the view
// stands, and the default light rig at its first time of day. Until the settings work it holds, in
// this one spot, what a setting will own: the entity factory, the entity manager and the controller
// manager; its update (the frame's "entmgr" step) runs the controller manager, then the entity
// manager, as a setting will. No setting is ever current, and a request to unload the setting and
// save before the program ends has nothing to save: the save is done at once.
class QXInterimSampleView : public IQXSettingManager, public IZKUpdateable, public ZKUListener
{
public:
    using Entities =
        std::vector<ZKURefCountedPtr<ZKEntity>, ZKAllocator<ZKURefCountedPtr<ZKEntity>, kAllocBucketGeneral>>;

    // The exhibit description's resource name.
    static constexpr char16_t kDescriptionName[] = u"Config/Exhibit/SampleExhibit.pmp";

    QXInterimSampleView(IZKUMessageHandler& bus, IZKErrorHandler& errors);
    // Takes the entities out of the view and the camera out of the camera manager before they go.
    ~QXInterimSampleView() override;
    QXInterimSampleView(QXInterimSampleView const&) = delete;
    QXInterimSampleView& operator=(QXInterimSampleView const&) = delete;

    // What the exhibit's entities are made with.
    struct EntityServices
    {
        IZKUResourceManager& resources;
        ZKPropertyMapFactory& maps;
        ZKPropertyKeyToTypeMap const& keyTypes;
        ZKUGUIDGenerator& guids;
        IZKControllerFactoryManager& controllerFactories;
        IZKEntityAttachmentMgr* attachments;
    };
    // The services an entity's creation skips while the program lacks them.
    static constexpr char kWaitingEntityServices[] =
        "physics components, behaviour components, navigation, variable tables, animal records, "
        "attachment sets, instance data, mesh-modifier helpers";

    // Reads the description and puts its exhibit in view. A description that cannot be read leaves
    // the exhibit empty, without a camera, with one report; an entity the factory cannot make or
    // whose helper is missing is left out with a report; without the scene's camera described by
    // the first of "Cameras" the camera manager keeps its fallback camera, with a report. rigs is
    // null without a renderer: there is no light rig then. Once only. A description that is read
    // counts as a loaded setting (see endLoad).
    void loadExhibit(EntityServices const& services, ZKRLightRigFactory const* rigs, IQXCameraMgr& cameras,
                     IQXCameraFactory& factory);
    // Updates the controllers, then completes the entity deletions queued during the frame.
    void update() override;

    IZKSetting* getSetting() const override { return nullptr; }
    bool hasSetting() const override { return false; }
    // Null without a renderer.
    ZKRLightRig* getLightRig() const override { return mLightRig.get(); }
    // The exhibit's identifier, the view group of its entities; invalid before one is loaded.
    ZKIdentifier getBackdropName() const override { return mExhibitID; }
    // Null when the exhibit has no camera.
    ZKCameraBase const* getCamera() const { return mpCamera; }
    void processMessage(ZKUMessage const& message) override;

    // The exhibit's top-level entities, in the order described.
    Entities const& getEntities() const { return mEntities; }
    // Null before an exhibit is loaded.
    QXEntityMgr* getEntityMgr() const { return mEntityMgr.get(); }
    QXControllerManager* getControllerManager() const { return mControllers.get(); }
    // What is in view: the exhibit, every entity in the world by name with its GUID and its
    // parent's, the controllers by entity and kind, the camera and the meshes of their models.
    ZKString describe() const;

private:
    using Scenes =
        std::vector<ZKURefCountedPtr<ZKGScene>, ZKAllocator<ZKURefCountedPtr<ZKGScene>, kAllocBucketGeneral>>;

    void loadLightRig(IZKUResourceManager const& resources, ZKRLightRigFactory const& rigs);
    // The exhibit's camera from its description, or null with a report.
    ZKCameraBase* makeCamera(ZKGScene const& scene, IZKPropertyMap const& description,
                             IQXCameraFactory& factory) const;
    void createEntityServices(EntityServices const& services);
    // Null, with a report, when it cannot be made.
    ZKURefCountedPtr<ZKEntity> makeEntity(IZKPropertyMap const& creation, ZKGScene const* exhibitScene,
                                          EntityServices const& services);
    void placeEntities(IZKPropertyVector const& entities, ZKGScene const* exhibitScene,
                       EntityServices const& services);
    void countMeshes(IZKUResourceManager const& resources);
    ZKString describeControllers() const;
    // The controller's kind, an updater's with its sub-controllers' in brackets.
    static ZKString describeKind(IZKController const& controller);
    // What a setting manager does once a setting has fully loaded: the loading heap is reported and
    // reset and the memory manager's start-up phase ends, so small blocks come from the unit heaps.
    void endLoad();
    // Places the instance map by its helper: false when the exhibit scene has no such helper.
    bool placeAtHelper(IZKPropertyMap& instance, ZKGScene const* exhibitScene) const;
    void report(ZKString const& text) const;

    IZKErrorHandler& mErrors;
    ZKIdentifier mExhibitID = ZKIdentifier::sInvalidIdentifier;
    ZKURefCountedPtr<ZKRLightRig> mLightRig;
    // Owned; current in mpCameras.
    ZKCameraBase* mpCamera = nullptr;
    IQXCameraMgr* mpCameras = nullptr;
    // The scenes the camera and the entities' animation controllers read.
    Scenes mScenes;
    ZKTimeProvider mClock;
    ZKGSceneLoader mSceneLoader;
    std::unique_ptr<QXControllerManager> mControllers;
    std::unique_ptr<QXEntityFactory> mFactory;
    std::unique_ptr<QXEntityMgr> mEntityMgr;
    Entities mEntities;
    unsigned int mMeshCount = 0;
};
