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
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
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
    static ZKPropertyKey const sKey{ZKStringToken("ExhibitHelper")};
    return sKey;
}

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
    mEntities.clear();
    // The controllers go before the entities they drive, as a setting takes itself apart.
    mControllers.reset();
    mEntityMgr.reset();
    mFactory.reset();
    mCamera.setScene(nullptr);
}

void QXInterimSampleView::update()
{
    if (mControllers)
    {
        mControllers->update();
        mEntityMgr->update();
    }
}

void QXInterimSampleView::processMessage(ZKUMessage const&)
{
    ResetShutdownHandler::saveDone();
}

ZKRCamera* QXInterimSampleView::getCurrentCamera() const
{
    return mHasCamera ? &mCamera : nullptr;
}

void QXInterimSampleView::loadExhibit(EntityServices const& services, ZKRLightRigFactory const* rigs, float aspect)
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
    mExhibitID =
        description->getPropertyConst<ZKIdentifier>(kSettingIDToken, ZKIdentifier::sInvalidIdentifier);
    if (ZKURefCountedConstPtr<IZKPropertyMap> const box =
            description->getPropertyMapConst(kShadowFocusBoxToken, nullptr))
    {
        ZKUVector3 const* centre = box->getPropertyPointerConst<ZKUVector3>(kShadowFocusBoxPositionToken);
        ZKUVector3 const* size = box->getPropertyPointerConst<ZKUVector3>(kShadowFocusBoxSizeToken);
        if (centre != nullptr && size != nullptr)
        {
            mShadowBox = ZKRAABox(*centre, size->x, size->y, size->z);
        }
    }

    ZKUnicodeStringToken const* sceneName =
        description->getPropertyPointerConst<ZKUnicodeStringToken>(kBackdropToken);
    ZKURefCountedPtr<ZKGScene> const scene =
        sceneName != nullptr ? ZKGSceneLoader().loadScene(ZKUResourceName(*sceneName), resources) : nullptr;
    if (scene)
    {
        mScenes.push_back(scene);
        loadCamera(*scene, description->getString(kCameraNameToken, ZKString::kEmpty), aspect);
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
        createEntityServices(services);
        placeEntities(*entities, scene.get(), services);
        countMeshes(resources);
    }
    endLoad();
}

void QXInterimSampleView::createEntityServices(EntityServices const& services)
{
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
        auto const* map =
            entry.value != nullptr ? entry.value->tryGet<ZKURefCountedPtr<IZKPropertyMap>>() : nullptr;
        if (map == nullptr || !*map)
        {
            continue;
        }
        if (ZKURefCountedPtr<ZKEntity> entity = makeEntity(**map, scene, services))
        {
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

void QXInterimSampleView::loadCamera(ZKGScene const& scene, ZKString const& cameraName, float aspect)
{
    ZKGSceneCameraList const& cameras = scene.getCameraList();
    ZKUHandle handle = ZKGSceneCameraList::kNoCamera;
    hkxCamera const* const camera = cameras.getCamera(ZKStringToken(cameraName.c_str()), handle);
    float nearDistance = 0.0f;
    float farDistance = 0.0f;
    float fieldOfView = 0.0f;
    float topCutOff = 0.0f;
    float bottomCutOff = 0.0f;
    if (camera == nullptr || !cameras.getCameraPerspective(handle, nearDistance, farDistance, fieldOfView,
                                                           topCutOff, bottomCutOff))
    {
        ZKString text;
        text.printf("Sample exhibit: the exhibit scene has no camera \"%s\"; nothing is drawn.",
                    cameraName.c_str());
        report(text);
        return;
    }
    mCamera.setName(cameraName);
    mCamera.setScene(&scene);
    mCamera.setView(ZKGSceneCameraList::getCameraFrom(camera), ZKGSceneCameraList::getCameraFocus(camera),
                    ZKGSceneCameraList::getCameraUp(camera), true);
    mCamera.setProj(nearDistance, farDistance, aspect, fieldOfView, topCutOff, bottomCutOff, true);
    mCamera.setShadowFocusBox(mShadowBox);
    mHasCamera = true;
}

ZKURefCountedPtr<ZKEntity> QXInterimSampleView::makeEntity(IZKPropertyMap const& creation,
                                                           ZKGScene const* exhibitScene,
                                                           EntityServices const& services)
{
    ZKURefCountedPtr<IZKPropertyMap> const instance(services.maps.createPropertyMap(kAllocBucketEntity));
    if (!instance)
    {
        return nullptr;
    }
    ZKPropertyCopierVisitorDeep copier(*instance, services.keyTypes);
    creation.acceptPropertyVisitor(copier);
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
    return static_cast<ZKEntity*>(handle.operator->());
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

void QXInterimSampleView::countMeshes(IZKUResourceManager const& resources)
{
    IZKEntityGroup& world = mEntityMgr->getOwnGroup();
    for (IZKEntity* entity = world.getFirstEntity(); entity != nullptr; entity = world.getNextEntity())
    {
        ZKUResourceName const* model = entity->getPropertyPointerConst<ZKUResourceName>(kModelNameToken);
        ZKURefCountedConstPtr<IZKRModel> const loaded =
            model != nullptr ? resources.loadTypedConst<IZKRModel>(*model, true, IZKRModel::getStaticResourceType())
                             : nullptr;
        mMeshCount += loaded ? loaded->getNumMeshes() : 0;
    }
}

ZKString QXInterimSampleView::describe() const
{
    ZKString names;
    unsigned int count = 0;
    if (mEntityMgr)
    {
        IZKEntityGroup& world = mEntityMgr->getOwnGroup();
        for (IZKEntity* entity = world.getFirstEntity(); entity != nullptr; entity = world.getNextEntity())
        {
            ZKString one;
            one.printf("%s%s %u/%u", count == 0 ? "" : ", ", entity->getName().getStr().c_str(),
                       entity->getUnsignedInt(kGUIDToken, 0u), entity->getUnsignedInt(kParentGUIDToken, 0u));
            names.append(one.c_str());
            ++count;
        }
    }
    ZKString line;
    line.printf("Sample exhibit %s: %u entities in view [%s], %s, camera %s, %u meshes",
                mExhibitID.getToken().getStr().c_str(), count, names.c_str(), describeControllers().c_str(),
                mHasCamera ? mCamera.getName().getStr().c_str() : "(none)", mMeshCount);
    return line;
}

// "controllers N [Entity: Kind(SubKind, ...), ...]" for the top-level controllers of the entities.
ZKString QXInterimSampleView::describeControllers() const
{
    ZKString kinds;
    unsigned int count = 0;
    for (ZKURefCountedPtr<ZKEntity> const& entity : mEntities)
    {
        std::vector<IZKController*> const* controllers =
            mControllers ? mControllers->getEntityControllers(entity->getId()) : nullptr;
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
