/*
 * Turns tap and build messages into a moved proxy entity and a "WorldWasTouched" message.
 * processMessage sorts the messages by type, getClickTransform settles the place, and
 * handleWorldWasTapped moves the chosen proxy, counts the touch and announces it. Touches that
 * come before the first "SettingActivated" are dropped. Both proxies share one recorder, so the
 * count mixes taps, bashes and built entities.
 */
#include "ai/JVRWorldTouchListener.h"

#include "ai/JVRMsg.h"
#include "ai/JVRPropKeys.h"
#include "ai/JVRWorldTouchMessage.h"
#include "core/math/IZKErrorHandler.h"
#include "core/math/ZKUTransform.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/string/ZKString.h"
#include "core/string/ZKUnicodeString.h"
#include "entity/IZKEntity.h"
#include "entity/IZKEntityCollector.h"
#include "entity/IZKEntityMgr.h"
#include "entity/IZKEntityOperator.h"
#include "entity/attachment/IZKEntityAttachmentComponent.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/IZKSettingManager.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/keys/ePerceptionInfoTypes.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/PropertyTypeValuePair.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"

namespace
{
// Appends each attached entity once for each element of its "PerceptionInfoTypeList" of the type.
class JVRWorldTouchCandidates final : public IZKEntityCollector
{
public:
    // The vector is borrowed and its capacity is the limit: the collector fills it but never makes
    // it grow, so the caller must reserve room first.
    JVRWorldTouchCandidates(std::vector<IZKEntity*>& out, int type) : mOut(out), mType(type) {}
    void add(IZKEntity* entity) override
    {
        ZKURefCountedPtr<IZKPropertyVector> const list =
            entity != nullptr ? entity->getPropertyVector(kPerceptionInfoTypeListToken, nullptr) : nullptr;
        if (!list)
        {
            return;
        }
        for (PropertyTypeValuePair const& element : *std::as_const(list))
        {
            // An element may hold something other than a map, or a null map, so both cases are
            // ruled out before the type is read.
            auto const* const map = element.value->tryGet<ZKURefCountedPtr<IZKPropertyMap>>();
            if (map != nullptr && *map &&
                (*map)->getPropertyConst<ePerceptionInfoTypes>(kPerceptionInfoTypeToken, ePerceptionInfo_None) ==
                    mType &&
                mOut.size() < mOut.capacity())
            {
                // Duplicates are kept and act as weights: if one entity lists the type twice and
                // another once, the first fills two of the three entries to pick from.
                mOut.push_back(entity);
            }
        }
    }

private:
    std::vector<IZKEntity*>& mOut;
    int mType;
};
} // namespace

JVRWorldTouchListener::JVRWorldTouchListener(IZKUMessageHandler& handler, IZKSettingManager& settings,
                                             ZKUTimekeeper const& time, IZKErrorHandler& errors,
                                             IZKEntityOperator* interactable)
    : ZKUListener(handler), mSettings(settings), mErrors(errors), mpInteractable(interactable),
      mTaps(time, kRecorderWindowMs)
{
    // This capacity is what stops the collector; without it no candidate would ever be stored.
    // Clearing the vector later keeps the capacity.
    mCandidates.reserve(kNumTapTranslationPoints);
    for (unsigned int const type : {JVRMsg::WorldWasTapped, JVRMsg::EntityBuilt, ZKAMsg::SettingActivated})
    {
        handler.subscribeToMessage(type, this);
    }
}

void JVRWorldTouchListener::processMessage(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    if (type == ZKAMsg::SettingActivated)
    {
        // Runs at each activation: a proxy that still exists is left alone, and one that has gone
        // is made again. mSettingActive is never cleared afterwards, so later touches also depend
        // on the proxy check in handleWorldWasTapped.
        ensureTouchProxyExists(mTapped);
        ensureTouchProxyExists(mBashed);
        mSettingActive = true;
        return;
    }
    auto const* const payload = dynamic_cast<ZKPropertyMapMessage const*>(&message);
    ZKURefCountedPtr<IZKPropertyMap> const map = payload != nullptr ? payload->getVal() : nullptr;
    if (!map)
    {
        return;
    }
    ZKUTransform where;
    if (type == JVRMsg::WorldWasTapped)
    {
        if (map->getBool(kAnimalClickToken, false))
        {
            return;
        }
        // Without a magnitude the intensity is 0.1, far below 150, so the touch counts as light;
        // exactly 150 is already a bash.
        float const intensity = map->getFloat(kSwipeMagnitudeToken, kDefaultTapIntensity);
        ZKUnicodeString const& description = map->getUnicodeString(kDescriptionNameToken, ZKUnicodeString::kEmpty);
        if (getClickTransform(*map, where, kClickTransformToken))
        {
            handleWorldWasTapped(intensity >= kBashIntensity ? mBashed : mTapped, where, description);
        }
    }
    else if (type == JVRMsg::EntityBuilt)
    {
        ZKEntityHandle const built = map->getPropertyConst<ZKEntityHandle>(kEntityHandleToken, ZKEntityHandle());
        IZKEntity* const entity = const_cast<ZKEntityHandle&>(built).operator->();
        // The place is looked up only once the entity has been accepted. A built entity carries no
        // sweep strength, so it goes to the tapped proxy.
        if (entity != nullptr && mpInteractable != nullptr && mpInteractable->operateOnEnt(*entity) &&
            getClickTransform(*map, where, kTransformToken))
        {
            handleWorldWasTapped(mTapped, where, ZKUnicodeString::kEmpty);
        }
    }
}

void JVRWorldTouchListener::handleWorldWasTapped(Proxy& proxy, ZKUTransform const& where,
                                                 ZKUnicodeString const& description)
{
    IZKEntity* const entity = proxy.entity.operator->();
    // Tested before recording, so a touch that cannot be announced does not raise the count of
    // later ones.
    if (!mSettingActive || entity == nullptr)
    {
        return;
    }
    // Recorded before counting, so that the present touch is among those counted. With touches at
    // 0, 1500 and 3000 ms, the third is announced with 2, because the first lies more than 2000 ms
    // back.
    mTaps.recordEvent();
    int const count = static_cast<int>(mTaps.findNumberOfEventsDuringInterval(kCountIntervalMs));
    // Written for each touch, even when empty, so the proxy does not keep the description of an
    // earlier one.
    entity->setProperty(kAssociatedEntityTypeToken, description, kAllocBucketGeneral);
    // The move comes before the dispatch, so a receiver that looks up the proxy finds it at the
    // new place. Only the translation is taken over; the rest of the transform is not used.
    entity->setWorldTranslation(where.getTranslation());
    getMessageHandler().dispatchMessage(JVRWorldTouchMessage(JVRMsg::WorldWasTouched, proxy.entity.getGUID(), count));
}

// The proxies are disc data: one that cannot be made leaves its kind of touch unannounced, reported once.
void JVRWorldTouchListener::ensureTouchProxyExists(Proxy& proxy)
{
    IZKSetting* const setting = mSettings.getSetting();
    IZKEntityMgr* const entities = setting != nullptr ? setting->getEntityManager() : nullptr;
    // Without a setting or its entity manager nothing is reported; the next activation tries
    // again.
    if (entities == nullptr || proxy.entity.getConst() != nullptr)
    {
        return;
    }
    ZKURefCountedPtr<IZKPropertyMap> const creation = ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral);
    if (creation)
    {
        creation->setProperty(kDescriptionToken, ZKStringToken(proxy.description), kAllocBucketGeneral);
        creation->setProperty(kNameToken, ZKStringToken(proxy.name), kAllocBucketGeneral);
        proxy.entity = entities->createEntity(creation, setting->getInstanceID(), 0u);
    }
    // Also reached when the creation map could not be had. The flag belongs to the proxy, so each
    // of the two can give one line, while creation itself is tried again at later activations.
    if (!proxy.entity.isValid() && !proxy.reported)
    {
        ZKString text;
        text.printf("World touch: the location proxy \"%s\" could not be made; those touches go unannounced",
                    proxy.description);
        mErrors.report(text.c_str());
        proxy.reported = true;
    }
}

// A nonzero id in the message comes first and is resolved through the current setting's entity
// manager. Without an id or a manager the message's own handle is used, or an empty one if it has
// none.
ZKEntityHandle JVRWorldTouchListener::getClickEntity(IZKPropertyMap const& map) const
{
    unsigned int const guid = map.getUnsignedInt(kGUIDToken, 0u);
    IZKSetting* const setting = mSettings.getSetting();
    if (guid != 0 && setting != nullptr && setting->getEntityManager() != nullptr)
    {
        return ZKEntityHandle(guid, setting->getEntityManager());
    }
    return map.getPropertyConst<ZKEntityHandle>(kEntityHandleToken, ZKEntityHandle());
}

// Returns false only when the clicked entity declines to be investigated; out is then left
// untouched and the caller drops the touch. Otherwise the place is that of a randomly picked
// attached entity or, failing that, the transform in the message.
bool JVRWorldTouchListener::getClickTransform(IZKPropertyMap const& map, ZKUTransform& out,
                                              ZKPropertyKey const& transformKey)
{
    ZKEntityHandle clicked = getClickEntity(map);
    if (IZKEntity* const entity = clicked.operator->())
    {
        // The default is true, so an entity has to opt out explicitly.
        if (!entity->getBool(kInvestigationOnTapToken, true))
        {
            return false;
        }
        int const type =
            entity->getPropertyConst<ePerceptionInfoTypes>(kTapTranslationTypeToken, ePerceptionInfo_None);
        using Component = ZKURefCountedPtr<IZKEntityAttachmentComponent>;
        auto const* const component = entity->getCheckedPointer<Component>(kAttachmentComponentToken);
        if (type != ePerceptionInfo_None && component != nullptr && *component)
        {
            // The member is reused to keep its reserved room. Its raw pointers are meant for this
            // call alone and may dangle later, so nothing else should read them.
            mCandidates.clear();
            JVRWorldTouchCandidates collector(mCandidates, type);
            (*component)->collectEntitiesAttachedTo(collector);
            if (!mCandidates.empty())
            {
                int const pick = mRandom.getRandomInteger(0, static_cast<int>(mCandidates.size()));
                out = mCandidates[static_cast<std::size_t>(pick)]->getWorldTransform();
                return true;
            }
        }
    }
    // Reached when no entity was clicked or it offers no matching sub-location. Passing out as the
    // fallback keeps the caller's transform when the message lacks the key, and the touch still
    // counts.
    out = map.getZKUTransform(transformKey, out);
    return true;
}
