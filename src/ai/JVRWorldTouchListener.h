#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKURandom.h"
#include "core/message/ZKUListener.h"
#include "resource/ZKTimeRecorder.h"

#include <vector>

class IZKEntity;
class IZKEntityOperator;
class IZKErrorHandler;
class IZKPropertyMap;
class IZKSettingManager;
class ZKPropertyKey;
class ZKUTransform;
class ZKUnicodeString;

// Turns the player's touches on the world into places the animals can perceive: a light touch
// moves the tapped-location proxy to the touched point, a hard sweep the bashed one, and
// "WorldWasTouched" names the proxy with the number of touches of the last two seconds. A touch on
// an object with sub-locations of its "TapTranslationType" lands on one of them at random. Built
// entities the player can interact with are announced the same way. Nothing is handled before
// "SettingActivated", which places the proxies.
class JVRWorldTouchListener final : public ZKUListener
{
public:
    static constexpr int kNumTapTranslationPoints = 16;
    static constexpr float kDefaultTapIntensity = 0.1f;
    // A sweep this strong or stronger is a bash.
    static constexpr float kBashIntensity = 150.0f;
    static constexpr unsigned int kRecorderWindowMs = 10000;
    static constexpr unsigned int kCountIntervalMs = 2000;
    static constexpr char const* kTappedLocationProxyDescription =
        "Objects/TappedLocationProxy/Data/TappedLocationProxy.dsc";
    static constexpr char const* kTappedLocationProxyName = "TappedLocationProxy";
    static constexpr char const* kBashedLocationProxyDescription =
        "Objects/TappedLocationProxy/Data/BashedLocationProxy.dsc";
    static constexpr char const* kBashedLocationProxyName = "BashedLocationProxy";

    // interactable (may be null: built entities are then not announced) accepts the entities the
    // player can interact with.
    JVRWorldTouchListener(IZKUMessageHandler& handler, IZKSettingManager& settings, ZKUTimekeeper const& time,
                          IZKErrorHandler& errors, IZKEntityOperator* interactable = nullptr);

    void processMessage(ZKUMessage const& message) override;

    ZKEntityHandle const& getTappedProxy() const { return mTapped.entity; }
    ZKEntityHandle const& getBashedProxy() const { return mBashed.entity; }

private:
    struct Proxy
    {
        char const* description;
        char const* name;
        ZKEntityHandle entity;
        bool reported = false;
    };

    void handleWorldWasTapped(Proxy& proxy, ZKUTransform const& where, ZKUnicodeString const& description);
    void ensureTouchProxyExists(Proxy& proxy);
    ZKEntityHandle getClickEntity(IZKPropertyMap const& map) const;
    bool getClickTransform(IZKPropertyMap const& map, ZKUTransform& out, ZKPropertyKey const& transformKey);

    IZKSettingManager& mSettings;
    IZKErrorHandler& mErrors;
    IZKEntityOperator* mpInteractable;
    std::vector<IZKEntity*> mCandidates;
    Proxy mTapped{kTappedLocationProxyDescription, kTappedLocationProxyName, {}};
    Proxy mBashed{kBashedLocationProxyDescription, kBashedLocationProxyName, {}};
    ZKTimeRecorder mTaps;
    ZKURandom mRandom;
    bool mSettingActive = false;
};
