#pragma once
#include "core/math/ZKUVector3.h"

class IQXEmbeddedCameraFinder;
class IZKPropertyMap;

// A camera description's clip distances, aspect and placement: the scene camera's when the finder
// has one, then what the map says ("NearClip", "FarClip", "AspectRatio", "Position",
// "LookAtPosition").
class ZKCameraDescriptionData
{
public:
    ZKCameraDescriptionData(IZKPropertyMap const& map, IQXEmbeddedCameraFinder const& finder);

    // normalise(direction x up).
    ZKUVector3 getRight() const;

    float nearClip = 0.1f;
    float farClip = 1000.0f;
    float aspectRatio = 1.0f;
    ZKUVector3 position;
    ZKUVector3 direction{1.0f, 0.0f, 0.0f};
    ZKUVector3 up;

private:
    // Looks at target; the right vector is built on the world's up when useDefaultUp, else on the
    // current up.
    void recalculate(ZKUVector3 const& target, bool useDefaultUp);
};
