#pragma once
#include "core/math/ZKUTransform.h"
#include "core/math/ZKUVector3.h"
#include "core/memory/ZKAllocator.h"
#include "render/particle/ZKRParticleChannel.h"
#include "render/particle/ZKRParticleEmitter.h"

#include <span>
#include <vector>

class ZKUColor;

// Emits at a steady rate from a disc or ring spanned by two axes around a centre, each particle
// sent away from the velocity base point at a random speed: with the defaults the directions fill
// a cone. A fraction of a particle carries over to the next step.
class ZKRParticleEmitterCone : public ZKRParticleEmitter
{
public:
    // Placed at the identity until its file's transform or its simulator places it.
    ZKRParticleEmitterCone();

    bool bind(ZKRParticleStream* stream) override;
    bool emit(float dt, ZKRParticleSimulator* simulator) override;
    bool initialize(int index) override;
    int getType() const override { return getStaticType(); }
    bool canConvertTo(int type) const override;
    void postLoad(ZKRParticleSystem* system) override;
    void reset() override;
    void setEmitterToWorld(ZKUTransform const& transform) override;
    void getParameters(Parameters& out) override;
    void debugDraw(ZKUTransform const& transform, IRALDevice& device, IZKRShapeDraw& shapes) const override;
    bool isLooping() const override { return true; }
    // Fills every element with a random spawn position, in order.
    void calculateRandomPositions(std::span<ZKUVector3> out) const;

    static int getStaticType() { return 1; }
    // The whole particles due this step, the remainder carried; 0 or more.
    int calculateNumToSpawn(float dt);
    void randomConePosition(ZKUVector3& out) const;
    // 1 / sqrt(x) from the float's bits with one Newton step.
    static float fastInverseSqrt(float x);

    float getSpawnRemainder() const { return mSpawnRemainder; }

protected:
    // Places the particles due this step on the cone, each flying out from the velocity base.
    void spawn(float dt, ZKRParticleSimulator* simulator);
    // Told of each particle placed, with the way it flies.
    virtual void born(int, ZKUVector3 const&) {}
    // Where one particle starts: on the cone's disc unless a kind of cone says otherwise.
    virtual void randomSpawnPosition(ZKUVector3& out) const { randomConePosition(out); }

    float mRateToSpawn = 50.0f;
    ZKRParticleChannel<ZKUVector3>* mpPosition = nullptr;
    ZKRParticleChannel<ZKUVector3>* mpVelocity = nullptr;
    float mMinSpeed = 10.0f;
    float mMaxSpeed = 15.0f;
    float mProbability = 1.0f;
    ZKUVector3 mWorldInitialPosition;
    ZKUVector3 mWorldVelocityBase;

private:
    // Places the particles due this step at the given spawn positions.
    void place(std::span<ZKUVector3 const> positions, float dt, ZKRParticleSimulator* simulator);
    void drawCone(ZKUVector3 const& apex, ZKUVector3 const& centre, ZKUVector3 const& out, ZKUVector3 const& up,
                  float radius, ZKUColor const& colour, IZKRShapeDraw& shapes) const;

    ZKUVector3 mInitialPosition{0.0f, 0.0f, 0.0f};
    ZKUVector3 mVelocityBase{0.0f, 0.0f, -1.0f};
    float mMinRadius = 0.0f;
    float mMaxRadius = 1.0f;
    ZKUVector3 mAreaOut{0.0f, 1.0f, 0.0f};
    ZKUVector3 mAreaUp{1.0f, 0.0f, 0.0f};
    ZKUTransform mTransform;
    ZKUVector3 mWorldAreaOut;
    ZKUVector3 mWorldAreaUp;
    float mSpawnRemainder = 0.0f;
    // Spawn positions of a step that places more than a batch, which the stack does not hold.
    std::vector<ZKUVector3, ZKAllocator<ZKUVector3, static_cast<eAllocBucket>(72)>> mBurstPositions;
};
