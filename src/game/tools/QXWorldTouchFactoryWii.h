#pragma once
#include "input/IZKWorldTouchFactory.h"

class IZKSettingManager;
class IZKUMessageHandler;
class IZKUResourceManager;
class ZKPropertyKey;

// The remote's gestures on a touched object, in this order: "PullAwayFromScreen", "Swipe",
// "HorizontalChain", "HorizontalSwipe", "VerticalChain", "DirectionlessChain",
// "DownwardVerticalSwipe" and "HorizontalChainEnded". The swipe gestures take their detectors'
// and recognisers' keys from the sub-maps "HorizontalChainDesc", "VerticalChainDesc",
// "DirectionlessChainDesc" and "DownwardVerticalSwipeDesc", each with its "MinSwipeStrength" (0.0).
class QXWorldTouchFactoryWii : public IZKWorldTouchFactory
{
public:
    QXWorldTouchFactoryWii(IZKSettingManager const& settings, IZKUResourceManager& resources, IZKUMessageHandler& bus);

    void createTouches(IIALInputState const& input, IZKUTimekeeper const& time,
                       ZKURefCountedConstPtr<IZKPropertyMap> const& config, IZKTouchInitializer::Touches& touches,
                       IZKTouchInitializer::Evaluators& evaluators) const override;
    // The touch marker under "Default", nothing under "None".
    void populateTouchEntityActivationHandler(ZKCreatableEntityActivationHandler& handler) const override;
    IZKSwipeDetector* createSwipeDetector(IIALInputState const& input, IZKUTimekeeper const& time,
                                          ZKURefCountedConstPtr<IZKPropertyMap> const& config) const override;
    IALButton getPlatformActionButton() const override { return IALButton::Wii_A; }
    IALButton getPlatformSecondaryButton() const override { return IALButton::Wii_B; }

    // The sub-map under key, when there is one, and its "MinSwipeStrength" when it has one.
    static void loadPropMapAndMinStrength(ZKURefCountedConstPtr<IZKPropertyMap> const& config,
                                          ZKPropertyKey const& key, ZKURefCountedConstPtr<IZKPropertyMap>& map,
                                          float& strength);

private:
    IZKSettingManager const& mSettings;
    IZKUResourceManager& mResources;
    IZKUMessageHandler& mBus;
};
