#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/message/ZKUListener.h"
#include "core/string/ZKIdentifier.h"

#include <map>

// Opens or closes a layout when a given message arrives: the attack hint on "DisplayAttackTip" and
// "HideAttackTip", the credits on "ShowCredits".
class QXGUIOpenLayoutListener final : public ZKUListener
{
public:
    explicit QXGUIOpenLayoutListener(IZKUMessageHandler& bus);

    // A type registered again takes the new layout and flag.
    void registerLayout(unsigned int messageType, ZKIdentifier const& layout, bool open);
    void processMessage(ZKUMessage const& message) override;

private:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(64);

    struct Entry
    {
        ZKIdentifier layout;
        bool open;
    };
    std::map<unsigned int, Entry, std::less<>,
             ZKAllocator<std::pair<unsigned int const, Entry>, kAllocBucket>>
        mLayouts;
};
