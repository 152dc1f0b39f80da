/*
 * Answers effect requests on the bus for one player, reading the cursor only when a request
 * arrives.
 */
#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/message/ZKUListener.h"

class IZKPropertyMap;
class ZKToolPlaneCursorLocationHandler;

// Plays the particle system that SpawnEffectAtCursor {"PlayerID", "ParticleSystem"} names at the
// player's tool-plane cursor.
class QXOnCursorEffectListener : public ZKUListener
{
public:
    QXOnCursorEffectListener(IZKUMessageHandler& bus, ZKToolPlaneCursorLocationHandler const& cursor, int player);
    ~QXOnCursorEffectListener() override;
    // The bus knows this object by its address, which a copy would not share.
    QXOnCursorEffectListener(QXOnCursorEffectListener const&) = delete;
    QXOnCursorEffectListener& operator=(QXOnCursorEffectListener const&) = delete;

    void processMessage(ZKUMessage const& message) override;

private:
    static ZKURefCountedPtr<IZKPropertyMap> createParticleMessagePropMap();

    // Reused for each particle message; when it could not be made, requests are ignored.
    ZKURefCountedPtr<IZKPropertyMap> mParticle;
    // Kept by reference, so the cursor handler must outlive the listener.
    ZKToolPlaneCursorLocationHandler const& mCursor;
    int mPlayer;
};
