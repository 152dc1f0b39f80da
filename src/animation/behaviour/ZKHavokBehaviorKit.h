#pragma once
#include "animation/IZKBehaviorKit.h"
#include "animation/behaviour/ZKCharacterControllerMaker.h"

class IZKErrorHandler;
class ISALReportWriter;

// The animation kit as the game's physics-kit factory sees it: behaviours read from their project
// files and the components that play them: light-weight entities get the light-weight component,
// every other controller type the full one (root motion through the proxy, climbing, docking). Making
// the kit registers the engine's graph-node classes, so graph files can name them, and installs the
// maker of the skeleton entities' physics controllers for the entity physics data factory while it lives.
class ZKHavokBehaviorKit : public IZKBehaviorKit
{
public:
    // reports (may be null) hears each full component's line when it ends.
    explicit ZKHavokBehaviorKit(IZKErrorHandler& errors, ISALReportWriter* reports = nullptr);
    ~ZKHavokBehaviorKit() override;
    ZKHavokBehaviorKit(ZKHavokBehaviorKit const&) = delete;
    ZKHavokBehaviorKit& operator=(ZKHavokBehaviorKit const&) = delete;

    // Null, reported, when the project file does not load.
    ZKURefCountedPtr<IZKBehavior> loadBehavior(IZKUResourceManager const& resources,
                                               ZKUResourceName const& file) override;
    IZKBehaviorComponent* createBehaviorComponent(ComponentArgs const& args) override;

    // The number of engine graph-node classes the kit registered.
    int getNumRegisteredClasses() const { return mRegisteredClasses; }

private:
    IZKErrorHandler& mErrors;
    ISALReportWriter* mpReports;
    int mRegisteredClasses;
    ZKCharacterControllerMaker mControllers;
};
