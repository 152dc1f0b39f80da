#pragma once
#include "core/memory/ZKAllocator.h"
#include "ui/IZKGUILayout.h"

#include <cstdint>

class IZKUMessageHandler;
class ZKGUIManager;
class ZKPropertyMapFactory;

// The common part of every layout: the general keys of the layout file ("GUIGeneralData"), the
// layout data that screens fill and movies read, opening and closing with the game's pause, the
// modal announcements and the exclusive-display reports to the manager.
class ZKGUILayout : public IZKGUILayout
{
public:
    static constexpr eAllocBucket kAllocBucketUI = static_cast<eAllocBucket>(64);

    ZKGUILayout(ZKStringToken const& name, ZKPropertyMapFactory const& maps, IZKUMessageHandler& handler,
                ZKGUIManager& manager);
    ~ZKGUILayout() override;
    ZKGUILayout(ZKGUILayout const&) = delete;
    ZKGUILayout& operator=(ZKGUILayout const&) = delete;

    // False, with nothing set, without a "GUIGeneralData" map.
    bool loadFromPropertyMap(ZKURefCountedPtr<IZKPropertyMap> file, IZKGUIManager& manager) override;
    ZKStringToken const& getName() const override { return mName; }
    void getPosition(int& x, int& y) const override;
    int getWidth() const override { return mWidth; }
    int getHeight() const override { return mHeight; }
    float getZ() const override { return mDepth; }
    void setPosition(int x, int y) override;
    void setWidth(int width) override { mWidth = width; }
    void setHeight(int height) override { mHeight = height; }
    void setVisible(bool visible) override;
    bool isVisible() const override { return hasA(kVisible); }
    void setActive(bool active) override;
    bool isActive() const override { return hasA(kActive); }
    void setTemporarilyHidden(bool hidden) override;
    bool isTemporarilyHidden() const override { return hasB(kTemporarilyHidden); }
    bool isModal() const override { return hasA(kModal); }
    bool updatesOverModal() const override { return hasA(kUpdatesOverModal); }
    bool isFullScreen() const override { return hasA(kFullScreen); }
    bool isOpen() const override { return isActive() || isVisible(); }
    bool isExclusiveDisplay() const override { return hasA(kExclusiveDisplay); }
    IZKPropertyMap* getLayoutData() override { return mLayoutData.get(); }
    // A shallow copy: nested maps and vectors are shared with data. "GUIDataAsLocIDs" is never copied.
    void setLayoutData(ZKURefCountedPtr<IZKPropertyMap> data, std::vector<ZKPropertyKey>& ignored) override;
    void onModalActivation() override {}
    void onModalDeactivation() override {}

    bool pausesGame() const { return hasA(kPausesGame); }
    bool swallowsUserInput() const { return hasB(kSwallowsUserInput); }
    bool isShuttingDown() const { return hasB(kStopRequested) || hasB(kReadyToClose); }

protected:
    // Visible, active, then the game paused when the layout pauses it.
    void handleOpen();
    // The game un-paused first, then invisible and inactive.
    void handleClose();
    // One ActivateModalUI when a modal layout becomes active and visible, one DeactivateModalUI
    // when it stops being both.
    void notifyIfModal();
    bool baseVisible() const { return hasA(kVisible); }
    bool stopRequested() const { return hasB(kStopRequested); }
    bool readyToClose() const { return hasB(kReadyToClose); }
    void setStopRequested(bool on) { setB(kStopRequested, on); }
    void setReadyToCloseFlag(bool on) { setB(kReadyToClose, on); }
    IZKUMessageHandler& getMessageHandler() const { return mHandler; }
    ZKPropertyMapFactory const& getMapFactory() const { return mMaps; }

private:
    enum FlagsA : std::uint8_t
    {
        kVisible = 0x80,
        kActive = 0x40,
        kModal = 0x20,
        kPausesGame = 0x10,
        kUpdatesOverModal = 0x08,
        kExclusiveDisplay = 0x04,
        kFullScreen = 0x02,
        kModalAnnounced = 0x01,
    };
    enum FlagsB : std::uint8_t
    {
        kSwallowsUserInput = 0x80,
        kStopRequested = 0x40,
        kReadyToClose = 0x20,
        kTemporarilyHidden = 0x10,
    };
    bool hasA(std::uint8_t bit) const { return (mFlagsA & bit) != 0; }
    bool hasB(std::uint8_t bit) const { return (mFlagsB & bit) != 0; }
    void setA(std::uint8_t bit, bool on) { mFlagsA = static_cast<std::uint8_t>(on ? mFlagsA | bit : mFlagsA & ~bit); }
    void setB(std::uint8_t bit, bool on) { mFlagsB = static_cast<std::uint8_t>(on ? mFlagsB | bit : mFlagsB & ~bit); }
    void dispatch(unsigned int type) const;

    IZKUMessageHandler& mHandler;
    ZKGUIManager& mManager;
    ZKPropertyMapFactory const& mMaps;
    ZKStringToken mName;
    ZKURefCountedPtr<IZKPropertyMap> mLayoutData;
    int mX = 0;
    int mY = 0;
    int mWidth = 0;
    int mHeight = 0;
    float mDepth = 0.0f;
    std::uint8_t mFlagsA = 0;
    std::uint8_t mFlagsB = kSwallowsUserInput;
};
