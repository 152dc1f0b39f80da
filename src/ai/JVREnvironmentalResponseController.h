#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/message/IZKUpdateable.h"
#include "core/message/ZKUListener.h"

class IZKPropertyMap;

// Turns "ApproachingTerrainVertDown" and "ApproachingTerrainVertUp" to the animal into the
// attention event UpcomingTerrainChange.
class JVREnvironmentalResponseController final : public ZKUListener, public IZKUpdateable
{
public:
    JVREnvironmentalResponseController(ZKEntityHandle const& entity, IZKUMessageHandler& handler);

    void processMessage(ZKUMessage const& message) override;
    void update() override {}

private:
    void handleTerrainChange();

    ZKEntityHandle mEntity;
    IZKUMessageHandler& mHandler;
};
