/*
 * Tracks, from messages, when the screen blur is wanted and which entities stay sharp, and passes
 * the drawing steps on to mScreenBlur. processMessage sets the blur factor, the magic-moment,
 * background and device-lost flags and the list mSharpEntities. For drawing, beginBlurGenerate
 * comes before endBlurGenerate, and drawBlurredImageOnScreen does nothing while the device is
 * lost.
 */
#include "game/app/render/QXBlurManager.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUEntityHandleMessage.h"
#include "core/message/ZKUFloatMessage.h"
#include "entity/IZKEntity.h"
#include "entity/IZKEntityMgr.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/IZKSettingManager.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "render/ZKRBlurRefiner.h"
#include "render/device/RALDeviceLostOrResetMessage.h"
#include "render/device/RALMsg.h"

#include <algorithm>
#include <array>

namespace
{
constexpr float kBlurOffset = 0.00375f;

// The constructor and the destructor both walk this list, so a type added here is subscribed and
// unsubscribed together. It also needs a branch in processMessage.
std::array<unsigned int, 8> subscriptions()
{
    return {ZKAMsg::SwitchToMagicMomentCamera, QXMessageTypes::UpdateMagicMomentBlur,
            ZKAMsg::EntityAddedToWorld,        ZKAMsg::EntityRemovedFromWorld,
            ZKAMsg::SettingDeactivated,        ZKAMsg::MagicMomentCameraFinished,
            QXMessageTypes::BlurBackground,    RALMsg::DeviceLostOrReset};
}

// Whether the entity wants to be blurred with the scene (the default).
bool blurred(IZKEntity const& entity)
{
    return entity.getBool(kDoMMBlurToken, true);
}
} // namespace

QXBlurManager::QXBlurManager(IZKRRenderer& renderer, IZKUMessageHandler& handler,
                             IZKUResourceManager const& resources, IZKSettingManager const& settings)
    : ZKUListener(handler), mScreenBlur(renderer, resources, kBlurOffset, kBlurOffset), mSettings(settings)
{
    for (unsigned int type : subscriptions())
    {
        getMessageHandler().subscribeToMessage(type, this);
    }
}

QXBlurManager::~QXBlurManager()
{
    for (unsigned int type : subscriptions())
    {
        getMessageHandler().unsubscribeToMessage(type, this);
    }
}

// The type id is the only check before each static_cast, so an id must be sent with the message
// class its branch expects.
void QXBlurManager::processMessage(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    if (type == ZKAMsg::SwitchToMagicMomentCamera)
    {
        // A message without a map gives the null handle, and enable then changes nothing.
        ZKURefCountedPtr<IZKPropertyMap> const map =
            static_cast<ZKPropertyMapMessage const&>(message).getVal();
        enable(map ? map->getEntityHandle(kEntityHandleToken, ZKEntityHandle::Null) : ZKEntityHandle::Null);
    }
    else if (type == ZKAMsg::MagicMomentCameraFinished || type == ZKAMsg::SettingDeactivated)
    {
        disable();
    }
    else if (type == QXMessageTypes::UpdateMagicMomentBlur)
    {
        mScreenBlur.setBlurFactor(static_cast<ZKUFloatMessage const&>(message).getValue());
    }
    else if (type == ZKAMsg::EntityAddedToWorld)
    {
        onEntityAdded(static_cast<ZKUEntityHandleMessage const&>(message).getEntity());
    }
    else if (type == ZKAMsg::EntityRemovedFromWorld)
    {
        onEntityRemoved(static_cast<ZKUEntityHandleMessage const&>(message).getEntity());
    }
    else if (type == QXMessageTypes::BlurBackground)
    {
        bool const on = static_cast<ZKUBoolMessage const&>(message).getValue();
        if (on)
        {
            // The factor is set only when the background blur goes on; switching it off leaves the
            // factor as it is.
            mScreenBlur.setBlurFactor(1.0f);
        }
        mBackgroundBlur = on;
    }
    else if (type == RALMsg::DeviceLostOrReset)
    {
        bool const reset = static_cast<RALDeviceLostOrResetMessage const&>(message).isReset();
        if (reset)
        {
            // The texture is set up again before mDeviceLost is cleared and drawing resumes.
            mScreenBlur.setupTexture();
        }
        mDeviceLost = !reset;
    }
}

void QXBlurManager::onEntityAdded(ZKEntityHandle handle)
{
    IZKEntity const* const entity = handle.getConst();
    if (entity != nullptr && !blurred(*entity))
    {
        mSharpEntities.push_back(handle);
    }
}

void QXBlurManager::onEntityRemoved(ZKEntityHandle const& handle)
{
    auto const found = std::ranges::find(mSharpEntities, handle.getGUID(), &ZKEntityHandle::getGUID);
    if (found != mSharpEntities.end())
    {
        mSharpEntities.erase(found);
    }
}

// The subject and the letterbox bars are listed without asking whether they want blur; disable
// uses that same property to take them out again.
void QXBlurManager::enable(ZKEntityHandle const& subject)
{
    if (subject.isNull())
    {
        return;
    }
    mSharpEntities.push_back(subject);
    addLetterbox("x_LetterboxTop");
    addLetterbox("x_LetterboxBottom");
    mMagicMomentBlur = true;
}

// A bar is optional: without a setting, an entity manager or a valid entity of that name, nothing
// is added.
void QXBlurManager::addLetterbox(char const* name)
{
    IZKSetting const* const setting = mSettings.getSetting();
    IZKEntityMgr const* const entities = setting != nullptr ? setting->getEntityManager() : nullptr;
    if (entities == nullptr)
    {
        return;
    }
    ZKEntityHandle const bar = entities->getEntity(ZKStringToken(name));
    if (bar.isValid())
    {
        mSharpEntities.push_back(bar);
    }
}

// Drops the entries whose entity asks to be blurred, such as a subject added by enable, and keeps
// those onEntityAdded listed. With a lion that wants blur and a sign that does not, the lion goes
// and the sign stays. An entry that resolves to no entity stays too.
void QXBlurManager::disable()
{
    std::erase_if(mSharpEntities,
                  [](ZKEntityHandle const& handle)
                  {
                      IZKEntity const* const entity = handle.getConst();
                      return entity != nullptr && blurred(*entity);
                  });
    mMagicMomentBlur = false;
}

bool QXBlurManager::beginBlurGenerate()
{
    mGenerating = mScreenBlur.beginBlurGenerate();
    return mGenerating;
}

// Ends only a generation that began, so after a failed begin, or on a second call, mScreenBlur is
// not touched.
void QXBlurManager::endBlurGenerate()
{
    if (mGenerating)
    {
        mScreenBlur.endBlurGenerate();
    }
    mGenerating = false;
}

void QXBlurManager::refineBlur(IZKRRenderer& renderer)
{
    ZKRBlurRefiner refiner(mScreenBlur, renderer);
    // Counting starts at 1, so the refiner runs one time fewer than mRefinePasses: 4 gives three
    // runs, 1 or 0 gives none.
    for (unsigned int pass = 1; pass < mRefinePasses; ++pass)
    {
        refiner.refineBlur();
    }
}

void QXBlurManager::drawBlurredImageOnScreen()
{
    if (!mDeviceLost)
    {
        mScreenBlur.drawBlurredImageOnScreen();
    }
}
