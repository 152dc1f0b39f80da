/*
 * Remembers the sound environment of the latest backdrop message and hands it to emitters when
 * they are updated. The message handler only replaces the stored value; emitters take it up at
 * their next updateSoundEmitter() call, so one created after the backdrop was loaded gets it too.
 */
#include "game/sound/QXSoundEnvironmentOperator.h"

#include "core/message/IZKUMessageHandler.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapMessage.h"
#include "sound/IZKSoundEmitter.h"

QXSoundEnvironmentOperator::QXSoundEnvironmentOperator(IZKUMessageHandler& bus) : ZKUListener(bus)
{
    bus.subscribeToMessage(QXMessageTypes::LoadingNewBackdropThroughPropertyMap, this);
}

QXSoundEnvironmentOperator::~QXSoundEnvironmentOperator()
{
    getMessageHandler().unsubscribeToMessage(QXMessageTypes::LoadingNewBackdropThroughPropertyMap, this);
}

void QXSoundEnvironmentOperator::updateSoundEmitter(IZKSoundEmitter& emitter)
{
    if (mCurrent.name.empty())
    {
        emitter.clearEnvironmentEffects();
    }
    else
    {
        emitter.setEnvironmentEffect(mCurrent);
    }
}

void QXSoundEnvironmentOperator::processMessage(ZKUMessage const& message)
{
    if (message.getTypeId() != QXMessageTypes::LoadingNewBackdropThroughPropertyMap ||
        !message.isPropertyMapMessage())
    {
        return;
    }
    ZKURefCountedPtr<IZKPropertyMap> const backdrop =
        static_cast<ZKPropertyMapMessage const&>(message).getVal();
    ZKURefCountedConstPtr<IZKPropertyMap> const sound =
        backdrop ? backdrop->getPropertyMapConst(kSoundToken, nullptr) : nullptr;
    // This exit keeps the stored environment, whereas a sound map without environment data goes on
    // and replaces it with an unnamed one.
    if (!sound)
    {
        return;
    }
    // Starting from a fresh object keeps the previous backdrop's name and power from leaking into
    // this one. A missing power keeps the default value of the data type.
    ZKSoundEnvironmentData environment;
    if (ZKURefCountedConstPtr<IZKPropertyMap> const data =
            sound->getPropertyMapConst(kSoundEnvironmentToken, nullptr))
    {
        environment.name = data->getStringToken(kSoundEnvironmentEffectToken, ZKStringToken::sEmptyString);
        environment.value = data->getFloat(kSoundEnvironmentPowerToken, environment.value);
    }
    mCurrent = environment;
}
