#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/message/ZKUListener.h"
#include "property/value/ZKPropertyLists.h"

class IZKPropertyMap;
class ISALReportWriter;

// Hands the input to some players: SetExclusiveInputMode puts the named players into its mode and
// every other player into ZKIM_INACTIVE, named players first.
class QXExclusiveInputModeChangeListener : public ZKUListener
{
public:
    QXExclusiveInputModeChangeListener(IZKUMessageHandler& bus, int players, ISALReportWriter& report);

    void processMessage(ZKUMessage const& message) override;

private:
    static ZKPropertyIntList* createIntList(IZKPropertyMap& map, int players);
    void addToList(int player, bool included);
    void dispatchMessages();

    ZKURefCountedPtr<IZKPropertyMap> mIncludedMap;
    ZKURefCountedPtr<IZKPropertyMap> mExcludedMap;
    // Held inside the two maps.
    ZKPropertyIntList* mpIncluded = nullptr;
    ZKPropertyIntList* mpExcluded = nullptr;
    int mPlayers;
    ISALReportWriter& mReport;
};
