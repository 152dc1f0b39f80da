/*
 * Builds entities from creation maps and checks both the result and the order of the work. A
 * creation map names a description, the test resources look it up, and the factory builds the
 * entity from the two, puts it in a group and goes on to its sub-entities. The services, the group
 * and the view write to one shared log, so steps of different collaborators can be compared as a
 * single sequence. Scene requests and error reports are kept apart from it. Tests hand the
 * entities they get to mManager at the end.
 */
#include "animation/IZKBehavior.h"
#include "animkit/hkaAnimationContainer.h"
#include "core/file/ZKUResourceName.h"
#include "core/math/ZKUGUIDGenerator.h"
#include "core/math/ZKUTimekeeper.h"
#include "entity/IZKAnimalRecordFactory.h"
#include "entity/IZKVariableTableFactory.h"
#include "entity/render/ZKAddEntityToViewMsg.h"
#include "game/animal/IQXEntityMeshModifierHelpersLoader.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/entity/GameEntityTestSupport.h"
#include "game/entity/IZKHavokFactory.h"
#include "game/entity/IZKPropertyMapManipulator.h"
#include "game/entity/QXControllerManager.h"
#include "game/entity/QXEntityAttachmentMgr.h"
#include "game/entity/QXEntityFactory.h"
#include "game/entity/QXEntityMgr.h"
#include "physics/IZKNavigationManager.h"
#include "physics/IZKPhysicsComponentFactory.h"
#include "physics/scene/ZKGScenePhysics.h"
#include "physkit/hkRootLevelContainer.h"
#include "physkit/hkxScene.h"
#include "property/cache/ZKArchetypePropertyMap.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "render/scene/IZKGSceneCameras.h"
#include "render/scene/ZKGScene.h"
#include "render/scene/ZKGSceneAnimation.h"
#include "render/scene/ZKGSceneCameraList.h"
#include "render/scene/ZKGSceneHelperList.h"
#include "render/scene/ZKGSceneLoader.h"
#include "render/scene/ZKGSceneModel.h"
#include "resource/eMotionType.h"
#include "support/NullResourceManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

using FactoryLog = std::vector<std::string>;

// Gives a scene camera and helper lists read from the loader's container and scene. Reading an
// attribute does nothing, so a field keeps the value it came with.
class QXEntityFactoryTestCameras final : public IZKGSceneCameras
{
public:
    QXEntityFactoryTestCameras(hkaAnimationContainer const& container, hkxScene const& scene)
        : mCameras(container, scene), mHelpers(scene)
    {
    }
    ZKGSceneCameraList const& getCameraList() const override { return mCameras; }
    ZKGSceneHelperList const& getHelperList() const override { return mHelpers; }
    void readIntListAttributeForObj(void*, char const*, ZKGHKXFlagFieldAttributeLoader::Field&) const override {}

private:
    ZKGSceneCameraList mCameras;
    ZKGSceneHelperList mHelpers;
};

// An empty scene for every name but "bad".
class QXEntityFactoryTestScenes final : public ZKGSceneLoader
{
public:
    ZKURefCountedPtr<ZKGScene> loadScene(ZKUResourceName const& name, IZKUResourceManager const&) const override
    {
        // Noted before the name is checked, so failed requests are listed too, and an empty list
        // proves that no scene was asked for. The list is mutable because loadScene is const.
        asked.push_back(name);
        if (name == ZKUResourceName::sInvalidResourceName || name == ZKUResourceName(u"bad"))
        {
            return nullptr;
        }
        // Kept in a variable because the animation part and the scene both need this same model
        // object.
        auto* models = new ZKGSceneModel(mContainer);
        return ZKURefCountedPtr<ZKGScene>(new ZKGScene(*new ZKGScenePhysics(mRoot), *new ZKGSceneAnimation(*models),
                                                       *models, *new QXEntityFactoryTestCameras(mContainer, mFile),
                                                       nullptr));
    }
    mutable std::vector<ZKUResourceName> asked;

private:
    hkaAnimationContainer mContainer;
    hkxScene mFile;
    hkRootLevelContainer mRoot;
};

// Descriptions by their "Description" token.
class QXEntityFactoryTestResources final : public NullResourceManager
{
public:
    ZKURefCountedPtr<IZKPropertyMap> getDescriptionFromCreationData(IZKPropertyMap const& creation) override
    {
        auto const found = descriptions.find(creation.getStringToken(kDescriptionToken, ZKStringToken::sEmptyString).getStr().c_str());
        // An unknown name gives null, which is how a test gets a missing description. A known one
        // gives the stored map itself and not a copy, so defaults the factory writes into a
        // description can be read back by the test.
        return found != descriptions.end() ? found->second : nullptr;
    }
    std::map<std::string, ZKURefCountedPtr<IZKPropertyMap>> descriptions;
};

class QXEntityFactoryTestPhysics final : public FakePhysicsComponent
{
public:
    explicit QXEntityFactoryTestPhysics(FactoryLog& log) : mLog(log) {}
    void initializePhysics(IZKUMessageHandler&, IZKEntityMgr&, ZKEntityHandle const&, eControllerType type,
                           IZKPhysicsShapePool*, IZKWater*, IZKHavokPhysicsWorld*) override
    {
        // Logged apart from the creation of the component, because the behaviour component has to
        // be made between the two steps.
        mLog.push_back("initializePhysics " + std::to_string(static_cast<int>(type)));
    }

private:
    FactoryLog& mLog;
};

// Every service of the factory, logging what it is asked into one list.
class QXEntityFactoryTestServices final : public IZKPhysicsComponentFactory,
                                          public IZKHavokFactory,
                                          public IZKVariableTableFactory,
                                          public IZKNavigationManager,
                                          public IQXEntityMeshModifierHelpersLoader,
                                          public IZKControllerFactoryManager,
                                          public IZKPropertyMapManipulator
{
public:
    // Takes a function for making maps, so this class needs no map factory of its own.
    explicit QXEntityFactoryTestServices(FactoryLog& log, std::function<ZKURefCountedPtr<IZKPropertyMap>()> newMap)
        : mLog(log), mNewMap(std::move(newMap))
    {
    }
    ZKURefCountedPtr<IZKPhysicsComponent> createPhysicsComponent(eControllerType type, ZKURefCountedPtr<ZKGScene> const&,
                                                                 IZKEntityMgr&) override
    {
        mLog.push_back("physics " + std::to_string(static_cast<int>(type)));
        return new QXEntityFactoryTestPhysics(mLog);
    }
    IZKBehaviorComponent* createBehaviorComponent(IZKUMessageHandler&, ZKPropertyMapFactory&, ZKEntityHandle&,
                                                  eControllerType&) override
    {
        mLog.push_back("behaviour");
        return new FakeBehaviorComponent;
    }
    ZKURefCountedPtr<IZKBehavior> createBehaviorResource(ZKStringToken const&, ZKEntityHandle const&) override
    {
        return nullptr;
    }
    IZKBehaviorComponent* getBehaviorComponent(unsigned int const&) const override { return nullptr; }
    void init(IZKEntityMgr const*) override {}
    ZKURefCountedPtr<IZKPropertyMap> create(ZKEntityHandle&) override
    {
        mLog.push_back("variable table");
        ZKURefCountedPtr<IZKPropertyMap> table = mNewMap();
        // The scale the factory is expected to apply to an animal in the nursery. It comes from
        // nurseryScale, which is public so that a test can change it before creating.
        table->setProperty(ZKPropertyKey(ZKStringToken("NurseryAnimalScale")), nurseryScale, kAllocBucketGeneral);
        return table;
    }
    void addNavShape(ZKUVector3 const&, float, ZKURefCountedPtr<IZKPropertyVector> const&,
                     ZKURefCountedPtr<IZKPropertyVector> const&, ZKUVector3 const*, ZKEntityHandle const&,
                     ZKEntityHandle const&, bool, bool, eNavShapeType, bool, eNavSystemShapeCategories, int, int, int,
                     int, float const&, bool const&) override
    {
        // The arguments are ignored; tests look at whether and when a shape is added, not at its
        // form.
        mLog.push_back("nav shape");
    }
    void addCullingShape(ZKEntityHandle const&, ZKEntityHandle const&, ZKUVector3 const&, float, eNavShapeType) override {}
    void constructNavFeelers(ZKULineSegment const*, float const&, ZKUTransform const&, bool) override {}
    void removeNavShape(ZKEntityHandle const&, ZKEntityHandle const&) override {}
    void addTreeInfo(ZKEntityHandle const&) override { mLog.push_back("tree"); }
    void loadHelpersForEntity(IZKEntity& entity) override
    {
        mLog.push_back(std::string("mesh helpers ") + entity.getName().getStr().c_str());
    }
    IZKController* createController(IZKUMessageHandler& handler, ZKEntityHandle& entity,
                                    ZKURefCountedPtr<IZKPropertyMap> description) override
    {
        // Records the controller's name and its entity. Both are read from what was passed, so the
        // entity must have its name by now and the description must not be null.
        mLog.push_back(std::string("controller ") + description->getStringToken(kNameToken).getStr().c_str() + " for " +
                       entity->getName().getStr().c_str());
        // The controller writes to a log of its own, so what it does later does not get mixed into
        // the factory's sequence of steps.
        return new LoggingController(handler, "c", mControllerLog);
    }
    void addControllerFactory(ZKControllerFactoryTypes::eControllerFactoryTypes, IZKControllerFactory*) override {}
    void handlePropertyMap(IZKPropertyMap& map) const override
    {
        mLog.push_back(std::string("manipulate ") + map.getStringToken(kNameToken).getStr().c_str());
    }

    float nurseryScale = 0.5f;

private:
    FactoryLog& mLog;
    std::function<ZKURefCountedPtr<IZKPropertyMap>()> mNewMap;
    FactoryLog mControllerLog;
};

// A group that logs what joins it.
class QXEntityFactoryTestGroup final : public ZKEntityVectorGroup
{
public:
    QXEntityFactoryTestGroup(IZKUMessageHandler& bus, FactoryLog& log) : ZKEntityVectorGroup(bus), mLog(log) {}
    void addEntityToGroup(IZKEntity* entity) override
    {
        // Logged on entry, before the base class adds the entity. In the full sequence this is the
        // last step for an entity, after which its sub-entities begin.
        mLog.push_back(std::string("group ") + entity->getName().getStr().c_str());
        ZKEntityVectorGroup::addEntityToGroup(entity);
    }

private:
    FactoryLog& mLog;
};

class QXEntityFactoryTestView final : public ZKUListener
{
public:
    QXEntityFactoryTestView(IZKUMessageHandler& bus, FactoryLog& log) : ZKUListener(bus), mLog(log)
    {
        bus.subscribeToMessage(ZKAMsg::AddEntityToView, this);
    }
    void processMessage(ZKUMessage const& message) override
    {
        // The unchecked cast holds because the constructor subscribes to AddEntityToView alone,
        // whose message carries an entity. Subscribing to a further type would need a check here.
        mLog.push_back(std::string("view ") +
                       static_cast<ZKEntityMsg const&>(message).getEntity()->getName().getStr().c_str());
    }

private:
    FactoryLog& mLog;
};

class QXEntityFactoryTest : public EntityTest
{
protected:
    QXEntityFactoryTest()
    {
        // The wrapper class is declared further down, but a constructor's body sees the whole
        // class. Handing over the address of mServices instead would have the factory own a member
        // of this fixture.
        mFactory.addPropertyMapManipulator(new QXEntityFactoryTestServicesManipulator(mServices));
    }

    // A description map registered under its name, with a model.
    ZKURefCountedPtr<IZKPropertyMap> describe(char const* name)
    {
        ZKURefCountedPtr<IZKPropertyMap> map = newMap();
        map->setProperty(kNameToken, ZKStringToken(name), kAllocBucketGeneral);
        map->setProperty(kModelNameToken, ZKUResourceName(u"models/thing.hkx"), kAllocBucketGeneral);
        // The resources share this map with the caller, so properties set on the returned map
        // still reach the factory.
        mResources.descriptions[name] = map;
        return map;
    }
    ZKURefCountedPtr<IZKPropertyMap> creation(char const* description)
    {
        ZKURefCountedPtr<IZKPropertyMap> map = newMap();
        // Holds just the name of a description. What a test adds to this map belongs to the one
        // instance, in contrast to the description, which is shared.
        map->setProperty(kDescriptionToken, ZKStringToken(description), kAllocBucketGeneral);
        return map;
    }
    static void addChild(IZKPropertyMap& parent, ZKURefCountedPtr<IZKPropertyMap> const& child)
    {
        ZKURefCountedPtr<IZKPropertyVector> children = parent.getPropertyVector(kEntitiesToken, nullptr);
        // The first child creates the vector and later ones are appended to it, so sub-entities
        // keep the order in which they were added.
        if (!children)
        {
            children = new ZKPropertyVector;
            parent.setProperty(kEntitiesToken, children, kAllocBucketGeneral);
        }
        // The vector is already in the parent by now, so this relies on the map holding the same
        // vector and not a copy.
        children->addProperty(kPropertyType_propertymap, makeValue(child));
    }
    IZKEntity* create(ZKURefCountedPtr<IZKPropertyMap> const& map, unsigned int parent = 0)
    {
        // A parent of 0 means that there is none, and a top-level entity then reads 0 as its
        // parent guid.
        return mFactory.createEntity(map, ZKIdentifier::sInvalidIdentifier, mGroup, parent, mManager);
    }

    // Comes first because the services, the group and the view keep references to it, and so it is
    // also destroyed after them.
    FactoryLog mLog;
    QXEntityFactoryTestServices mServices{mLog, [this] { return newMap(); }};
    QXEntityFactoryTestResources mResources;
    QXEntityFactoryTestScenes mScenes;
    ZKPropertyMapFactory mMaps;
    ZKPropertyKeyToTypeMap mKeyTypes;
    ZKUGUIDGenerator mGUIDs{100};
    GameEntityClock mClock;
    RecordingErrorHandler mErrors;
    QXControllerManager mControllers{mBus, mServices, mClock};
    QXEntityAttachmentMgr mAttachments{mBus, mErrors};
    // services() is called here while the fixture is still being constructed. It takes the
    // addresses of mServices and mAttachments, so both must stay declared above this member.
    QXEntityFactory mFactory{mBus, mControllers, mGUIDs, mResources, mMaps, mKeyTypes, mScenes, mErrors,
                             services()};
    QXEntityFactoryTestGroup mGroup{mBus, mLog};
    QXEntityFactoryTestView mView{mBus, mLog};

private:
    // Hands the manipulator part of the services to the factory, which owns what it is given.
    class QXEntityFactoryTestServicesManipulator final : public IZKPropertyMapManipulator
    {
    public:
        explicit QXEntityFactoryTestServicesManipulator(QXEntityFactoryTestServices& services) : mServices(services) {}
        void handlePropertyMap(IZKPropertyMap& map) const override { mServices.handlePropertyMap(map); }

    private:
        QXEntityFactoryTestServices& mServices;
    };

    QXEntityFactory::Services services()
    {
        QXEntityFactory::Services s;
        // The same object goes into five slots, each time converted to another of its interfaces,
        // which is what brings all their calls into one log. The attachment manager is a real one.
        s.havok = &mServices;
        s.physics = &mServices;
        s.navigation = &mServices;
        s.variableTables = &mServices;
        s.meshModifierHelpers = &mServices;
        s.attachments = &mAttachments;
        return s;
    }
};

TEST_F(QXEntityFactoryTest, AnEntityIsBuiltStepByStepThenItsSubEntitiesAfterIt)
{
    ZKURefCountedPtr<IZKPropertyMap> const parent = describe("Parent");
    parent->setProperty(kAnimalFlagToken, true, kAllocBucketGeneral);
    // This type shows up as 3 in the expected log and brings in the "behaviour" step. The child
    // names no type, gets the default and is logged with 0, without that step.
    parent->setProperty(kControllerTypeToken, kControllerBehavior, kAllocBucketGeneral);
    ZKURefCountedPtr<IZKPropertyMap> const sphere = newMap();
    sphere->setProperty(kPositionToken, ZKUVector3(0, 0, 0), kAllocBucketGeneral);
    sphere->setProperty(kRadiusToken, 1.0f, kAllocBucketGeneral);
    ZKURefCountedPtr<IZKPropertyVector> const spheres(new ZKPropertyVector);
    // One sphere in the navigation description accounts for the single "nav shape" line.
    spheres->addProperty(kPropertyType_propertymap, makeValue(sphere));
    ZKURefCountedPtr<IZKPropertyMap> const navRep = newMap();
    navRep->setProperty(kNavigationSpheresToken, spheres, kAllocBucketGeneral);
    parent->setProperty(kNavRepToken, navRep, kAllocBucketGeneral);
    parent->setProperty(kTreeToken, true, kAllocBucketGeneral);
    ZKURefCountedPtr<IZKPropertyMap> const wander = newMap();
    wander->setProperty(kNameToken, ZKStringToken("Wander"), kAllocBucketGeneral);
    ZKURefCountedPtr<IZKPropertyVector> const controllers(new ZKPropertyVector);
    controllers->addProperty(kPropertyType_propertymap, makeValue(wander));
    parent->setProperty(kControllerDescriptionToken, controllers, kAllocBucketGeneral);
    describe("Child");
    ZKURefCountedPtr<IZKPropertyMap> const made = creation("Parent");
    addChild(*made, creation("Child"));

    IZKEntity* const entity = create(made);
    ASSERT_NE(entity, nullptr);
    // The parent goes through all its steps, up to joining the group, before the child's first
    // one. The behaviour component is made after the physics component but before that is
    // initialized, and controllers come after the entity has been announced to the view. The child
    // sets none of the optional properties, so its list is shorter.
    EXPECT_EQ(mLog, (FactoryLog{"manipulate Parent", "variable table", "physics 3", "behaviour", "initializePhysics 3",
                                "nav shape", "tree", "view Parent", "controller Wander for Parent", "mesh helpers Parent",
                                "group Parent", "manipulate Child", "physics 0", "initializePhysics 0", "view Child",
                                "mesh helpers Child", "group Child"}));
    unsigned int const guid = entity->getUnsignedInt(kGUIDToken);
    EXPECT_NE(guid, 0u);
    EXPECT_EQ(entity->getUnsignedInt(kParentGUIDToken), 0u);
    // The child is the next entity made and the guids are handed out one after another, so it has
    // its parent's guid plus one.
    IZKEntity* const child = mGroup.getEntityByGUID(guid + 1);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->getUnsignedInt(kParentGUIDToken), guid);
    // Reads the stored values without regard to their types; the point is that each of these
    // properties was filled in.
    for (ZKPropertyKey const* key : {&kAttachmentComponentToken, &kModelComponentToken, &kAnimationComponentToken, &kPhysicsComponentToken,
                                     &kBehaviorComponentToken, &kPerceptionInfoContainerToken, &kHeadlookInfoToken,
                                     &kVariableTableToken})
    {
        EXPECT_NE((*entity)[*key].getBaseValue(), nullptr) << key->getToken().getStr().c_str();
    }
    ASSERT_NE(mControllers.getEntityControllers(guid), nullptr);
    EXPECT_EQ(mControllers.getEntityControllers(guid)->size(), 1u);
    EXPECT_TRUE(mErrors.reports.empty());
    mManager.adopt(entity);
    mManager.adopt(child);
}

TEST_F(QXEntityFactoryTest, ADescriptionWithoutTypesOrModelIsCompletedAndItsEntityRefusedAtItsScene)
{
    ZKURefCountedPtr<IZKPropertyMap> const bare = newMap();
    bare->setProperty(kNameToken, ZKStringToken("Bare"), kAllocBucketGeneral);
    mResources.descriptions["Bare"] = bare;
    EXPECT_EQ(create(creation("Bare")), nullptr);
    // Read after the failed creation: the defaults go into the description itself, and before the
    // scene is asked for. The missing model name becomes the invalid one, for which the test
    // loader returns null, and that gives the one report.
    EXPECT_EQ(bare->getPropertyConst<eMotionType>(kMotionTypeToken), kMotionFixed);
    EXPECT_EQ(bare->getPropertyConst<eControllerType>(kControllerTypeToken), kControllerNoController);
    EXPECT_EQ(bare->getPropertyConst<ZKUResourceName>(kModelNameToken), ZKUResourceName::sInvalidResourceName);
    ASSERT_EQ(mErrors.reports.size(), 1u);
    EXPECT_NE(mErrors.reports[0].find("of \"Bare\" does not load"), std::string::npos) << mErrors.reports[0];
    // Not even "manipulate Bare" is logged, so the manipulators must not run until the scene has
    // loaded.
    EXPECT_TRUE(mLog.empty()) << "nothing else was made";
}

TEST_F(QXEntityFactoryTest, AMissingDescriptionGivesNullWithOneReport)
{
    EXPECT_EQ(create(creation("Nowhere")), nullptr);
    EXPECT_EQ(mFactory.createEntity(nullptr, ZKIdentifier::sInvalidIdentifier, mGroup, 0, mManager), nullptr);
    // The count covers both calls above, so a null creation map has to be turned down without
    // adding a report of its own.
    ASSERT_EQ(mErrors.reports.size(), 1u);
    // The description is settled before any scene is loaded, so a missing one costs no load.
    EXPECT_TRUE(mScenes.asked.empty());
}

TEST_F(QXEntityFactoryTest, AnimalSizeClassesCutTheFullGrownRangeAtAThirdOfPointThreeThreeThree)
{
    struct Case
    {
        float scale;
        int size;
    };
    // The range 0.5 to 1.1 is 0.6 wide, so the cuts lie at 0.5 + 0.333 * 0.6 = 0.6998 and 0.5 +
    // 0.666 * 0.6 = 0.8996. The inner cases sit 0.0001 to either side of them. With exact thirds
    // the cuts would be 0.7 and 0.9, and 0.6999 and 0.8997 would each fall one class lower.
    for (Case const c : {Case{0.5f, 0}, Case{0.6997f, 0}, Case{0.6999f, 1}, Case{0.8995f, 1}, Case{0.8997f, 2},
                         Case{1.1f, 2}})
    {
        EXPECT_EQ(QXEntityFactory::findAnimalSize(c.scale, 0.5f, 1.1f), c.size) << c.scale;
    }
}

TEST_F(QXEntityFactoryTest, InTheNurseryAnAnimalIsScaledByItsTableBeforeItsSizeIsTaken)
{
    ZKURefCountedPtr<IZKPropertyMap> const animal = describe("Cub");
    animal->setProperty(kAnimalFlagToken, true, kAllocBucketGeneral);
    animal->setProperty(kAdultAnimalMinScaleToken, 0.5f, kAllocBucketGeneral);
    animal->setProperty(kAdultAnimalMaxScaleToken, 1.1f, kAllocBucketGeneral);
    ZKURefCountedPtr<IZKPropertyMap> const made = creation("Cub");
    made->setProperty(kEntityScaleToken, 1.0f, kAllocBucketGeneral);
    for (bool nursery : {false, true})
    {
        // The setting stays on the factory until it is changed, so it is given for both rounds.
        mFactory.setCreatingInNursery(nursery);
        IZKEntity* const entity = create(made);
        ASSERT_NE(entity, nullptr);
        EXPECT_FLOAT_EQ(entity->getFloat(kEntityScaleToken), nursery ? 0.5f : 1.0f);
        // The size is taken from the final scale. In the nursery 1.0 * 0.5 = 0.5, the bottom of
        // the range, gives 0; outside, 1.0 lies above the upper cut of 0.8996 and gives 2. Taking
        // the size before scaling would give 2 both times.
        EXPECT_EQ(entity->getPropertyMapConst(kVariableTableToken)->getInt(kAnimalSizeToken), nursery ? 0 : 2);
        mManager.adopt(entity);
    }
    // Both rounds use this one map. Had the first nursery scale been written back into it, later
    // creations from the map would start from the wrong size.
    EXPECT_FLOAT_EQ(made->getFloat(kEntityScaleToken), 1.0f) << "the creation map was copied";
}

TEST_F(QXEntityFactoryTest, APreviewLeavesOutSubEntitiesNotCreatedInPreviewAndGetsNoNavShapes)
{
    ZKURefCountedPtr<IZKPropertyMap> const parent = describe("Slide");
    ZKURefCountedPtr<IZKPropertyMap> const navRep = newMap();
    parent->setProperty(kNavRepToken, navRep, kAllocBucketGeneral);
    // An empty list will do: a preview asks for the property to be there, not for entries in it.
    ZKURefCountedPtr<IZKPropertyVector> const bodies(new ZKPropertyVector);
    for (char const* name : {"Slide", "Ladder", "Flag"})
    {
        describe(name)->setProperty(kRigidBodyPropertiesListToken, bodies, kAllocBucketGeneral);
    }
    // Ladder does not set this property and is still made, so a sub-entity is left out only when
    // its description says false.
    mResources.descriptions["Flag"]->setProperty(kCreateInPreviewToken, false, kAllocBucketGeneral);
    ZKURefCountedPtr<IZKPropertyMap> const made = creation("Slide");
    // Set on the parent's creation map alone. The maps of the sub-entities say nothing about a
    // preview, so the factory has to carry this down to them.
    made->setProperty(kPreviewBuildItemToken, true, kAllocBucketGeneral);
    // Added ahead of Ladder, so the test also shows that leaving one sub-entity out does not stop
    // those after it.
    addChild(*made, creation("Flag"));
    addChild(*made, creation("Ladder"));

    IZKEntity* const preview = create(made);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(mGroup.getNumEntities(), 2u);
    EXPECT_EQ(mGroup.getEntity(ZKStringToken("Flag")), nullptr);
    EXPECT_EQ(std::count(mLog.begin(), mLog.end(), "nav shape"), 0);
    mManager.adopt(preview);
    mManager.adopt(mGroup.getEntity(ZKStringToken("Ladder")));

    mLog.clear();
    // Uses the same description of Flag, now without a preview, so its setting no longer keeps it
    // out.
    mManager.adopt(create(creation("Flag")));
    EXPECT_EQ(mLog.back(), "group Flag") << "outside a preview it is made";
}

TEST_F(QXEntityFactoryTest, APreviewWithoutRigidBodyPropertiesIsRefusedWithOneReport)
{
    describe("Swing");
    ZKURefCountedPtr<IZKPropertyMap> const made = creation("Swing");
    made->setProperty(kPreviewBuildItemToken, true, kAllocBucketGeneral);
    EXPECT_EQ(create(made), nullptr);
    ASSERT_EQ(mErrors.reports.size(), 1u);
    EXPECT_NE(mErrors.reports[0].find("\"Swing\" is not made"), std::string::npos) << mErrors.reports[0];
    // The refusal has to come before the entity joins the group, or the group would hold something
    // the caller never received.
    EXPECT_EQ(mGroup.getNumEntities(), 0u);
}

TEST_F(QXEntityFactoryTest, InstanceDataIsTheCreationMapOnlyWhenNotDuplicatedAndGetsMovedDescriptionValues)
{
    ZKURefCountedPtr<IZKPropertyMap> const description = describe("Bench");
    ZKURefCountedPtr<IZKPropertyMap> const moved = newMap();
    // Both values are meant for the instance, but the creation map already has a scale of 1.5,
    // which must win over 3.0. It has no height, so 2.0 is filled in.
    moved->setProperty(kEntityScaleToken, 3.0f, kAllocBucketGeneral);
    moved->setProperty(kHeightToken, 2.0f, kAllocBucketGeneral);
    description->setProperty(kMoveToInstanceListToken, moved, kAllocBucketGeneral);
    for (bool keep : {false, true})
    {
        ZKURefCountedPtr<IZKPropertyMap> const made = creation("Bench");
        made->setProperty(kEntityScaleToken, 1.5f, kAllocBucketGeneral);
        // With true the creation map itself becomes the instance data, so the height moved in from
        // the description shows up in it. With false the factory works on a copy and the creation
        // map stays without a height.
        made->setProperty(kDoNotDupeEntityInstanceToken, keep, kAllocBucketGeneral);
        IZKEntity* const entity = create(made);
        ASSERT_NE(entity, nullptr);
        EXPECT_FLOAT_EQ(entity->getFloat(kEntityScaleToken), 1.5f) << "not overwritten";
        EXPECT_FLOAT_EQ(entity->getInstancePropertyMap()->getFloat(kHeightToken), 2.0f) << "moved into the instance";
        EXPECT_EQ(made->getPropertyPointerConst<float>(kHeightToken) != nullptr, keep);
        mManager.adopt(entity);
    }
}

TEST_F(QXEntityFactoryTest, ADescriptionKeepsTheTypesItInheritsAndGetsTheControllersOfEachLayerOnce)
{
    // Makes a list with a single named controller, so each layer below can be recognised by its
    // controller's name.
    auto const controllers = [this](char const* name) {
        ZKURefCountedPtr<IZKPropertyMap> const controller = newMap();
        controller->setProperty(kNameToken, ZKStringToken(name), kAllocBucketGeneral);
        ZKURefCountedPtr<IZKPropertyVector> const list(new ZKPropertyVector);
        list->addProperty(kPropertyType_propertymap, makeValue(controller));
        return list;
    };
    ZKURefCountedPtr<IZKPropertyMap> const base = describe("Base");
    base->setProperty(kControllerTypeToken, kControllerBehavior, kAllocBucketGeneral);
    base->setProperty(kMotionTypeToken, kMotionKeyframed, kAllocBucketGeneral);
    base->setProperty(kControllerDescriptionToken, controllers("Shared"), kAllocBucketGeneral);
    // The derived layer itself holds two properties. Its model name, motion type and controller
    // type come from the base, and so its scene still loads.
    ZKURefCountedPtr<IZKPropertyMap> const own = newMap();
    own->setProperty(kNameToken, ZKStringToken("Derived"), kAllocBucketGeneral);
    // Both layers use the same key, so an ordinary lookup would stop at "Own". The factory has to
    // visit the layers one by one to get "Shared" as well.
    own->setProperty(kControllerDescriptionToken, controllers("Own"), kAllocBucketGeneral);
    ZKURefCountedPtr<ZKArchetypePropertyMap> const derived(
        new (kAllocBucketGeneral) ZKArchetypePropertyMap(ZKUResourceName(u"Derived"), own));
    derived->addArchetype(base);
    mResources.descriptions["Derived"] = derived;

    IZKEntity* const entity = create(creation("Derived"));
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(entity->getPropertyConst<eControllerType>(kControllerTypeToken), kControllerBehavior);
    EXPECT_EQ(entity->getPropertyConst<eMotionType>(kMotionTypeToken), kMotionKeyframed);
    // The check for missing types must look through the layers. Testing this map alone would add a
    // default motion or controller type, raise the size above 2 and hide the base's values.
    EXPECT_EQ(own->size(), 2u) << "no default written over what the base gives";
    FactoryLog made;
    std::copy_if(mLog.begin(), mLog.end(), std::back_inserter(made), [](std::string const& line) {
        // rfind with position 0 matches at the start of the line only, so "physics 3" is kept
        // while "initializePhysics 3" is left out.
        return line.rfind("physics", 0) == 0 || line.rfind("controller", 0) == 0;
    });
    // The derived layer's controller comes before the inherited one, and each is made once.
    EXPECT_EQ(made, (FactoryLog{"physics 3", "controller Own for Derived", "controller Shared for Derived"}));
    EXPECT_TRUE(mErrors.reports.empty());
    mManager.adopt(entity);
}
