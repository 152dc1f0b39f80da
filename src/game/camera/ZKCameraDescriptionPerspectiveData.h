#pragma once

class IQXEmbeddedCameraFinder;
class IZKPropertyMap;

// A camera description's vertical field of view in radians: pi/4, the scene camera's when the
// finder has one, "FOVY" (degrees) over both.
class ZKCameraDescriptionPerspectiveData
{
public:
    ZKCameraDescriptionPerspectiveData(IZKPropertyMap const& map, IQXEmbeddedCameraFinder const& finder);

    float fieldOfView = 0.7853982f;
};
