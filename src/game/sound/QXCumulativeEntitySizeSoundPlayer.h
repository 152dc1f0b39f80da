#pragma once
#include "core/math/ZKUTransform.h"
#include "core/memory/ZKAllocator.h"
#include "core/message/IZKUpdateable.h"
#include "core/message/ZKUListener.h"
#include "core/string/ZKIdentifier.h"
#include "core/string/ZKStringToken.h"

#include <vector>

class IZKSoundManager;
class IZKUForceFeedbackManager;

// The build sound: the entities placed in one frame ("PlayCumulativeEntitySizeSound" naming its
// sound event) sum their sizes into one positional sound at the first one's place, as loud as the
// sum ("Build_Size", 0 to 100 over the size range), and each placing player's remote rumbles once.
class QXCumulativeEntitySizeSoundPlayer : public IZKUpdateable, public ZKUListener
{
public:
    static constexpr float kNone = 0.0055f;

    QXCumulativeEntitySizeSoundPlayer(IZKUMessageHandler& bus, IZKSoundManager& sound,
                                      IZKUForceFeedbackManager& forceFeedback, float minimumSize, float maximumSize,
                                      ZKStringToken const& soundEvent, ZKStringToken const& sizeParameter,
                                      int players);
    ~QXCumulativeEntitySizeSoundPlayer() override;

    void processMessage(ZKUMessage const& message) override;
    // At most one sound and one rumble per player a frame.
    void update() override;

private:
    void addEntity(IZKPropertyMap const& data);

    IZKSoundManager& mSound;
    IZKUForceFeedbackManager& mForceFeedback;
    ZKStringToken mSoundEvent;
    ZKStringToken mSizeParameter;
    ZKIdentifier mRumbleEvent;
    std::vector<int, ZKAllocator<int, static_cast<eAllocBucket>(78)>> mRumbleCounts;
    ZKUTransform mTransform;
    float mMinimumSize;
    float mScale;
    float mSummedSize = 0.0f;
    bool mRumblePending = false;
};
