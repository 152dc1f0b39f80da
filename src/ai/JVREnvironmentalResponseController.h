#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/message/IZKUpdateable.h"
#include "core/message/ZKUListener.h"

class ISALReportWriter;

// Turns "ApproachingTerrainVertDown" and "ApproachingTerrainVertUp" to the animal into the
// attention event UpcomingTerrainChange, with a "terrain change ahead" line for the animal's report.
class JVREnvironmentalResponseController final : public ZKUListener, public IZKUpdateable
{
public:
    // reports may be null.
    JVREnvironmentalResponseController(ZKEntityHandle const& entity, IZKUMessageHandler& handler,
                                       ISALReportWriter* reports);

    void processMessage(ZKUMessage const& message) override;
    void update() override {}

private:
    void handleTerrainChange();

    ZKEntityHandle mEntity;
    IZKUMessageHandler& mHandler;
    ISALReportWriter* mpReports;
};
