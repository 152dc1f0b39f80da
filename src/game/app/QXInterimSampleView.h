#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"
#include "core/message/ZKUListener.h"
#include "core/string/ZKIdentifier.h"
#include "game/setting/IQXSettingManager.h"

#include <vector>

class IQXCameraFactory;
class IQXCameraMgr;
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

// Interim: stands at the setting manager's place, and at the backdrop camera set's, until the
// settings and saves work, the backdrops work and the game entities work build theirs; it goes, with
// its description file, when they stand. It shows the one exhibit the disc describes in
// "Config/Exhibit/SampleExhibit.pmp": its entities in the view under the exhibit's identifier and
// announced as in the world ("EntityAddedToWorld", "EntityRemovedFromWorld" when it goes), the
// exhibit scene's camera, made by the camera factory from the exhibit's camera description and
// current in the camera manager while the view stands, the default light rig at its first time of day. No setting is ever
// current, so an entity handle read from data finds no entity, and a request to unload the setting
// and save before the program ends has nothing to save: the save is done at once.
class QXInterimSampleView : public IQXSettingManager, public ZKUListener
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

    // Reads the description and puts its exhibit in view. A description that cannot be read leaves
    // the exhibit empty, without a camera, with one report; an entity whose model does not load or
    // whose helper is missing is left out with a report; without the scene's camera described by
    // the first of "Cameras" the camera manager keeps its fallback camera, with a report. rigs is null without a renderer: there is no light rig then. Once only. A description
    // that is read counts as a loaded setting (see endLoad).
    void loadExhibit(IZKUResourceManager const& resources, ZKPropertyMapFactory const& maps,
                     ZKRLightRigFactory const* rigs, ZKUGUIDGenerator& guids, IQXCameraMgr& cameras,
                     IQXCameraFactory& factory);

    IZKSetting* getSetting() const override { return nullptr; }
    bool hasSetting() const override { return false; }
    // Null without a renderer.
    ZKRLightRig* getLightRig() const override { return mLightRig.get(); }
    // The exhibit's identifier, the view group of its entities; invalid before one is loaded.
    ZKIdentifier getBackdropName() const override { return mExhibitID; }
    // Null when the exhibit has no camera.
    ZKCameraBase const* getCamera() const { return mpCamera; }
    void processMessage(ZKUMessage const& message) override;

    // The exhibit's entities, in the order described.
    Entities const& getEntities() const { return mEntities; }
    // What is in view: the exhibit, its entities by name, its camera and the meshes of their models.
    ZKString describe() const;

private:
    using Scenes =
        std::vector<ZKURefCountedPtr<ZKGScene>, ZKAllocator<ZKURefCountedPtr<ZKGScene>, kAllocBucketGeneral>>;

    void loadLightRig(IZKUResourceManager const& resources, ZKRLightRigFactory const& rigs);
    // The exhibit's camera from its description, or null with a report.
    ZKCameraBase* makeCamera(ZKGScene const& scene, IZKPropertyMap const& description,
                             IQXCameraFactory& factory) const;
    // Null, with a report, when it cannot be made.
    ZKURefCountedPtr<ZKEntity> makeEntity(IZKPropertyMap const& description, ZKGScene const* exhibitScene,
                                          IZKUResourceManager const& resources,
                                          ZKPropertyMapFactory const& maps, ZKUGUIDGenerator& guids);
    void placeEntities(IZKPropertyVector const& entities, ZKGScene const* exhibitScene,
                       IZKUResourceManager const& resources, ZKPropertyMapFactory const& maps,
                       ZKUGUIDGenerator& guids);
    // What a setting manager does once a setting has fully loaded: the loading heap is reported and
    // reset and the memory manager's start-up phase ends, so small blocks come from the unit heaps.
    void endLoad();
    // Places the instance map by its helper: false when the exhibit scene has no such helper.
    bool placeAtHelper(IZKPropertyMap& instance, ZKGScene const* exhibitScene) const;
    void giveAnimation(IZKPropertyMap& instance, IZKUResourceManager const& resources);
    void report(ZKString const& text) const;

    IZKErrorHandler& mErrors;
    ZKIdentifier mExhibitID = ZKIdentifier::sInvalidIdentifier;
    ZKURefCountedPtr<ZKRLightRig> mLightRig;
    // Owned; current in mpCameras.
    ZKCameraBase* mpCamera = nullptr;
    IQXCameraMgr* mpCameras = nullptr;
    // The scenes the camera and the entities' animation controllers read.
    Scenes mScenes;
    Entities mEntities;
    unsigned int mMeshCount = 0;
};
