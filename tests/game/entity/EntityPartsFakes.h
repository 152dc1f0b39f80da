/*
 * Fakes that either log what they are asked or answer from public vectors, so a test can set up
 * the input and read back the calls without the real owners. The navigation fake copies a call's
 * arguments into one record and appends it to a single list, which keeps the order between
 * different kinds of call. The topology answers from vectors the test fills beforehand. The
 * behaviour kit hands out simple behaviours and components, and holds references to the components
 * it made and to the behaviours they were given.
 */
#pragma once
// Stand-ins for the owners the game's entity parts call before those owners exist: the navigation
// manager's shape calls, the topology of a scene, and the behaviour side of the animation kit.
#include "animation/IZKBehavior.h"
#include "animation/IZKBehaviorKit.h"
#include "core/file/ZKUResourceName.h"
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKULineSegment.h"
#include "core/math/ZKUTransform.h"
#include "entity/EntityFakes.h"
#include "physics/IZKNavigationManager.h"
#include "render/IZKTopologyComponent.h"
#include "support/FakePhysicsWorld.h"

#include <optional>
#include <string>
#include <vector>

// Records every shape call in order.
class FakeNavigationManager : public IZKNavigationManager
{
public:
    // A method fills just the fields it has arguments for. The others keep the defaults below and
    // say nothing about the call, so look at the kind first.
    struct Call
    {
        std::string kind; // "nav", "culling", "feelers", "remove" or "tree"
        ZKUVector3 position;
        float radius = 0.0f;
        // A copy, so the record outlives the caller's vector. Empty means that null was passed, or
        // that this kind of call has no direction.
        std::optional<ZKUVector3> direction;
        unsigned int parentGUID = 0;
        unsigned int entityGUID = 0;
        bool anchor = false;
        bool blocking = false;
        eNavShapeType type = kNavShapeLand;
        bool interactable = false;
        int teleportID = 0;
        int climbSetID = 0;
        int animalSize = 0;
        int minAnimalSize = 0;
        float bias = 0.0f;
        bool doNotCut = false;
        bool hasDestinations = false;
        // The caller's own pointer, not a copy: it tells which edge was passed, and may be read
        // through only while that edge lives.
        ZKULineSegment const* edge = nullptr;
        float distance = 0.0f;
    };

    // The second property vector and the shape category are not recorded, and of the destinations
    // only whether a list was given.
    void addNavShape(ZKUVector3 const& position, float radius, ZKURefCountedPtr<IZKPropertyVector> const& destinations,
                     ZKURefCountedPtr<IZKPropertyVector> const&, ZKUVector3 const* direction,
                     ZKEntityHandle const& parent, ZKEntityHandle const& entity, bool anchor, bool blocking,
                     eNavShapeType type, bool interactable, eNavSystemShapeCategories, int teleportID,
                     int climbSetID, int animalSize, int minAnimalSize, float const& bias,
                     bool const& doNotCut) override
    {
        Call call;
        call.kind = "nav";
        call.position = position;
        call.radius = radius;
        if (direction != nullptr)
        {
            call.direction = *direction;
        }
        call.parentGUID = parent.getGUID();
        call.entityGUID = entity.getGUID();
        call.anchor = anchor;
        call.blocking = blocking;
        call.type = type;
        call.interactable = interactable;
        call.teleportID = teleportID;
        call.climbSetID = climbSetID;
        call.animalSize = animalSize;
        call.minAnimalSize = minAnimalSize;
        call.bias = bias;
        call.doNotCut = doNotCut;
        call.hasDestinations = static_cast<bool>(destinations);
        calls.push_back(call);
    }
    void addCullingShape(ZKEntityHandle const& parent, ZKEntityHandle const& entity, ZKUVector3 const& position,
                         float radius, eNavShapeType type) override
    {
        Call call;
        call.kind = "culling";
        call.position = position;
        call.radius = radius;
        call.parentGUID = parent.getGUID();
        call.entityGUID = entity.getGUID();
        call.type = type;
        calls.push_back(call);
    }
    void constructNavFeelers(ZKULineSegment const* edge, float const& distance, ZKUTransform const&,
                             bool) override
    {
        Call call;
        call.kind = "feelers";
        call.edge = edge;
        call.distance = distance;
        calls.push_back(call);
    }
    // Earlier records stay in the list: it is a history of calls, not the set of shapes present
    // now.
    void removeNavShape(ZKEntityHandle const& parent, ZKEntityHandle const& entity) override
    {
        Call call;
        call.kind = "remove";
        call.parentGUID = parent.getGUID();
        call.entityGUID = entity.getGUID();
        calls.push_back(call);
    }
    void addTreeInfo(ZKEntityHandle const& entity) override
    {
        Call call;
        call.kind = "tree";
        call.entityGUID = entity.getGUID();
        calls.push_back(call);
    }

    std::vector<std::string> kinds() const
    {
        std::vector<std::string> out;
        for (Call const& call : calls)
        {
            out.push_back(call.kind);
        }
        return out;
    }

    std::vector<Call> calls;
};

// Edges with per-edge feeler distances; a negative distance reads as the caller's fallback.
class FakeTopology : public IZKTopologyComponent
{
public:
    unsigned long numBoundaryEdges() const override { return edges.size(); }
    ZKULineSegment const* getBoundaryEdge(unsigned long index) const override
    {
        // Points into the vector, so adding edges later can move the storage and leave this
        // pointer dangling.
        return index < edges.size() ? &edges[index] : nullptr;
    }
    float getFeelerDistance(unsigned long index, float fallback) const override
    {
        // With distances {2, -1} and a fallback of 5, edge 0 gives 2, edge 1 gives 5, and edge 2,
        // which has no entry, gives 5 as well. Zero counts as a real distance.
        return index < distances.size() && distances[index] >= 0.0f ? distances[index] : fallback;
    }

    std::vector<ZKULineSegment> edges;
    std::vector<float> distances;
};

// A behaviour that remembers whether it is a clone and which entity it was made for.
class FakeBehavior : public IZKBehavior
{
public:
    FakeBehavior(bool isClone, unsigned int entityGUID) : isClone(isClone), entityGUID(entityGUID) {}

    bool createAndLoadBehaviorResources(IZKUResourceManager const&, ZKUnicodeString const&, ZKUnicodeString const&,
                                        ZKStringToken const&, ZKEntityHandle const&) override
    {
        return true;
    }
    ZKURefCountedPtr<IZKBehavior> clone(IZKUResourceManager const&, ZKEntityHandle const& entity, bool) override
    {
        // Counted on the behaviour that was cloned; the clone starts its own count at 0.
        ++clones;
        return ZKURefCountedPtr<IZKBehavior>(new FakeBehavior(true, entity.getGUID()));
    }

    bool isClone;
    unsigned int entityGUID;
    int clones = 0;
};

// Loads a behaviour for every file except the failing ones, and makes fake components that it
// keeps alive for the test.
class FakeBehaviorKit : public IZKBehaviorKit
{
public:
    struct Made
    {
        ZKURefCountedPtr<IZKBehavior> behavior;
        eControllerType controllerType;
        bool usesClone;
        // This reference keeps the component alive, since the kit's caller receives only a plain
        // pointer.
        ZKURefCountedPtr<FakeBehaviorComponent> component;
    };

    ZKURefCountedPtr<IZKBehavior> loadBehavior(IZKUResourceManager const&, ZKUResourceName const& file) override
    {
        // Counted before the failing files are looked at, so a refused load counts too.
        ++loads;
        for (std::u16string const& failing : failingFiles)
        {
            if (failing == file.getStr().c_str())
            {
                return nullptr;
            }
        }
        // An original has GUID 0; a real entity's GUID appears only on clones.
        return ZKURefCountedPtr<IZKBehavior>(new FakeBehavior(false, 0));
    }
    IZKBehaviorComponent* createBehaviorComponent(ComponentArgs const& args) override
    {
        ZKURefCountedPtr<FakeBehaviorComponent> component(new FakeBehaviorComponent);
        // Must happen before the return: the local reference ends with the method, and without the
        // one stored here the returned pointer would refer to a destroyed component.
        made.push_back({args.behavior, args.controllerType, args.usesClone, component});
        return component.get();
    }

    int loads = 0;
    std::vector<std::u16string> failingFiles;
    std::vector<Made> made;
};
