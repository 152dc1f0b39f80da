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
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyCopierVisitorShallow.h"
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
    static ZKPropertyKey const sKey{ZKStringToken("ExhibitHelper")};
    return sKey;
}

ZKString narrow(ZKUnicodeString const& text)
{
    ZKString out;
    out.convert(text.c_str());
    return out;
}

char const* nameOf(IZKPropertyMap const& description)
{
    ZKStringToken const* name = description.getPropertyPointerConst<ZKStringToken>(kNameToken);
    return name != nullptr && !name->empty() ? name->getStr().c_str() : "(unnamed)";
}
} // namespace

QXInterimSampleView::QXInterimSampleView(IZKUMessageHandler& bus, IZKErrorHandler& errors)
    : ZKUListener(bus), mErrors(errors)
{
    bus.subscribeToMessage(QXMessageTypes::UnloadSettingAndSaveToExit, this);
}

QXInterimSampleView::~QXInterimSampleView()
{
    for (ZKURefCountedPtr<ZKEntity> const& entity : mEntities)
    {
        getMessageHandler().dispatchMessage(ZKEntityMsg(ZKAMsg::RemoveEntityFromView, entity.get()));
        getMessageHandler().dispatchMessage(
            ZKUEntityHandleMessage(ZKAMsg::EntityRemovedFromWorld, ZKEntityHandle(entity.get(), nullptr)));
    }
    mEntities.clear();
    if (mpCamera != nullptr)
    {
        mpCameras->removeCamera(mpCamera);
        mpCameras->setCurrentCamera(nullptr, nullptr);
        delete mpCamera;
    }
}

void QXInterimSampleView::processMessage(ZKUMessage const&)
{
    ResetShutdownHandler::saveDone();
}

void QXInterimSampleView::loadExhibit(IZKUResourceManager const& resources, ZKPropertyMapFactory const& maps,
                                      ZKRLightRigFactory const* rigs, ZKUGUIDGenerator& guids,
                                      IQXCameraMgr& cameras, IQXCameraFactory& factory)
{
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
    mExhibitID =
        description->getPropertyConst<ZKIdentifier>(kSettingIDToken, ZKIdentifier::sInvalidIdentifier);

    ZKUnicodeStringToken const* sceneName =
        description->getPropertyPointerConst<ZKUnicodeStringToken>(kBackdropToken);
    ZKURefCountedPtr<ZKGScene> const scene =
        sceneName != nullptr ? ZKGSceneLoader().loadScene(ZKUResourceName(*sceneName), resources) : nullptr;
    if (scene)
    {
        mScenes.push_back(scene);
        mpCamera = makeCamera(*scene, *description, factory);
    }
    else
    {
        ZKString text;
        text.printf("Sample exhibit: the scene \"%s\" does not load; there is no camera.",
                    sceneName != nullptr ? narrow(sceneName->getStr()).c_str() : "");
        report(text);
    }

    if (ZKURefCountedPtr<IZKPropertyVector> const entities =
            description->getPropertyVector(kEntitiesToken, nullptr))
    {
        placeEntities(*entities, scene.get(), resources, maps, guids);
    }
    if (mpCamera != nullptr)
    {
        mpCameras = &cameras;
        cameras.addCamera(mpCamera);
        cameras.setCurrentCamera(mpCamera, &mpCamera->getShadowFocusBox());
    }
    endLoad();
}

void QXInterimSampleView::placeEntities(IZKPropertyVector const& entities, ZKGScene const* scene,
                                        IZKUResourceManager const& resources,
                                        ZKPropertyMapFactory const& maps, ZKUGUIDGenerator& guids)
{
    for (PropertyTypeValuePair const& entry : entities)
    {
        auto const* map =
            entry.value != nullptr ? entry.value->tryGet<ZKURefCountedPtr<IZKPropertyMap>>() : nullptr;
        if (map == nullptr || !*map)
        {
            continue;
        }
        if (ZKURefCountedPtr<ZKEntity> entity = makeEntity(**map, scene, resources, maps, guids))
        {
            getMessageHandler().dispatchMessage(ZKAddEntityToViewMsg(entity.get(), mExhibitID));
            getMessageHandler().dispatchMessage(
                ZKUEntityHandleMessage(ZKAMsg::EntityAddedToWorld, ZKEntityHandle(entity.get(), nullptr)));
            mEntities.push_back(std::move(entity));
        }
    }
}

void QXInterimSampleView::endLoad()
{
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
    mLightRig = rigs.clone(*rig);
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
    creation.aspectRatio = map.getFloat(kAspectRatioToken, factory.getAspectRatio());
    creation.position = ZKGSceneCameraList::getCameraFrom(camera);
    creation.lookAt = ZKGSceneCameraList::getCameraFocus(camera);
    creation.up = ZKGSceneCameraList::getCameraUp(camera);
    CameraCreationDescription::HideTypes& hidden = creation.hideTypes;
    ZKGHKXFlagFieldAttributeLoader::Field sceneTypes;
    scene.readIntListAttributeForObj(const_cast<hkxCamera*>(camera), "hkHideId", sceneTypes);
    hidden.assign(sceneTypes.begin(), sceneTypes.end());
    if (!QXCameraShadowBoxLoader::loadShadowBox(map, creation.shadowFocusBox, &mErrors))
    {
        creation.shadowFocusBox.reset();
    }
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

ZKURefCountedPtr<ZKEntity> QXInterimSampleView::makeEntity(IZKPropertyMap const& description,
                                                           ZKGScene const* exhibitScene,
                                                           IZKUResourceManager const& resources,
                                                           ZKPropertyMapFactory const& maps,
                                                           ZKUGUIDGenerator& guids)
{
    ZKString text;
    ZKUResourceName const* model = description.getPropertyPointerConst<ZKUResourceName>(kModelNameToken);
    ZKURefCountedConstPtr<IZKRModel> const loaded =
        model != nullptr
            ? resources.loadTypedConst<IZKRModel>(*model, true, IZKRModel::getStaticResourceType())
            : nullptr;
    if (model == nullptr)
    {
        text.printf("Sample exhibit: entity \"%s\" left out: it names no model.", nameOf(description));
        report(text);
        return nullptr;
    }
    if (!loaded || !loaded->canRender())
    {
        text.printf("Sample exhibit: entity \"%s\" left out: its model \"%s\" does not load.",
                    nameOf(description), narrow(model->getStr()).c_str());
        report(text);
        return nullptr;
    }
    ZKURefCountedPtr<IZKPropertyMap> const instance(maps.createPropertyMap(kAllocBucketEntity));
    if (!instance)
    {
        return nullptr;
    }
    ZKPropertyCopierVisitorShallow copier(*instance);
    description.acceptPropertyVisitor(copier);
    if (!placeAtHelper(*instance, exhibitScene))
    {
        text.printf("Sample exhibit: entity \"%s\" left out: the exhibit scene has no helper \"%s\".",
                    nameOf(description), description.getStringToken(exhibitHelperKey()).getStr().c_str());
        report(text);
        return nullptr;
    }
    mMeshCount += loaded->getNumMeshes();
    instance->setProperty(kGUIDToken, guids.generateID(), kAllocBucketEntity);
    instance->setProperty(kModelComponentToken, ZKURefCountedConstPtr<IZKModelComponent>(),
                          kAllocBucketEntity);
    giveAnimation(*instance, resources);
    ZKURefCountedPtr<ZKEntity> entity(new (kAllocBucketEntity) ZKEntity(instance));
    entity->initializeStartingPosition();
    return entity;
}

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
    instance.setProperty(kTransformToken, place, kAllocBucketEntity);
    return true;
}

// The entity's scene gives its animation controllers, one per model, in the reference pose: a
// model without a skeleton gives none, and the component stays empty.
void QXInterimSampleView::giveAnimation(IZKPropertyMap& instance, IZKUResourceManager const& resources)
{
    ZKURefCountedPtr<IZKAnimationComponent> component;
    ZKUResourceName const& model = instance.getPropertyConst<ZKUResourceName>(kModelNameToken);
    ZKURefCountedPtr<ZKGScene> const scene = ZKGSceneLoader().loadScene(model, resources);
    if (scene && scene->getNumModels() > 0)
    {
        auto* const animation = new (kAllocBucketEntity) QXAnimationComponent();
        scene->createAnimationControllers(animation->getAnimationControllers());
        component = animation;
        mScenes.push_back(scene);
    }
    instance.setProperty(kAnimationComponentToken, component, kAllocBucketEntity);
}

ZKString QXInterimSampleView::describe() const
{
    ZKString names;
    for (ZKURefCountedPtr<ZKEntity> const& entity : mEntities)
    {
        names.append(names.empty() ? "" : ", ");
        names.append(entity->getName().getStr().c_str());
    }
    ZKString line;
    ZKString camera("(none)");
    if (mpCamera != nullptr)
    {
        camera.printf("%s (type %d)", mpCamera->getName().getStr().c_str(), mpCamera->getCameraType());
    }
    line.printf("Sample exhibit %s: %u entities in view [%s], camera %s, %u meshes",
                mExhibitID.getToken().getStr().c_str(), static_cast<unsigned int>(mEntities.size()),
                names.c_str(), camera.c_str(), mMeshCount);
    return line;
}

void QXInterimSampleView::report(ZKString const& text) const
{
    mErrors.report(text.c_str());
}
