/*
 * Keeps an emitter's data and turns it into calls on the sound manager, mostly addressed to the
 * game object by its GUID. Loading fills the fields and lists, and a change of the active state
 * then sends the stored properties and events. Position and facing go out as soon as their setters
 * run, whereas obstruction and environment are only stored by theirs and wait for the matching
 * send method. Loading a position sends nothing either; sendPositionUpdate does that.
 */
#include "sound/ZKSoundEmitterBase.h"

#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "sound/IZKSoundManager.h"
#include "sound/ZKSoundFinishedMessage.h"

namespace
{
// The elements of the vector under key that hold a T, in order.
template <class T, class Visit>
void forEachElement(IZKPropertyMap const& data, ZKPropertyKey const& key, Visit visit)
{
    auto const* const list = data.getCheckedPointer<ZKURefCountedPtr<IZKPropertyVector>>(key);
    // A missing or null list ends the loop at once. Elements of another type are skipped, so a
    // result's index can differ from its index in the list.
    for (unsigned long i = 0; list != nullptr && *list && i < (*list)->size(); ++i)
    {
        ZKPropertyValue const* const element = (**list)[i];
        if (T const* const value = element != nullptr ? element->tryGet<T>() : nullptr)
        {
            visit(*value);
        }
    }
}

} // namespace

void ZKSoundEmitterBase::readTokenList(IZKPropertyMap const& data, ZKPropertyKey const& key,
                                       std::vector<ZKStringToken>& out)
{
    // Tested before the clear: an absent key keeps the old names, while a present but empty list
    // removes them.
    if (data.getCheckedPointer<ZKURefCountedPtr<IZKPropertyVector>>(key) == nullptr)
    {
        return;
    }
    out.clear();
    forEachElement<ZKStringToken>(data, key, [&](ZKStringToken const& name) { out.push_back(name); });
}

void ZKSoundEmitterBase::readPointList(IZKPropertyMap const& data, ZKPropertyKey const& key,
                                       std::vector<ZKUVector3>& out)
{
    // Unlike readTokenList this appends, so points already in the output stay in front of the new
    // ones.
    forEachElement<ZKUVector3>(data, key, [&](ZKUVector3 const& point) { out.push_back(point); });
}

float ZKSoundEmitterBase::getListenerOcclusionValue(unsigned int listener)
{
    // A listener with no stored values reads as 0, and find adds no entry for it as the index
    // operator would.
    auto const found = mObstruction.find(listener);
    return found != mObstruction.end() ? found->second.occlusion : 0.0f;
}

float ZKSoundEmitterBase::getListenerObstructionValue(unsigned int listener)
{
    auto const found = mObstruction.find(listener);
    return found != mObstruction.end() ? found->second.obstruction : 0.0f;
}

void ZKSoundEmitterBase::setActive(bool active)
{
    // Setting the state it already has does nothing, so events are not emitted twice.
    if (active == mActive)
    {
        return;
    }
    mActive = active;
    if (active)
    {
        activate();
    }
    else
    {
        deactivate();
    }
}

void ZKSoundEmitterBase::activate()
{
    // Properties go out before the events, so they are already set when an event starts its sound.
    for (SoundPropertyData const& property : mActivationProperties)
    {
        // A filled string value wins; the numeric value beside it is then ignored.
        if (!property.stringValue.empty())
        {
            sendSoundPropertyValueToSoundMgr(property.name, property.stringValue);
        }
        else
        {
            sendSoundPropertyValueToSoundMgr(property.name, property.numericValue);
        }
    }
    for (ZKStringToken const& event : mActivateEvents)
    {
        emitSound(event);
    }
}

void ZKSoundEmitterBase::deactivate()
{
    // Only events are sent here; the properties set on activation are not reset.
    for (ZKStringToken const& event : mDeactivateEvents)
    {
        emitSound(event);
    }
}

void ZKSoundEmitterBase::setWorldPos(ZKUVector3 const& position)
{
    mWorldPos = position;
    sendPositionUpdate();
}

void ZKSoundEmitterBase::setFacingDir(ZKUVector3 const& direction)
{
    mFacingDir = direction;
    sendPositionUpdate();
}

void ZKSoundEmitterBase::sendPositionUpdate()
{
    mSound.update3DSound(mGUID, mWorldPos, mFacingDir);
}

void ZKSoundEmitterBase::setListenerSoundObstructionValues(float obstruction, float occlusion,
                                                           unsigned int listener)
{
    mObstruction[listener] = ZKSoundObstructionData{obstruction, occlusion};
}

void ZKSoundEmitterBase::setEnvironmentEffect(ZKSoundEnvironmentData const& data)
{
    // Clearing first makes this a replacement, so the list never holds more than one effect.
    clearEnvironmentEffects();
    mEnvironmentEffects.push_back(data);
}

void ZKSoundEmitterBase::emitSound(unsigned int eventId)
{
    if (mNotifyWhenFinished)
    {
        // This call takes the current position and facing instead of the GUID, while later
        // position updates are addressed to the GUID.
        mSound.play3DSoundAndNotify(eventId, mWorldPos, mFacingDir, new ZKSoundFinishedMessage(mName));
    }
    else
    {
        mSound.play3DSound(eventId, mGUID);
    }
}

void ZKSoundEmitterBase::emitSound(ZKStringToken const& name)
{
    if (mNotifyWhenFinished)
    {
        mSound.play3DSoundAndNotify(name, mWorldPos, mFacingDir, new ZKSoundFinishedMessage(mName));
    }
    else
    {
        mSound.play3DSound(name, mGUID);
    }
}

void ZKSoundEmitterBase::sendObstructionValuesForListenerToSoundMgr(unsigned int listener)
{
    auto const found = mObstruction.find(listener);
    // With nothing stored for the listener, no call is made. Note the argument order: occlusion
    // comes first here, but second in setListenerSoundObstructionValues.
    if (found != mObstruction.end())
    {
        mSound.setSoundOcclusionValues(mGUID, listener, found->second.occlusion, found->second.obstruction);
    }
}

void ZKSoundEmitterBase::sendEnvironmentEffectValuesToSoundMgr()
{
    // An effect without a name counts as no effect at all.
    ZKSoundEnvironmentData const wanted =
        mEnvironmentEffects.empty() || mEnvironmentEffects.front().name.empty() ? ZKSoundEnvironmentData()
                                                                                : mEnvironmentEffects.front();
    bool const none = wanted.name.empty();
    // Without a name the value does not matter and is not compared. If a name was sent with 0.5,
    // the same name with 0.8 is sent once, and a second call with 0.8 returns here.
    if (wanted.name == mSentEnvironment.name && (none || wanted.value == mSentEnvironment.value))
    {
        return;
    }
    mSentEnvironment = wanted;
    if (none)
    {
        mSound.turnOffEnvironmentEffects(mGUID);
    }
    else
    {
        mSound.setEnvironmentEffect(mGUID, wanted.name, wanted.value);
    }
}

void ZKSoundEmitterBase::sendSoundPropertyValueToSoundMgr(ZKStringToken const& name,
                                                          ZKStringToken const& value)
{
    mSound.setSoundProperty(name, value, mGUID);
}

void ZKSoundEmitterBase::sendSoundPropertyValueToSoundMgr(ZKStringToken const& name, float value)
{
    mSound.setSoundProperty(name, value, mGUID);
}

void ZKSoundEmitterBase::loadDataFromPropertyMap(ZKURefCountedPtr<IZKPropertyMap> data)
{
    if (!data)
    {
        return;
    }
    // Each current value is passed as the default, which is how an absent key keeps its field.
    mName = data->getStringToken(kNameToken, mName);
    mWorldPos = data->getVector3(kWorldPositionToken, mWorldPos);
    mFacingDir = data->getVector3(kDirectionVectorToken, mFacingDir);
    readTokenList(*data, kActivateEventsToken, mActivateEvents);
    readTokenList(*data, kDeactivateEventsToken, mDeactivateEvents);
    // Properties are appended, so loading a second map adds to those of the first, whereas the
    // event lists above are replaced.
    forEachElement<ZKURefCountedPtr<IZKPropertyMap>>(
        *data, kActivateSoundPropertiesToken,
        [&](ZKURefCountedPtr<IZKPropertyMap> const& property)
        {
            ZKStringToken const name =
                property ? property->getStringToken(kSoundPropertyNameToken) : ZKStringToken();
            // A null entry was given an empty name above, so this return also guards the
            // dereferences below.
            if (name.empty())
            {
                return;
            }
            float const none = 0.0f;
            mActivationProperties.push_back(
                SoundPropertyData{name, property->getStringToken(kSoundPropertyStringValueToken),
                                  property->getFloat(kSoundPropertyNumerticalValueToken, none)});
        });
}
