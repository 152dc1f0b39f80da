#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "render/material/IZKRTexture.h"

class IZKEntity;
class IZKScreenShotGenerator;
class IZKUMessageHandler;

// Pictures of one entity for the album and the editor: the camera frames the entity for its size
// ("SwitchToSnapshotThumbnailMode"), the view is taken, and the camera goes back
// ("RevertFromSnapshotMode").
class QXThumbnailGenerator
{
public:
    static constexpr int kSize = 128;

    QXThumbnailGenerator(IZKScreenShotGenerator& screenShots, IZKUMessageHandler& bus)
        : mScreenShots(screenShots), mBus(bus)
    {
    }

    // kSize square; null when the view cannot be taken.
    ZKURefCountedPtr<IZKRTexture> generate(IZKEntity const& entity) { return generateWithShift(entity, 0); }
    // Twice kSize square.
    ZKURefCountedPtr<IZKRTexture> generateLarge(IZKEntity const& entity)
    {
        return generateWithShift(entity, 1);
    }
    void setupCamera(IZKEntity const& entity);

private:
    ZKURefCountedPtr<IZKRTexture> generateWithShift(IZKEntity const& entity, int shift);

    IZKScreenShotGenerator& mScreenShots;
    IZKUMessageHandler& mBus;
};
