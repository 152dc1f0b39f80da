#pragma once

class IZKEntity;
class IZKPropertyMap;

// Reads a "PutEntityOnCursor" map. Its "Entity" is the entity itself when an interaction copies
// it from the entity's own map, or a handle to it when code builds the request.
class QXEntityOnCursorRequest
{
public:
    // The entity the request names, or null.
    static IZKEntity const* entity(IZKPropertyMap const& request);
};
