// The sample exhibit's navigation: the entities' descriptions on the baked disc fed through the
// navigation record loader into the navigation manager, regenerated once, and searched across.
#include "core/file/ZKUResourceName.h"
#include "core/file/ZKUResourceType.h"
#include "core/math/ZKUTransform.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUListener.h"
#include "entity/TestEntityMgr.h"
#include "entity/ZKEntity.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "game/entity/QXNavRepLoader.h"
#include "game/setting/IZKSetting.h"
#include "navigation/ZKCullShape.h"
#include "navigation/ZKNavRouteSnapShot.h"
#include "navigation/ZKNavigationManager.h"
#include "physics/IZKPhysicsShapePool.h"
#include "physics/IZKWorldRayCast.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyCopierVisitorDeep.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "render/IZKTopologyComponent.h"
#include "resource/IZKAResourceSystem.h"
#include "resource/IZKUResourceManager.h"
#include "support/RecordingErrorHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{
// The exhibit's floor as the ray casts see it: flat at height 0.
class ExhibitFloorRayCast : public IZKWorldRayCast
{
public:
    // Succeeds only for a ray that starts at or above height 0 and ends at or below it. The
    // collision layer is ignored, and the other two overloads forward here, so this one decides
    // what every ray meets.
    bool castRay(eZKCollisionLayer, ZKUVector3 const& from, ZKUVector3 const& to, ZKRayPickOutput& hit) const override
    {
        // A ray starting under the floor or ending above it is a miss, and the caller's hit is
        // left untouched.
        if (from.y < 0.0f || to.y > 0.0f)
        {
            return false;
        }
        // The hit lies directly below the start, keeping its x and z, which is the point on the
        // ray when the ray is vertical.
        hit.position = ZKUVector3(from.x, 0.0f, from.z);
        // The share of the drop covered before height 0: from y = 2 down to y = -3 gives 2 / 5 =
        // 0.4.
        hit.fraction = from.y / (from.y - to.y);
        return true;
    }
    // Appends at most one hit and does not clear the list first. With a null list the caller still
    // gets the yes or no.
    bool castRay(eZKCollisionLayer layer, ZKUVector3 const& from, ZKUVector3 const& to, Hits* hits) const override
    {
        ZKRayPickOutput hit;
        bool const found = castRay(layer, from, to, hit);
        if (found && hits != nullptr)
        {
            hits->push_back(hit);
        }
        return found;
    }
    bool castRay(eZKCollisionLayer layer, ZKUVector3 const& from, ZKUVector3 const& to, float& fraction,
                 ZKUVector3&) const override
    {
        ZKRayPickOutput hit;
        bool const found = castRay(layer, from, to, hit);
        // On a miss the caller's fraction keeps the value it came in with; the last vector
        // argument is not written in either case.
        fraction = found ? hit.fraction : fraction;
        return found;
    }
};

// Supplies only ray casts. The managers, the data and the water come back null and the list of
// entities in water empty, so the graph here is built without a water object from the setting.
class ExhibitSetting : public IZKSetting
{
public:
    IZKEntityMgr* getEntityManager() const override { return nullptr; }
    IZKBackdropCameraManager* getCameraManager() const override { return nullptr; }
    // Points at the member below, so the result is valid only while this setting lives.
    IZKWorldRayCast const* getRayCast() const override { return &floor; }
    ZKURefCountedConstPtr<IZKPropertyMap> getSettingData() const override { return nullptr; }
    ZKIdentifier getInstanceID() const override { return {}; }
    IZKWater* getWater() const override { return nullptr; }
    std::span<ZKEntityHandle const> getEntitiesInWater() const override { return {}; }

    ExhibitFloorRayCast floor;
};

class ExhibitShapePool : public IZKPhysicsShapePool
{
public:
    void registerQueryShape(hkpRigidBody*, ZKEntityHandle&, bool) override {}
    void registerShape(hkpRigidBody*, hkpRigidBody*, ZKEntityHandle&) override {}
    void update() override {}
    void cleanupShapePool() override {}
    // No point is ever inside a phantom, so this pool never reports an overlap.
    bool pointInShapePhantom(hkVector4 const&, hkpShapePhantom*) override { return false; }
};

class ExhibitNavigationCounter : public ZKUListener
{
public:
    explicit ExhibitNavigationCounter(IZKUMessageHandler& bus) : ZKUListener(bus)
    {
        bus.subscribeToMessage(ZKAMsg::NavRepChanged, this);
    }
    // Counts without checking the type, which holds because the constructor subscribes to a single
    // message.
    void processMessage(ZKUMessage const&) override { ++changes; }

    int changes = 0;
};
} // namespace

TEST(ExhibitNavigationSampleDiscTest, TheExhibitsEntitiesGiveAGraphThatRoutesAroundRocksAndPond)
{
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    TestEntityMgr entities(services.getMessageHandler());
    // An entity of that GUID at the position over a copy of the description (when given).
    auto makeEntity = [&](unsigned int id, ZKUVector3 const& position, IZKPropertyMap const* description) {
        ZKURefCountedPtr<IZKPropertyMap> const map(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
        if (description != nullptr)
        {
            // A deep copy gives the entity a map of its own, so the GUID written below does not go
            // into the loaded description, which is const.
            ZKPropertyCopierVisitorDeep copier(*map, services.getPropertyKeyToTypeMap());
            description->acceptPropertyVisitor(copier);
        }
        // Written after the copy, so that the id passed in is the last GUID set on the map.
        map->setProperty(kGUIDToken, id, kAllocBucketGeneral);
        ZKURefCountedPtr<ZKEntity> const entity(new (kAllocBucketGeneral) ZKEntity(map));
        ZKUTransform place;
        place.setTranslation(position);
        entity->setWorldTransform(place, false);
        entities.adopt(entity);
        entities.addEntityToWorld(*entity);
        return ZKURefCountedPtr<IZKEntity>(entity.get());
    };
    IZKUMessageHandler& bus = services.getMessageHandler();
    RecordingErrorHandler errors;
    ExhibitSetting setting;
    ExhibitShapePool pool;
    // Subscribed before the manager exists, so no change message the manager sends can be missed.
    ExhibitNavigationCounter counter(bus);
    ZKNavigationManager nav(bus, errors);
    nav.setEntityManager(entities);
    nav.startup();
    nav.setCurrentSetting(&setting);

    // Incremented before each use: the four descriptions get 901 to 904, and the two animals
    // further down 905 and 906.
    unsigned int guid = 900;
    for (char16_t const* name : {u"Objects/Exhibit/Ground.dsc", u"Objects/Exhibit/Water.dsc",
                                 u"Objects/Exhibit/Rocks.dsc", u"Objects/Exhibit/Fence.dsc"})
    {
        ZKURefCountedConstPtr<IZKPropertyMap> const description =
            services.getResourceSystem().getResourceManager().loadTypedConst<IZKPropertyMap>(ZKUResourceName(name),
                                                                                            true, kResourceTypePMap);
        // Stops the test here, since the description is needed for the entity made next.
        ASSERT_TRUE(description);
        ZKURefCountedPtr<IZKEntity> const entity = makeEntity(++guid, ZKUVector3(), description.get());
        ZKURefCountedConstPtr<IZKTopologyComponent> noTopology;
        EXPECT_TRUE(QXNavRepLoader(errors).loadNavRepLoaderFromPropertyMap(
            nav, ZKEntityHandle(entity.get(), &entities), ZKUTransform(), false, noTopology, 0, entities));
    }
    EXPECT_TRUE(errors.reports.empty());
    // Updated twice on purpose: the count of one below shows that the four loads share one
    // regeneration and that another update with nothing new adds none.
    nav.update(&pool);
    nav.update(&pool);
    EXPECT_EQ(nav.getRegenerationCount(), 1u);
    EXPECT_EQ(counter.changes, 1);

    // Shapes and bridges by kind.
    EXPECT_EQ(std::string(nav.describeNavRep().c_str()),
              "Navigation: 50 ground and 4 water circles (7 cut), 37 fillers, 3 culling shapes, 7 blockers; "
              "bridges: 0 jump, 0 water, 1 teleport, 0 climb.");
    ZKNavigationRep const& rep = *nav.getNavRep();

    // From the middle of the floor to the far side of the pond: found, and no circle of the route
    // reaches into a rock.
    ZKNavRouteSnapShot route(nullptr, 1.0f, false, false);
    // Starts as partial, so the check for found passes only if the search itself writes the code.
    eNavSystemPathCodes code = kNavPathPartial;
    ASSERT_TRUE(nav.generateRoute({0, 0, 0}, {-8, 0, 12.5f}, route, code, kNavShapeLand, kNavShapeLand, 0.0f, 1,
                                  ZKUVector3(0, 0, 1), false));
    EXPECT_EQ(code, kNavPathFound);
    // An empty route would let the loop below pass without checking anything.
    ASSERT_GT(route.getRouteLength(), 0);
    for (ZKRouteShape const* shape : route.getRouteShapes())
    {
        // Land circles only, so the route goes round the pond and not through it.
        EXPECT_EQ(shape->mType, kNavShapeLand);
        for (ZKCullShape const* rock : rep.getCullingShapes())
        {
            // Two circles are clear of each other when their centres are at least the sum of the
            // radii apart. Squared lengths are compared, with a tenth of slack: radii 1 and 2 give
            // 9 * 0.9 = 8.1, so centres may come as close as about 2.85 instead of 3.
            float const reach = shape->mRadius + rock->mRadius;
            EXPECT_GE((shape->mCentre - rock->mCentre).lengthSqr(), reach * reach * 0.9f)
                << shape->mCentre.x << "," << shape->mCentre.z;
        }
    }

    // An animal standing in a rock is off the graph; one on open floor is on it.
    for (auto const& [position, reachable] : {std::pair{ZKUVector3(-8, 0.5f, -6), false},
                                              std::pair{ZKUVector3(0, 0.5f, 0), true}})
    {
        // No description is passed, so the animal's map holds just its GUID and its position alone
        // sets the two cases apart.
        ZKURefCountedPtr<IZKEntity> const animal = makeEntity(++guid, position, nullptr);
        float diameter = 0.0f;
        EXPECT_EQ(nav.isReachable(ZKEntityHandle(animal.get(), &entities), diameter), reachable) << position.x;
    }
    // Comes after the last use of the graph reference and the route, while the setting, pool and
    // entities declared earlier are still alive.
    nav.shutdown();
}
