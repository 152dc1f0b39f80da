#pragma once
#include "core/memory/ZKAllocator.h"
#include "core/message/ZKUListener.h"
#include "core/string/ZKString.h"

#include <vector>

class ISALReportWriter;
class ZKAResourceEventStats;

// What start-up did, told in one report line once the pre-game content is in: the packages
// requested on the bus (each has loaded, or start-up has failed), the resources loaded by type, the
// property maps loaded by name, the keys declared from data and the reports written.
class QXStartupSummary : public ZKUListener
{
public:
    explicit QXStartupSummary(IZKUMessageHandler& bus);
    ~QXStartupSummary() override;

    void processMessage(ZKUMessage const& message) override;
    // The line: "Start-up: packages [...]; resources [type count, ...]; property maps [...]; keys
    // declared from data N; reports written N; drawing workers N".
    ZKString describe(ZKAResourceEventStats const& resources, unsigned int declaredKeys,
                      unsigned int reports) const;

private:
    std::vector<ZKString, ZKAllocator<ZKString, kAllocBucketGeneral>> mPackages;
};
