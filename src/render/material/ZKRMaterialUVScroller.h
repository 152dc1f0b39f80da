#pragma once
#include "core/message/IZKUpdateable.h"

class IZKRMaterial;
class ZKUTimekeeper;
class ZKRMaterialUVScrollingChannel;

// Scrolls up to two texture channels of a material at the speeds its "ScrollSpeedU0"-style
// parameters held when it was made. The material's updateables set advances it every frame, and
// the material has it write the offsets before its values reach the effect.
class ZKRMaterialUVScroller : public IZKUpdateable
{
public:
    static constexpr unsigned int kNumChannels = 2;

    ZKRMaterialUVScroller(IZKRMaterial& material, ZKUTimekeeper const& timekeeper);
    ZKRMaterialUVScroller(ZKRMaterialUVScroller const&) = delete;
    ZKRMaterialUVScroller& operator=(ZKRMaterialUVScroller const&) = delete;
    ~ZKRMaterialUVScroller() override;

    // A frame of no time moves nothing.
    void update() override;
    void applyToMaterial() const;

    // Whether either channel moves faster than the engine's tolerance in either direction.
    static bool isUVScrolling(IZKRMaterial const* material);
    // The channel's speeds; 0 for a speed the material has no parameter for, or one not finite.
    static void extractScrollValues(IZKRMaterial const& material, unsigned int channel, float& speedU,
                                    float& speedV);

    // Null for a channel that does not scroll.
    ZKRMaterialUVScrollingChannel* getChannel(unsigned int channel) const { return mChannels[channel]; }

private:
    static bool isScrolling(float speedU, float speedV);

    ZKRMaterialUVScrollingChannel* mChannels[kNumChannels] = {};
    ZKUTimekeeper const& mTimekeeper;
};
