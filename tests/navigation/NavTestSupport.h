/*
 * Lets navigation code run in a test without a physics world or a loaded setting. A test puts
 * spheres into the representation through add(), which hands back the stored shape so that its
 * fields can be adjusted, then calls regenerate() before it searches or counts shapes. Ground and
 * water questions go through NavFakeSetting to the discs and the box that the test filled in, and
 * the ray cast keeps a log of the layers asked for.
 */
#pragma once
// The navigation tests' fixture: a bus with the engine's message types, entities in a test manager,
// a fake world ray cast over flat ground discs, and a fake setting lending it and its water.
#include "core/math/ZKUTransform.h"
#include "core/message/ZKUListener.h"
#include "core/message/ZKUMsg.h"
#include "entity/EntityTestSupport.h"
#include "game/setting/IZKSetting.h"
#include "navigation/ZKNavigationManager.h"
#include "navigation/ZKNavigationRep.h"
#include "physics/IZKPhysicsShapePool.h"
#include "physics/IZKWater.h"
#include "physics/IZKWorldRayCast.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "support/RecordingErrorHandler.h"

#include <algorithm>
#include <map>
#include <vector>

// Counts the messages of each type it was subscribed to.
class NavMessageCounter : public ZKUListener
{
public:
    // Types left out of the list get no subscription, so a missing count for one of them doesn't
    // show that it was never sent.
    NavMessageCounter(IZKUMessageHandler& bus, std::initializer_list<unsigned int> types) : ZKUListener(bus)
    {
        for (unsigned int type : types)
        {
            bus.subscribeToMessage(type, this);
        }
    }
    void processMessage(ZKUMessage const& message) override { ++counts[message.getTypeId()]; }

    // A type gets its entry with its first message. Reading a type through operator[] inserts a
    // zero, while find() leaves the map as it was.
    std::map<unsigned int, int> counts;
};

// Horizontal discs at given heights: a ray straight down hits every disc under it, nearest first.
class NavFakeRayCast : public IZKWorldRayCast
{
public:
    struct Disc
    {
        ZKUVector3 centre;
        float radius = 0.0f;
        eZKSurfaceType surface = kSurfaceTypeDirt;
        ZKEntityHandle entity;
    };

    // Takes the front of the sorted list from the overload below, which is the hit nearest to the
    // start of the ray. On a miss the caller's hit stays untouched.
    bool castRay(eZKCollisionLayer layer, ZKUVector3 const& from, ZKUVector3 const& to,
                 ZKRayPickOutput& hit) const override
    {
        Hits hits;
        if (!castRay(layer, from, to, &hits))
        {
            return false;
        }
        hit = hits.front();
        return true;
    }
    bool castRay(eZKCollisionLayer layer, ZKUVector3 const& from, ZKUVector3 const& to, Hits* hits) const override
    {
        // Noted before any disc is tested, so a cast that misses is logged too. The other two
        // overloads end up here, so each cast leaves exactly one entry.
        layers.push_back(layer);
        std::vector<ZKRayPickOutput> found;
        for (Disc const& disc : discs)
        {
            // Only the start's x and z are compared with the disc, so the ray is treated as
            // vertical even if its end lies to the side.
            float const dx = from.x - disc.centre.x;
            float const dz = from.z - disc.centre.z;
            float const top = std::max(from.y, to.y);
            float const bottom = std::min(from.y, to.y);
            // The rim and both ends of the ray count as hits. Taking top and bottom from the two
            // heights lets a ray run upwards as well.
            if (dx * dx + dz * dz <= disc.radius * disc.radius && disc.centre.y <= top && disc.centre.y >= bottom)
            {
                ZKRayPickOutput hit;
                hit.entity = disc.entity;
                hit.position = ZKUVector3(from.x, disc.centre.y, from.z);
                // The share of the ray travelled before the hit: from height 10 to 0, a disc at 8
                // gives (10 - 8) / (10 - 0) = 0.2. The two ends must differ in height, since their
                // difference is the divisor.
                hit.fraction = (from.y - disc.centre.y) / (from.y - to.y);
                hit.surfaceType = static_cast<unsigned int>(disc.surface);
                found.push_back(hit);
            }
        }
        std::sort(found.begin(), found.end(),
                  [](ZKRayPickOutput const& a, ZKRayPickOutput const& b) { return a.fraction < b.fraction; });
        // A null list is allowed for a caller that only wants to know whether something was hit.
        // New hits go after those already in the list, and only the new ones are in order among
        // themselves.
        if (hits != nullptr)
        {
            hits->insert(hits->end(), found.begin(), found.end());
        }
        return !found.empty();
    }
    bool castRay(eZKCollisionLayer layer, ZKUVector3 const& from, ZKUVector3 const& to, float& fraction,
                 ZKUVector3& normal) const override
    {
        ZKRayPickOutput hit;
        if (!castRay(layer, from, to, hit))
        {
            return false;
        }
        fraction = hit.fraction;
        // The discs are horizontal, so the normal is straight up for every hit.
        normal = ZKUVector3(0.0f, 1.0f, 0.0f);
        return true;
    }

    std::vector<Disc> discs;
    // Mutable because the casts are const but still have to log their layer.
    mutable std::vector<eZKCollisionLayer> layers;
};

// Water inside a box given by its corners.
class NavFakeWater : public IZKWater
{
public:
    void collectGeometry(int, ZKRProcessMap&, IZKViewRenderer&) override {}
    bool waterOcclusionEnabled() const override { return false; }
    void removeWaterEntity(unsigned int) override {}
    void registerWaterShape(hkpRigidBody const&, eZKCollisionLayer, ZKUTransform const&, unsigned int) override {}
    // The faces of the box belong to the water. Each component of low must not exceed that of
    // high, or no point is inside.
    bool isPointInWater(ZKUVector3 const& p) const override
    {
        return p.x >= low.x && p.x <= high.x && p.y >= low.y && p.y <= high.y && p.z >= low.z && p.z <= high.z;
    }

    ZKUVector3 low;
    ZKUVector3 high;
};

class NavFakeSetting : public IZKSetting
{
public:
    IZKEntityMgr* getEntityManager() const override { return nullptr; }
    IZKBackdropCameraManager* getCameraManager() const override { return nullptr; }
    IZKWorldRayCast const* getRayCast() const override { return &rayCast; }
    ZKURefCountedConstPtr<IZKPropertyMap> getSettingData() const override { return data; }
    ZKIdentifier getInstanceID() const override { return {}; }
    IZKWater* getWater() const override { return water; }
    std::span<ZKEntityHandle const> getEntitiesInWater() const override { return {}; }

    NavFakeRayCast rayCast;
    // Not owned. While it is null the setting reports no water at all, so a test that needs water
    // points it at a box that outlives its use.
    NavFakeWater* water = nullptr;
    ZKURefCountedConstPtr<IZKPropertyMap> data;
};

class NavFakeShapePool : public IZKPhysicsShapePool
{
public:
    void registerQueryShape(hkpRigidBody*, ZKEntityHandle&, bool) override {}
    void registerShape(hkpRigidBody*, hkpRigidBody*, ZKEntityHandle&) override {}
    void update() override {}
    void cleanupShapePool() override {}
    bool pointInShapePhantom(hkVector4 const&, hkpShapePhantom*) override { return false; }
};

// Options of one sphere for the helpers below.
struct NavSphere
{
    ZKUVector3 centre;
    float radius = 1.0f;
    eNavShapeType type = kNavShapeLand;
    bool interactable = true;
    int maxSize = 2;
    int minSize = 0;
    float bias = 0.0f;
    bool notCuttable = false;
    int teleportID = -1;
    int climbSetID = -1;
};

class NavTest : public EntityTest
{
protected:
    // The representation is started here, so a test can add shapes to mRep at once. One that
    // builds its own representation has to call startup() itself.
    NavTest() { mRep.startup(); }

    ZKEntityHandle handle(unsigned int guid) { return ZKEntityHandle(guid, &mManager); }

    // A list of teleport or climb-set IDs as records hold them.
    static ZKURefCountedPtr<IZKPropertyVector> ids(std::initializer_list<int> values)
    {
        ZKURefCountedPtr<IZKPropertyVector> const list(new ZKPropertyVector);
        for (int value : values)
        {
            list->addProperty(kPropertyType_int,
                              ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, value));
        }
        return list;
    }

    // Adds a nav sphere to the representation, owned by the entity of that GUID (0: none).
    ZKNavShape* add(ZKNavigationRep& rep, NavSphere const& s, unsigned int owner = 0)
    {
        // The three null arguments mean that shapes added here carry no ID lists. A test that
        // needs a teleport with destinations calls addNavShape directly.
        rep.addNavShape(s.centre, s.radius, nullptr, nullptr, nullptr, ZKEntityHandle(), handle(owner), false, false,
                        s.type, s.interactable, s.teleportID, s.climbSetID, s.maxSize, s.minSize, s.bias,
                        s.notCuttable);
        // Relies on the new shape being the last in the list, so it has to be read before anything
        // else is added.
        return rep.getNavigatibleRep().back();
    }
    ZKNavShape* add(NavSphere const& s, unsigned int owner = 0) { return add(mRep, s, owner); }

    void regenerate() { mRep.regenerateNavRep(mTerrain); }

    static int usableCount(ZKNavigationRep::ShapeList const& shapes, bool fillers)
    {
        return static_cast<int>(std::count_if(shapes.begin(), shapes.end(), [fillers](ZKNavShape const* s) {
            return s->isUsable() && s->mFiller == fillers;
        }));
    }

    // Declared before mRep, which keeps its address: members are built in this order and destroyed
    // in reverse, so the pool outlives the representation.
    ZKPathingNodePool mPool{ZKPathingNodePool::kPlannerNodeCount};
    ZKNavigationRep mRep{&mPool, mBus};
    ZKNavFeelerTerrainCollisionOperator mTerrain;
};
