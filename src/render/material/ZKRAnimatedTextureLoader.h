#pragma once
#include "core/file/ZKUResourceName.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"

#include <vector>

class IZKUResourceManager;
class IZKUSynchronousFile;
class ZKRAnimatedTexture;

// Reads an animated texture (".zkat"): an XML root whose "time" attribute is the cycle time in
// milliseconds (1000 when absent) and whose first "frames" child lists one frame texture name per
// child element, as that element's leading text. Frames are loaded through the resource manager
// as textures, so a frame may itself be animated.
class ZKRAnimatedTextureLoader
{
public:
    // Null when the file does not parse or has no root. Frames that do not load are left out
    // without a report; a frame that leads back to an animated texture still being read is left
    // out with one, since loading it would never end.
    ZKURefCountedPtr<ZKRAnimatedTexture> load(ZKUResourceName const& name, IZKUSynchronousFile& file,
                                              IZKUResourceManager const& manager) const;

private:
    // The animated textures being read, outermost first; frames load while their file is open.
    mutable std::vector<ZKUResourceName, ZKAllocator<ZKUResourceName, kAllocBucketGeneral>> mLoading;
};
