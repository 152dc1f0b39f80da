#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"
#include "input/IZKAInputHandler.h"
#include "input/ZKInputCommandInterpreter.h"
#include "input/ZKInteractionType.h"

#include <vector>

class IIALInputState;
class IZKInteractionInput;
class IZKPropertyMap;
class IZKUTimekeeper;
class ZKButtonHoldInput;
class ZKClickInput;
class ZKInteractionTrigger;

// Turns the action and secondary buttons into interactions with the entity under the cursor: the
// trigger follows that entity, and each button event (press, release, click, hold) is sent to it,
// in a fixed order, several in one frame when they come together.
class ZKAEntityInteractionInputHandler : public IZKAInputHandler
{
public:
    static constexpr float kDefaultClickTime = 0.3f;
    static constexpr float kDefaultHoldTime = 0.4f;

    struct InteractionInfo
    {
        ZKInteractionType type;
        IZKInteractionInput* input;
    };

    // configuration: "ButtonClick" and "ButtonHold", each a map with "Timeout" seconds; may be null.
    ZKAEntityInteractionInputHandler(IIALInputState const& state, IZKUTimekeeper const& time,
                                     ZKURefCountedPtr<IZKPropertyMap> const& configuration,
                                     ZKInteractionTrigger& trigger);
    ~ZKAEntityInteractionInputHandler() override;
    ZKAEntityInteractionInputHandler(ZKAEntityInteractionInputHandler const&) = delete;
    ZKAEntityInteractionInputHandler& operator=(ZKAEntityInteractionInputHandler const&) = delete;

    void activate() override {}
    // The entity under the cursor is let go ("Deactivate"); a click or hold under way is forgotten,
    // so a hold does not leave the trigger frozen.
    void deactivate() override;
    void update() override;

    ZKInteractionTrigger& getTrigger() const { return mTrigger; }

private:
    void loadInteractionsFromPropertyMap(ZKURefCountedPtr<IZKPropertyMap> const& configuration,
                                         IZKUTimekeeper const& time);
    static float readTimeout(ZKURefCountedPtr<IZKPropertyMap> const& configuration, bool click);

    std::vector<InteractionInfo, ZKAllocator<InteractionInfo, kAllocBucketGeneral>> mInteractions;
    // The inputs among them that keep state between frames.
    ZKClickInput* mpActionClick = nullptr;
    ZKClickInput* mpSecondaryClick = nullptr;
    ZKButtonHoldInput* mpActionHold = nullptr;
    ZKInteractionTrigger& mTrigger;
    ZKInputCommandInterpreter mInterpreter;
    IIALInputState const& mState;
};
