#pragma once

class IZKEntityMgr;
class IZKEntityTeleporter;
class IZKErrorHandler;
class IZKPropertyMap;

// Gives a setting's teleporter the points its backdrop describes under "Teleporter": the helpers
// "TeleportPoints" names in the scene of the entity "EntityName" names.
class QXBackdropTeleporterLoader
{
public:
    // Nothing without "Teleporter" or its entity; a point whose helper the scene lacks is skipped
    // with a report.
    static void initializeTeleporterFromPropertyMap(IZKEntityMgr const& entities, IZKEntityTeleporter& teleporter,
                                                    IZKPropertyMap const& description, IZKErrorHandler& errors);
};
