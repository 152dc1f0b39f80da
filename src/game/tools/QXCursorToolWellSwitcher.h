#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"
#include "core/message/ZKUListener.h"
#include "core/string/ZKIdentifier.h"

#include <map>

class IZKPropertyMap;

// A click on a tool of the tool well switches the clicking player into the tool's input mode and
// plays the tool well's click. A tool without a mode is ignored.
class QXCursorToolWellSwitcher : public ZKUListener
{
public:
    explicit QXCursorToolWellSwitcher(IZKUMessageHandler& bus);

    void processMessage(ZKUMessage const& message) override;
    void handleToolWellCursorSwitch(int player, ZKIdentifier const& toolId);

private:
    using ToolTable =
        std::map<ZKIdentifier, int, std::less<ZKIdentifier>,
                 ZKAllocator<std::pair<ZKIdentifier const, int>, static_cast<eAllocBucket>(13)>>;

    // Reused by every click.
    ZKURefCountedPtr<IZKPropertyMap> mMap;
    ToolTable mTools;
};
