#pragma once
#include "core/math/ZKEntityHandle.h"

class IZKEntityMgr;
class IZKUMessageHandler;

// Holds the two letterbox bar entities of cinematic camera moments; the camera-moment controller
// places and drives them, the backdrop camera loader resets them.
class QXLetterboxGeometryController
{
public:
    // Both outlive the controller.
    QXLetterboxGeometryController(IZKEntityMgr& entityMgr, IZKUMessageHandler& messageHandler);

    // Both bars forgotten and both flags cleared.
    void reset();

    // What the camera-moment controller places and drives the bars with.
    IZKEntityMgr& getEntityMgr() const { return mEntityMgr; }
    IZKUMessageHandler& getMessageHandler() const { return mMessageHandler; }
    ZKEntityHandle& getBar(int index) { return mBars[index]; }
    bool& getFlag(int index) { return mFlags[index]; }

private:
    IZKEntityMgr& mEntityMgr;
    IZKUMessageHandler& mMessageHandler;
    ZKEntityHandle mBars[2];
    bool mFlags[2] = {false, false};
};
