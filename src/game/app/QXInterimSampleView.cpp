/*
 * Loads one sample exhibit from its description and keeps it running. loadExhibit takes the light
 * rig, the description, the backdrop scene and the camera in turn, then places the entities, since
 * these may take their position from helpers in that scene. Failures along the way are reported,
 * and the load goes on without the missing part where it can. After that, update drives the
 * controllers and then the entities, while the describe methods turn the loaded state into one
 * line for the report. The destructor takes entities, controllers, managers and camera down in a
 * fixed order.
 */
#include "game/app/QXInterimSampleView.h"

#include "core/file/ZKUResourceName.h"
#include "core/math/IZKErrorHandler.h"
#include "core/math/ZKUGUIDGenerator.h"
#include "core/memory/ISALMemoryAllocator.h"
#include "core/memory/IZKMemoryManager.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKEntityMsg.h"
#include "core/message/ZKUEntityHandleMessage.h"
#include "core/platform/ResetShutdownHandler.h"
#include "core/string/ZKString.h"
#include "entity/ZKEntity.h"
#include "entity/render/ZKAddEntityToViewMsg.h"
#include "entity/render/ZKCameraBase.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/camera/CameraCreationDescription.h"
#include "game/camera/IQXCameraFactory.h"
#include "game/camera/IQXCameraMgr.h"
#include "game/camera/QXCameraDescriptionTag.h"
#include "game/camera/QXCameraShadowBoxLoader.h"
#include "game/entity/component/QXAnimationComponent.h"
#include "entity/IZKController.h"
#include "entity/controller/ZKPeriodicActionController.h"
#include "entity/controller/ZKProximityActionController.h"
#include "game/entity/QXControllerManager.h"
#include "game/entity/QXEntityFactory.h"
#include "game/entity/QXEntityMgr.h"
#include "game/entity/controller/QXActorUpdater.h"
#include "game/entity/controller/QXEntityUpdater.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyCopierVisitorDeep.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyValue.h"
#include "render/IZKModelComponent.h"
#include "render/IZKRModel.h"
#include "render/ZKRLightRig.h"
#include "render/ZKRLightRigFactory.h"
#include "render/scene/ZKGScene.h"
#include "render/scene/ZKGSceneCameraList.h"
#include "render/scene/ZKGSceneHelperList.h"
#include "render/scene/ZKGSceneLoader.h"
#include "resource/IZKUResourceManager.h"

namespace
{
// Where the entity factory allocates entities and what they hold.
constexpr eAllocBucket kAllocBucketEntity = static_cast<eAllocBucket>(13);

// Read from the description only; the keys file declares it.
ZKPropertyKey const& exhibitHelperKey()
{
    // A local static is built on the first call, not during static initialization, and the
    // returned reference stays valid afterwards.
    static ZKPropertyKey const sKey{ZKStringToken("ExhibitHelper")};
    return sKey;
}

// The report texts are formatted with %s from narrow strings, so wide names pass through here
// first. The result is a temporary; its c_str() may be used only within the same full expression.
ZKString narrow(ZKUnicodeString const& text)
{
    ZKString out;
    out.convert(text.c_str());
    return out;
}

} // namespace

QXInterimSampleView::QXInterimSampleView(IZKUMessageHandler& bus, IZKErrorHandler& errors)
    : ZKUListener(bus), mErrors(errors)
{
    bus.subscribeToMessage(QXMessageTypes::UnloadSettingAndSaveToExit, this);
}

QXInterimSampleView::~QXInterimSampleView()
{
    // The view's own references to the entities are given up first.
    mEntities.clear();
    // The controllers go before the entities they drive, as a setting takes itself apart.
    mControllers.reset();
    // The entity manager was built on the factory, so it goes before it.
    mEntityMgr.reset();
    mFactory.reset();
    // mpCameras is set in loadExhibit whenever mpCamera is not null, so this one test covers both.
    // The camera is taken from the manager and cleared as the current one before it is deleted, or
    // the manager could be left pointing at freed memory.
    if (mpCamera != nullptr)
    {
        mpCameras->removeCamera(mpCamera);
        mpCameras->setCurrentCamera(nullptr, nullptr);
        delete mpCamera;
    }
}

void QXInterimSampleView::update()
{
    // createEntityServices makes the controllers and the entity manager together, so testing one
    // is enough. Until an exhibit with an entity list is loaded, update does nothing.
    if (mControllers)
    {
        mControllers->update();
        mEntityMgr->update();
    }
}

// The constructor subscribes to a single message, so its type is not checked. The view has nothing
// to save, and it answers the request to save before exit at once.
void QXInterimSampleView::processMessage(ZKUMessage const&)
{
    ResetShutdownHandler::saveDone();
}

void QXInterimSampleView::loadExhibit(EntityServices const& services, ZKRLightRigFactory const* rigs,
                                      IQXCameraMgr& cameras, IQXCameraFactory& factory)
{
    IZKUResourceManager const& resources = services.resources;
    if (rigs != nullptr)
    {
        loadLightRig(resources, *rigs);
    }
    ZKURefCountedConstPtr<IZKPropertyMap> const description =
        resources.loadTypedConst<IZKPropertyMap>(ZKUResourceName(kDescriptionName), true, kResourceTypePMap);
    if (!description)
    {
        report(ZKString("Sample exhibit: the description could not be read; the exhibit stays empty."));
        return;
    }
    // The id must be read before the entities: createEntityServices gives its token to the entity
    // manager, and makeEntity passes it on for each entity.
    mExhibitID =
        description->getPropertyConst<ZKIdentifier>(kSettingIDToken, ZKIdentifier::sInvalidIdentifier);

    ZKUnicodeStringToken const* sceneName =
        description->getPropertyPointerConst<ZKUnicodeStringToken>(kBackdropToken);
    // A description without a backdrop and a scene that fails to load both give null here. The
    // load still goes on: entities without a helper can be placed, those that name one are left
    // out.
    ZKURefCountedPtr<ZKGScene> const scene =
        sceneName != nullptr ? ZKGSceneLoader().loadScene(ZKUResourceName(*sceneName), resources) : nullptr;
    if (scene)
    {
        // The camera is given a plain pointer to the scene, so the reference kept here holds the
        // scene for as long as the camera may use it.
        mScenes.push_back(scene);
        mpCamera = makeCamera(*scene, *description, factory);
    }
    else
    {
        ZKString text;
        // The temporary from narrow lives until the end of this statement, long enough for printf
        // to read it.
        text.printf("Sample exhibit: the scene \"%s\" does not load; there is no camera.",
                    sceneName != nullptr ? narrow(sceneName->getStr()).c_str() : "");
        report(text);
    }

    // Without an entity list the factory and the managers are never made; update and the describe
    // methods test for that.
    if (ZKURefCountedPtr<IZKPropertyVector> const entities =
            description->getPropertyVector(kEntitiesToken, nullptr))
    {
        createEntityServices(services);
        placeEntities(*entities, scene.get(), services);
        countMeshes(resources);
    }
    // Without a camera of its own the view leaves the camera manager untouched, and whichever
    // camera that has stays current. The manager is remembered for the destructor, which has to
    // undo this registration.
    if (mpCamera != nullptr)
    {
        mpCameras = &cameras;
        cameras.addCamera(mpCamera);
        cameras.setCurrentCamera(mpCamera, &mpCamera->getShadowFocusBox());
    }
    endLoad();
}

void QXInterimSampleView::createEntityServices(EntityServices const& services)
{
    // The order follows the references: the factory takes the controller manager, and the entity
    // manager takes the factory. The controller manager and the entity manager share mClock.
    mControllers = std::make_unique<QXControllerManager>(getMessageHandler(), services.controllerFactories, mClock);
    QXEntityFactory::Services optional;
    optional.attachments = services.attachments;
    mFactory = std::make_unique<QXEntityFactory>(getMessageHandler(), *mControllers, services.guids,
                                                 services.resources, services.maps, services.keyTypes,
                                                 mSceneLoader, mErrors, optional);
    mEntityMgr = std::make_unique<QXEntityMgr>(getMessageHandler(), *mFactory, QXEntityMgr::Services{},
                                               mExhibitID.getToken(), mClock);
}

void QXInterimSampleView::placeEntities(IZKPropertyVector const& entities, ZKGScene const* scene,
                                        EntityServices const& services)
{
    for (PropertyTypeValuePair const& entry : entities)
    {
        // An entry with no value, a value of another type or a null map is skipped without a
        // report.
        auto const* map =
            entry.value != nullptr ? entry.value->tryGet<ZKURefCountedPtr<IZKPropertyMap>>() : nullptr;
        if (map == nullptr || !*map)
        {
            continue;
        }
        // An entity that cannot be made does not stop the others. Those made are kept here for
        // describeControllers and released first in the destructor.
        if (ZKURefCountedPtr<ZKEntity> entity = makeEntity(**map, scene, services))
        {
            mEntities.push_back(std::move(entity));
        }
    }
}

void QXInterimSampleView::endLoad()
{
    // The heap is reported before it is reset, so the report reflects the load. The startup phase
    // ends last, once the loading work is done.
    IZKMemoryManager* const memory = IZKMemoryManager::getInstance();
    memory->reportHeap(1);
    memory->resetHeap(1);
    memory->getMemoryAllocator()->endStartupPhase();
}

void QXInterimSampleView::loadLightRig(IZKUResourceManager const& resources, ZKRLightRigFactory const& rigs)
{
    ZKURefCountedConstPtr<ZKRLightRig> const rig =
        resources.loadTypedConst<ZKRLightRig>(ZKUResourceName(ZKRLightRig::kDefaultLightRigResourceName),
                                              true, ZKRLightRig::getStaticResourceType());
    if (!rig)
    {
        report(ZKString("Sample exhibit: the default light rig does not load; the exhibit is unlit."));
        return;
    }
    // The loaded rig is a const resource, so the time of day is set on a clone that belongs to
    // this view.
    mLightRig = rigs.clone(*rig);
    // getTimeOfDay(0) is dereferenced below, so the rig needs at least one time of day; one
    // without any stays as it was cloned. The first entry supplies both the index and the time
    // that are set.
    if (mLightRig && mLightRig->getNumTimesOfDay() > 0)
    {
        mLightRig->setTOD(0);
        mLightRig->setTimeOfDay(mLightRig->getTimeOfDay(0)->time);
        mLightRig->refresh();
    }
}

// The first of "Cameras" describes the exhibit's plain camera by the scene camera it takes its
// placement and lens from, as a backdrop's embedded camera description does.
ZKCameraBase* QXInterimSampleView::makeCamera(ZKGScene const& scene, IZKPropertyMap const& description,
                                              IQXCameraFactory& factory) const
{
    // A missing list, an empty one, a first element of another type and a null map all end in the
    // same report and a null camera.
    ZKURefCountedPtr<IZKPropertyVector> const cameras = description.getPropertyVector(kCamerasToken, nullptr);
    ZKPropertyValue const* const first = cameras && cameras->size() > 0 ? cameras->at(0) : nullptr;
    auto const* entry = first != nullptr ? first->tryGet<ZKURefCountedPtr<IZKPropertyMap>>() : nullptr;
    if (entry == nullptr || !*entry)
    {
        report(ZKString("Sample exhibit: no camera is described; the fallback camera stands."));
        return nullptr;
    }
    IZKPropertyMap const& map = **entry;
    QXCameraDescriptionTag const tag(map, mErrors);
    CameraCreationDescription creation;
    creation.sceneCameraName = map.getString(kCameraNameToken, ZKString::kEmpty);
    ZKGSceneCameraList const& list = scene.getCameraList();
    ZKUHandle handle = ZKGSceneCameraList::kNoCamera;
    hkxCamera const* const camera = list.getCamera(ZKStringToken(creation.sceneCameraName.c_str()), handle);
    // The order of these tests matters. The last one also does work: it writes the clip distances,
    // field of view and cut-offs straight into creation, using the handle from getCamera, and it
    // runs only when the camera was found. A tag with a type other than 0 or without the embedded
    // mark is turned down before that.
    if (tag.type != 0 || !tag.embedded || camera == nullptr ||
        !list.getCameraPerspective(handle, creation.nearClip, creation.farClip, creation.fieldOfView,
                                   creation.topCutOff, creation.bottomCutOff))
    {
        ZKString text;
        text.printf("Sample exhibit: the exhibit scene has no camera \"%s\" for a plain embedded camera; the "
                    "fallback camera stands.",
                    creation.sceneCameraName.c_str());
        report(text);
        return nullptr;
    }
    creation.typeName = map.getStringToken(kTypeToken, ZKStringToken()).getStr();
    creation.gameCameraId = tag.id;
    // An aspect ratio in the description wins; otherwise the factory's own is used.
    creation.aspectRatio = map.getFloat(kAspectRatioToken, factory.getAspectRatio());
    // Placement comes from the scene camera, not from the description, which only names that
    // camera.
    creation.position = ZKGSceneCameraList::getCameraFrom(camera);
    creation.lookAt = ZKGSceneCameraList::getCameraFocus(camera);
    creation.up = ZKGSceneCameraList::getCameraUp(camera);
    CameraCreationDescription::HideTypes& hidden = creation.hideTypes;
    ZKGHKXFlagFieldAttributeLoader::Field sceneTypes;
    // The ids are read into the loader's own field type and then copied into the creation's list.
    scene.readIntListAttributeForObj(const_cast<hkxCamera*>(camera), "hkHideId", sceneTypes);
    hidden.assign(sceneTypes.begin(), sceneTypes.end());
    // The shadow box is optional. After a failed load the reset drops anything half filled, and
    // the camera is made without a box.
    if (!QXCameraShadowBoxLoader::loadShadowBox(map, creation.shadowFocusBox, &mErrors))
    {
        creation.shadowFocusBox.reset();
    }
    // The caller takes ownership of the result, and the destructor deletes it. A null from the
    // factory is passed on without a report here; loadExhibit then goes on without a camera.
    ZKCameraBase* const made = factory.createCameraFromDescription(&creation);
    if (made != nullptr)
    {
        made->setScene(&scene);
        made->setName(creation.sceneCameraName);
        made->syncProj();
        made->syncView();
    }
    return made;
}

ZKURefCountedPtr<ZKEntity> QXInterimSampleView::makeEntity(IZKPropertyMap const& creation,
                                                           ZKGScene const* exhibitScene,
                                                           EntityServices const& services)
{
    // The entity is made from a deep copy. placeAtHelper writes a transform into the map, and
    // without the copy that would change the loaded description.
    ZKURefCountedPtr<IZKPropertyMap> const instance(services.maps.createPropertyMap(kAllocBucketEntity));
    if (!instance)
    {
        return nullptr;
    }
    ZKPropertyCopierVisitorDeep copier(*instance, services.keyTypes);
    creation.acceptPropertyVisitor(copier);
    // The placement has to come before createEntity, so that the transform is already among the
    // properties the entity is made from.
    if (!placeAtHelper(*instance, exhibitScene))
    {
        ZKString text;
        text.printf("Sample exhibit: an entity is left out: the exhibit scene has no helper \"%s\".",
                    creation.getStringToken(exhibitHelperKey()).getStr().c_str());
        report(text);
        return nullptr;
    }
    // The factory reports why an entity cannot be made.
    ZKEntityHandle handle = mEntityMgr->createEntity(instance, mExhibitID, 0);
    // The cast is unchecked, so it relies on the manager making ZKEntity objects. The counted
    // pointer returned here becomes the reference kept in mEntities.
    return static_cast<ZKEntity*>(handle.operator->());
}

// False means only that a named helper could not be found. An entity that names no helper gives
// true and keeps the transform of its own description, even when there is no scene; one that names
// a helper without a scene gives false and is left out by makeEntity.
bool QXInterimSampleView::placeAtHelper(IZKPropertyMap& instance, ZKGScene const* exhibitScene) const
{
    ZKStringToken const* helper = instance.getPropertyPointerConst<ZKStringToken>(exhibitHelperKey());
    if (helper == nullptr)
    {
        return true;
    }
    ZKUTransform place;
    if (exhibitScene == nullptr || !exhibitScene->getHelperList().getHelperLocation(*helper, place))
    {
        return false;
    }
    // The helper's location replaces a transform the description may already have set.
    instance.setProperty(kTransformToken, place, kAllocBucketEntity);
    return true;
}

void QXInterimSampleView::countMeshes(IZKUResourceManager const& resources)
{
    // The walk goes through the manager's own group, not mEntities. getNextEntity takes no
    // argument, so the group itself holds the position, and the loop body must not start another
    // walk over it.
    IZKEntityGroup& world = mEntityMgr->getOwnGroup();
    for (IZKEntity* entity = world.getFirstEntity(); entity != nullptr; entity = world.getNextEntity())
    {
        ZKUResourceName const* model = entity->getPropertyPointerConst<ZKUResourceName>(kModelNameToken);
        ZKURefCountedConstPtr<IZKRModel> const loaded =
            model != nullptr ? resources.loadTypedConst<IZKRModel>(*model, true, IZKRModel::getStaticResourceType())
                             : nullptr;
        // Meshes are counted per entity, not per model: two entities that share a model of 3
        // meshes add 6. An entity without a model name, or whose model does not load, adds 0.
        mMeshCount += loaded ? loaded->getNumMeshes() : 0;
    }
}

ZKString QXInterimSampleView::describe() const
{
    ZKString names;
    unsigned int count = 0;
    // The entity manager is missing when no entity list was loaded; the line then shows 0 entities
    // and empty brackets.
    if (mEntityMgr)
    {
        IZKEntityGroup& world = mEntityMgr->getOwnGroup();
        for (IZKEntity* entity = world.getFirstEntity(); entity != nullptr; entity = world.getNextEntity())
        {
            ZKString one;
            // Each entity is written as name, GUID and parent GUID, with 0 for one it lacks: an
            // entity A with GUID 5 and a child B with GUID 7 give "A 5/0, B 7/5".
            one.printf("%s%s %u/%u", count == 0 ? "" : ", ", entity->getName().getStr().c_str(),
                       entity->getUnsignedInt(kGUIDToken, 0u), entity->getUnsignedInt(kParentGUIDToken, 0u));
            names.append(one.c_str());
            ++count;
        }
    }
    ZKString line;
    ZKString camera("(none)");
    if (mpCamera != nullptr)
    {
        camera.printf("%s (type %d)", mpCamera->getName().getStr().c_str(), mpCamera->getCameraType());
    }
    line.printf("Sample exhibit %s: %u entities in view [%s], %s, camera %s, %u meshes",
                mExhibitID.getToken().getStr().c_str(), count, names.c_str(), describeControllers().c_str(),
                camera.c_str(), mMeshCount);
    return line;
}

// "controllers N [Entity: Kind(SubKind, ...), ...]" for the top-level controllers of the entities.
ZKString QXInterimSampleView::describeControllers() const
{
    ZKString kinds;
    unsigned int count = 0;
    // The counter runs across all entities, so it also decides the separator. An entity's name is
    // repeated for each of its controllers: two on A give "controllers 2 [A: EntityUpdater(), A:
    // PeriodicAction]".
    for (ZKURefCountedPtr<ZKEntity> const& entity : mEntities)
    {
        std::vector<IZKController*> const* controllers =
            mControllers ? mControllers->getEntityControllers(entity->getId()) : nullptr;
        // The list may be null, which the loop condition tests before the size, so such an entity
        // adds nothing.
        for (std::size_t i = 0; controllers != nullptr && i < controllers->size(); ++i)
        {
            ZKString one;
            one.printf("%s%s: %s", count == 0 ? "" : ", ", entity->getName().getStr().c_str(),
                       describeKind(*(*controllers)[i]).c_str());
            kinds.append(one.c_str());
            ++count;
        }
    }
    ZKString line;
    line.printf("controllers %u [%s]", count, kinds.c_str());
    return line;
}

// Finds the kind by trying the known classes in turn, then calls itself for the sub-controllers of
// the two updaters. A class not tested for is named "Controller". The recursion ends at
// controllers without sub-controllers, so an updater must not contain itself, even indirectly.
ZKString QXInterimSampleView::describeKind(IZKController const& controller)
{
    QXSubControllers::List const* subControllers = nullptr;
    char const* kind = "Controller";
    if (auto const* updater = dynamic_cast<QXEntityUpdater const*>(&controller))
    {
        kind = "EntityUpdater";
        subControllers = &updater->getSubControllers();
    }
    else if (auto const* actor = dynamic_cast<QXActorUpdater const*>(&controller))
    {
        kind = "ActorUpdater";
        subControllers = &actor->getSubControllers();
    }
    else if (dynamic_cast<ZKPeriodicActionController const*>(&controller) != nullptr)
    {
        kind = "PeriodicAction";
    }
    else if (dynamic_cast<ZKProximityActionController const*>(&controller) != nullptr)
    {
        kind = "AnimalProximityAction";
    }
    ZKString text(kind);
    // Parentheses mark an updater even when it holds nothing: an empty one gives
    // "EntityUpdater()", one with two children "EntityUpdater(PeriodicAction, Controller)".
    if (subControllers != nullptr)
    {
        text.append("(");
        for (std::size_t i = 0; i < subControllers->size(); ++i)
        {
            text.append(i == 0 ? "" : ", ");
            text.append(describeKind(*(*subControllers)[i]).c_str());
        }
        text.append(")");
    }
    return text;
}

void QXInterimSampleView::report(ZKString const& text) const
{
    mErrors.report(text.c_str());
}
