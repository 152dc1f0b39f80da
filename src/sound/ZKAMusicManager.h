#pragma once
#include "core/message/ZKUListener.h"
#include "sound/ZKAMusicPackage.h"

class IZKPropertyMap;
class IZKSoundManager;
class IZKUResourceManager;

// Decides which music is heard. The packages of "Config/Sound/MusicManagerConfig.xml" are activated,
// deactivated and switched between their states by direct calls and by the messages
// "ActivateMusicPackage", "DeactivateMusicPackage" and "SetMusicPackageState"; of the active ones the
// package of highest priority holds the focus (among equals the one activated last). Taking the focus
// asks for the state's activate sound with a "PlayUISound" on the bus; losing it plays the deactivate
// sound at once. While focus requests are held (during a load), nothing starts until the sound banks
// are precached.
class ZKAMusicManager final : public ZKUListener
{
public:
    ZKAMusicManager(IZKUMessageHandler& bus, IZKUResourceManager& resources, IZKSoundManager& sound);

    // Counts the focused package's time towards its timeout.
    void update(float seconds);
    // One activation more or less of the first package of the name; an unknown name does nothing.
    void activateMusicPackage(ZKIdentifier const& name);
    void deactivateMusicPackage(ZKIdentifier const& name);
    void setCurrentStateOnSoundPackage(ZKIdentifier const& package, ZKIdentifier const& state);
    void holdRequestsToSetMusicPackageFocus() { mHoldFocusRequests = true; }
    // Silently: no deactivate sound plays.
    void deactivateAllMusicPackages();
    void processMessage(ZKUMessage const& message) override;

    ZKIdentifier const& getFocus() const { return mFocus; }
    // Null for an unknown name.
    ZKAMusicPackage const* findPackage(ZKIdentifier const& name) const;

private:
    using Packages = std::vector<ZKAMusicPackage, ZKAllocator<ZKAMusicPackage, kAllocBucketGeneral>>;
    using ActiveList = std::vector<ZKAMusicPackage*, ZKAllocator<ZKAMusicPackage*, kAllocBucketGeneral>>;

    void initializeFromData(IZKUResourceManager& resources);
    void addMusicPackage(IZKPropertyMap const& data);
    ZKAMusicPackage* find(ZKIdentifier const& name);
    bool isActive(ZKAMusicPackage const& package) const;
    void setPackageActive(ZKAMusicPackage& package);
    void setPackageInactive(ZKAMusicPackage& package);
    void evaluateActiveSoundPackagePriority();
    void setFocusOnMusicPackage(ZKAMusicPackage const& package);
    void setFocusOffMusicPackage(ZKAMusicPackage const& package);
    void setCurrentStateOnSoundPackage(ZKAMusicPackage& package, unsigned int state);

    IZKSoundManager& mSound;
    // Filled once and never grown, so the active list's pointers stay valid.
    Packages mPackages;
    ActiveList mActive;
    ZKIdentifier mFocus;
    bool mHoldFocusRequests = false;
};
