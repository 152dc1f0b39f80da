#pragma once
// Shared pieces of the movement and head-look tests: a graph that keeps what the AI writes and
// answers the movement's questions, and an animal with its movement and head-look records over a
// real navigation graph of circles.
#include "InnerStateTestSupport.h"
#include "ai/JVRAnimalRecordFactory.h"
#include "core/math/ZKUTransform.h"
#include "entity/IZKMovementInfo.h"
#include "entity/ZKHeadlookInfoFactory.h"
#include "entity/ZKPerceptionInfo.h"
#include "entity/IZKHeadlookInfo.h"
#include "navigation/NavTestSupport.h"
#include "navigation/ZKNavigationManager.h"
#include "physics/ZKNavMessageTypeRegistry.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// Also keeps bools, snap directions and climbing requests, reports a turn radius when given one and puts its
// head bone where told.
class MovementGraph : public InnerStateGraph
{
public:
    bool getVariableValueBool(ZKStringToken const& name, bool& out) const override
    {
        auto const found = bools.find(name.getStr().c_str());
        return found != bools.end() && (out = found->second, true);
    }
    void setVariableValueBool(ZKStringToken const& name, bool value) override { bools[name.getStr().c_str()] = value; }
    bool getTurnRadiusFromCurrentModifier(float& radius) const override
    {
        return hasTurnRadius && (radius = turnRadius, true);
    }
    ZKUTransform getHeadBoneTransform() const override
    {
        ZKUTransform head;
        head.setTranslation(headPosition);
        return head;
    }
    // A docking spline straight from the pose to the dock.
    bool generateDockingPath(ZKUVector3 const& from, ZKUVector3 const&, ZKUVector3 const& dockPoint, ZKUVector3 const&,
                             float, float) override
    {
        spline = {from, dockPoint};
        return true;
    }
    int getNumControlPoints() const override { return static_cast<int>(spline.size()); }
    bool getControlPoint(int index, ZKUVector3& out) const override
    {
        return index >= 0 && index < getNumControlPoints() && (out = spline[static_cast<std::size_t>(index)], true);
    }
    void snapTo(ZKUVector3 const&, ZKUVector3 const& direction) override { snapDirections.push_back(direction); }
    bool resetPlannerForClimbing(char const* name, float radius) override
    {
        climbResets.emplace_back(name, radius);
        return true;
    }
    bool generatePathForClimbing(ZKUVector3 const& from, ZKUVector3 const& to) override
    {
        climbPaths.emplace_back(from, to);
        return true;
    }
    int count(std::string const& event) const { return static_cast<int>(std::ranges::count(events, event)); }

    std::map<std::string, bool> bools;
    std::vector<ZKUVector3> snapDirections;
    std::vector<std::pair<std::string, float>> climbResets;
    std::vector<std::pair<ZKUVector3, ZKUVector3>> climbPaths;
    bool hasTurnRadius = false;
    float turnRadius = 0.5f;
    ZKUVector3 headPosition;
    std::vector<ZKUVector3> spline;
};

class MovementTest : public AITest
{
protected:
    MovementTest()
    {
        ZKNavMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        mNav.setEntityManager(mManager);
        mNav.startup();
        mNav.setCurrentSetting(&mSetting);
    }
    ~MovementTest() override { mNav.shutdown(); }

    // A floor of circles along x from 0 to 12.
    void buildFloor()
    {
        for (int i = 0; i <= 8; ++i)
        {
            mNav.addNavShape({1.5f * static_cast<float>(i), 0, 0}, 1.0f, nullptr, nullptr, nullptr, ZKEntityHandle(),
                             ZKEntityHandle(), false, false, kNavShapeLand, true, kNavShapeCategoryDefault, -1, -1, 2,
                             0, mNoBias, mNoCut);
        }
        mNav.update(&mShapePool);
    }
    // An animal with its records, the graph and the own variables the movement writes in place,
    // facing +x at position.
    IZKEntity& movingAnimal(ZKUVector3 const& position, unsigned int guid = 1)
    {
        Map const own = newMap();
        for (ZKPropertyKey const* key : {&kInTransitionToken, &kHasPartialRouteToken, &kCurrentlyMovingToken})
        {
            own->setProperty(*key, false, kAllocBucketGeneral);
        }
        IZKEntity& entity = animal(guid, "Animal", newMap(), &mGraph, own);
        ZKUTransform world;
        world.setCol(0, {0, 0, -1});
        world.setCol(1, {0, 1, 0});
        world.setCol(2, {1, 0, 0});
        world.setTranslation(position);
        entity.setWorldTransform(world, false);
        JVRAnimalRecordFactory().addRecords(entity, perceptionOf(entity));
        entity.setProperty(kHeadlookInfoToken, ZKURefCountedPtr<IZKHeadlookInfo>(ZKHeadlookInfoFactory().create()),
                           kAllocBucketGeneral);
        return entity;
    }
    static ZKURefCountedPtr<ZKPerceptionInfoContainer> perceptionOf(IZKEntity& entity)
    {
        return entity.getPropertyConst<ZKURefCountedPtr<ZKPerceptionInfoContainer>>(kPerceptionInfoContainerToken);
    }
    static ZKURefCountedPtr<IZKMovementInfo> movementOf(IZKEntity& entity)
    {
        return entity.getPropertyConst<ZKURefCountedPtr<IZKMovementInfo>>(kMovementInfoToken);
    }
    // An entity at position, put in the animal's slot; the record lives as long as the test.
    IZKEntity& place(IZKEntity& animal, ePerceptionInfoTypes slot, unsigned int guid, char const* name,
                     ZKUVector3 const& position)
    {
        IZKEntity& entity = spawn(guid, name);
        entity.setWorldTranslation(position);
        mRecords.push_back(std::make_unique<ZKPerceptionInfo>(ZKEntityHandle(&entity, &mManager), nullptr, mTime));
        perceptionOf(animal)->setPerceptionInfo(slot, mRecords.back().get());
        return entity;
    }
    void frames(IZKUpdateable& controller, int count)
    {
        for (int i = 0; i < count; ++i)
        {
            controller.update();
            mClock.update();
        }
    }

    float const mNoBias = 0.0f;
    bool const mNoCut = false;
    NavFakeSetting mSetting;
    NavFakeShapePool mShapePool;
    ZKNavigationManager mNav{mBus, mErrors};
    InnerStateClock mClock;
    MovementGraph& mGraph = *new MovementGraph;
    ZKURefCountedPtr<MovementGraph> const mGraphHold{&mGraph};
    std::vector<std::unique_ptr<ZKPerceptionInfo>> mRecords;
};
