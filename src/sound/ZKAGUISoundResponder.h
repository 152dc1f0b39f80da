#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/message/ZKUListener.h"
#include "core/string/ZKIdentifier.h"
#include "core/string/ZKStringToken.h"

#include <utility>
#include <vector>

class IZKPropertyMap;
class IZKSoundManager;
class IZKUResourceManager;

// The user interface's sounds: a "GUIActionSoundResponse" names a GUI action under
// "GUISoundAction", and the sound the table of "Config/UI/GUISoundResponseConfig.xml" maps it to is
// played as a 2-D sound at once. A later row for an action replaces an earlier one; an empty sound
// name keeps the action silent.
class ZKAGUISoundResponder final : public ZKUListener
{
public:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(64);

    // Without the file the table stays empty and every action is silent.
    ZKAGUISoundResponder(IZKUMessageHandler& bus, IZKSoundManager& sound, IZKUResourceManager& resources);

    void processMessage(ZKUMessage const& message) override;
    void initializeFromData(IZKPropertyMap const& data);
    unsigned long getActionCount() const { return mActionSounds.size(); }

private:
    using Entry = std::pair<ZKIdentifier, ZKStringToken>;
    using Table = std::vector<Entry, ZKAllocator<Entry, kAllocBucket>>;

    // The first entry not before action.
    Table::iterator lowerBound(ZKIdentifier const& action);

    IZKSoundManager& mSound;
    // Sorted by action.
    Table mActionSounds;
};
