#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/memory/ZKAllocator.h"
#include "core/message/ZKUListener.h"
#include "render/ZKRScreenBlur.h"

#include <vector>

class IZKRRenderer;
class IZKSettingManager;
class IZKUResourceManager;

// Blurs the scene behind a magic moment (a close-up of one animal) or behind a UI screen, keeping
// chosen entities sharp on top of the blur: the moment's subject, the letterbox bars, and every
// entity whose "DoMMBlur" is false. The frame renderer draws the blur while either blur is on.
class QXBlurManager : public ZKUListener
{
public:
    using SharpEntities = std::vector<ZKEntityHandle, ZKAllocator<ZKEntityHandle, kAllocBucketGeneral>>;
    static constexpr unsigned int kRefinePasses = 2;

    QXBlurManager(IZKRRenderer& renderer, IZKUMessageHandler& handler, IZKUResourceManager const& resources,
                  IZKSettingManager const& settings);
    ~QXBlurManager() override;

    void processMessage(ZKUMessage const& message) override;

    // The subject and the current setting's letterbox bars stay sharp; a null handle does nothing.
    void enable(ZKEntityHandle const& subject);
    // Lets the subject and bars go; entities kept sharp for their own sake stay.
    void disable();
    bool beginBlurGenerate();
    void endBlurGenerate();
    void refineBlur(IZKRRenderer& renderer);
    // Nothing while the device is lost.
    void drawBlurredImageOnScreen();

    SharpEntities const& getSharpEntities() const { return mSharpEntities; }
    bool isMagicMomentBlur() const { return mMagicMomentBlur; }
    bool isBackgroundBlur() const { return mBackgroundBlur; }
    bool isActive() const { return mMagicMomentBlur || mBackgroundBlur; }
    bool isDeviceLost() const { return mDeviceLost; }
    ZKRScreenBlur& getScreenBlur() { return mScreenBlur; }

private:
    void onEntityAdded(ZKEntityHandle handle);
    void onEntityRemoved(ZKEntityHandle const& handle);
    void addLetterbox(char const* name);

    SharpEntities mSharpEntities;
    ZKRScreenBlur mScreenBlur;
    IZKSettingManager const& mSettings;
    unsigned int mRefinePasses = kRefinePasses;
    bool mGenerating = false;
    bool mMagicMomentBlur = false;
    bool mBackgroundBlur = false;
    bool mDeviceLost = false;
};
