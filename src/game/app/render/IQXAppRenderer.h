#pragma once
#include "core/string/ZKIdentifier.h"

class IQXUIManager;
class IZKExternalMenu;
class IZKRShadowManager;
class IZKWater;
class ZKRLightContext;

// The game's frame renderer: draws one frame of the current view, the UI layers and the external
// menus, and presents it.
class IQXAppRenderer
{
public:
    virtual ~IQXAppRenderer() = default;
    // deferPresent: the frame is presented at the start of the next call rather than now. lights,
    // ui, shadows, menu and water may be null; backdropName is the view group drawn besides the
    // entities of no view; debugLayers draws the debug shapes and developer text; while paused an
    // external menu is drawn without being updated.
    virtual void drawApp(bool deferPresent, ZKRLightContext* lights, IQXUIManager* ui,
                         IZKRShadowManager* shadows, IZKExternalMenu* menu, ZKIdentifier const& backdropName,
                         IZKWater* water, bool debugLayers, bool paused) = 0;
    // The shared frame identifier.
    virtual int getCurrentFrameID() const = 0;
    // Presents nothing for the next count frames; a smaller request than the pending one is ignored.
    virtual void skipFrames(unsigned int count) = 0;
};
