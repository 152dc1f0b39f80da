/*
 * Lets tests check which calls reach a mesh and in what order. The logging overrides append a verb
 * and the mesh's name through one helper, so meshes that share a log interleave their entries in
 * call order. Setters choose beforehand what the pick, bounds and modifier queries answer, and the
 * skeletons and segments passed in are ignored. Vertex queries describe a mesh without vertices.
 */
#pragma once
// A mesh that writes what is asked of it into a shared log, for the model and mesh-list tests.
#include "core/math/ZKUVector3.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKStringToken.h"
#include "render/ZKRCollisionResult.h"
#include "render/model/ZKRModelMesh.h"

#include <string>
#include <vector>

class FakeModelMesh : public ZKRModelMesh
{
public:
    using Log = std::vector<std::string>;

    FakeModelMesh(char const* name, Log& log, HiddenTypes hiddenTypes = {}) : mName(name), mLog(log)
    {
        setHiddenTypes(std::move(hiddenTypes));
    }

    // A pick at this distance writes it, squared as the collider does, and the mesh's tag as normal x.
    void setHit(float distance, float tag)
    {
        // There is no way back to missing: once set, later picks hit until the mesh is gone.
        mHits = true;
        mDistance = distance;
        mTag = tag;
    }
    void setBoundsAnswer(bool answer) { mBoundsAnswer = answer; }
    void setTransformModifier(IZKRMeshTransformModifier* modifier) { mpModifier = modifier; }

    void decideMeshTransform(ZKUTransform const& world, ZKRSkeleton const*, ZKUTransform& out) const override
    {
        out = world;
    }
    void collectGeometry(int, ZKRProcessMap&, ZKUTransform const&, ZKRSkeleton const*) override
    {
        note("collect");
    }
    ZKURefCountedPtr<ZKRModelMesh> clone() override
    {
        // The copy logs into the same log. Its bounds answer and modifier are not carried over and
        // start at true and null.
        auto* copy = new (kAllocBucketGeneral) FakeModelMesh(mName.getStr().c_str(), mLog, getHiddenTypes());
        copy->mHits = mHits;
        copy->mDistance = mDistance;
        copy->mTag = mTag;
        // Written by the original after the copy is made; constructing a mesh logs nothing.
        note("clone");
        return copy;
    }
    void processMeshSource(IZKRMeshSourceProcessor const&) override { note("source"); }
    bool rayPick(ZKUTransform const&, ZKRSkeleton const*, ZKULineSegment const&,
                 ZKRCollisionResult* result) const override
    {
        // Logged before the hit is decided, so a mesh that misses still shows that it was asked.
        note("pick");
        if (!mHits)
        {
            return false;
        }
        *result->mpDistance = mDistance * mDistance;
        // The normal is optional, but the distance is written unchecked, so a caller must supply
        // mpDistance. After setHit(5, 1) it receives 25.
        if (result->mpNormal != nullptr)
        {
            *result->mpNormal = ZKUVector3(mTag, 0.0f, 0.0f);
        }
        return true;
    }
    void getMaterials(Materials& out) override
    {
        note("materials");
        // Appends one null entry and keeps what the caller's list already held.
        out.emplace_back(nullptr);
    }
    void replaceMaterial(ZKURefCountedPtr<IZKRMaterial> const&,
                         ZKURefCountedPtr<IZKRMaterial> const&) override
    {
        note("replace");
    }
    void assignMaterial(ZKURefCountedPtr<IZKRMaterial> const&) override { note("assign"); }
    void runMaterialOp(IZKRMaterialOp&) override { note("op"); }
    void drawBounds(IZKRShapeDraw&, ZKUTransform const&, ZKRSkeleton const*) const override { note("draw"); }
    bool collectWorldSpaceBounds(ZKUTransform const&, IZKRMeshBounds&) const override
    {
        note("bounds");
        return mBoundsAnswer;
    }
    unsigned int getNumVertices() const override { return 0; }
    bool getVertexComponentAtIndex(unsigned int, eZKRFastVertexElement const&,
                                   IZKRVertexComponentIO&) const override
    {
        return false;
    }
    ZKStringToken getName() const override { return mName; }
    IZKRMeshTransformModifier* getTransformModifier() override { return mpModifier; }

private:
    void note(char const* what) const { mLog.push_back(std::string(what) + " " + mName.getStr().c_str()); }

    ZKStringToken mName;
    // The log belongs to the test and must outlive the mesh and its clones. Being a reference, it
    // can be appended to from const methods.
    Log& mLog;
    bool mHits = false;
    float mDistance = 0.0f;
    float mTag = 0.0f;
    bool mBoundsAnswer = true;
    IZKRMeshTransformModifier* mpModifier = nullptr;
};
