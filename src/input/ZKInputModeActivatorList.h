#pragma once
#include "core/memory/ZKAllocator.h"
#include "input/IZKAInputHandler.h"

#include <vector>

class ZKButtonHeldInputHandler;

// Several handlers acting as one within a mode: a tool's hold-to-use handlers (inside the
// button-held handler, which comes first and is owned) and handlers several tools share (not
// owned). Activation runs in exactly the reverse order of deactivation.
class ZKInputModeActivatorList : public IZKAInputHandler
{
public:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(13);

    // Takes ownership of the button-held handler, which must not be null.
    explicit ZKInputModeActivatorList(ZKButtonHeldInputHandler* held);
    ~ZKInputModeActivatorList() override;
    ZKInputModeActivatorList(ZKInputModeActivatorList const&) = delete;
    ZKInputModeActivatorList& operator=(ZKInputModeActivatorList const&) = delete;

    // Null is ignored.
    void addModeHandler(IZKAInputHandler* handler, bool owned);
    // Runs while the button is held; owned by the button-held handler.
    void addButtonHeldHandler(IZKAInputHandler* handler);

    void activate() override;
    void deactivate() override;
    void update() override;
    void reinitialize() override;

private:
    using List = std::vector<IZKAInputHandler*, ZKAllocator<IZKAInputHandler*, kAllocBucket>>;
    template <class Call> void forward(Call call);

    List mOwned;
    List mShared;
    ZKButtonHeldInputHandler* mpHeld;
};
