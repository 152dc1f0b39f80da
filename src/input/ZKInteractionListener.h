#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/message/ZKUListener.h"

class IZKPropertyMap;
class IZKSettingManager;
class ZKInteractionModeType;
class ZKSurfaceTypeAttributeMapper;

// Triggers interactions by message instead of by pointer: "TriggerInteraction" names the entity of
// the current setting by "Name", "TriggerInteractionByID" by "GUID" (with its own "InteractionMode"
// and "PlayerID" when given); "StringTokenValue" is the interaction type.
class ZKInteractionListener : public ZKUListener
{
public:
    ZKInteractionListener(IZKUMessageHandler& bus, IZKSettingManager const& settings, ZKInteractionModeType const& mode,
                          ZKSurfaceTypeAttributeMapper const* surfaces);
    ~ZKInteractionListener() override;

    void processMessage(ZKUMessage const& message) override;

private:
    void triggerByName(IZKPropertyMap const& message);
    void triggerByID(ZKURefCountedPtr<IZKPropertyMap> const& message);

    IZKSettingManager const& mSettings;
    ZKInteractionModeType const& mMode;
    ZKURefCountedPtr<IZKPropertyMap> mEmptyParameters;
    ZKSurfaceTypeAttributeMapper const* mpSurfaces;
};
