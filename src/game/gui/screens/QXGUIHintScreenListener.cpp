/*
 * Opens the hint layout when its message arrives, then sends it the controls resource and an
 * update command. The hint data and the one-element argument vector are made in the constructor
 * and reused at each show, with the vector's element overwritten before it is sent. Just one
 * message type is subscribed here, so processMessage never looks at the message it gets.
 */
#include "game/gui/screens/QXGUIHintScreenListener.h"

#include "core/file/ZKUResourceName.h"
#include "core/math/IZKErrorHandler.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/string/ZKStringToken.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/setting/QXTutorialShown.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "resource/ZKSettingParameterizedLoader.h"
#include "ui/IZKGUILayout.h"
#include "ui/IZKGUIManager.h"
#include "ui/message/ZKGUIMessage.h"
#include "ui/message/ZKUIMessageVals.h"

namespace
{
constexpr eAllocBucket kAllocBucketScreens = static_cast<eAllocBucket>(64);
constexpr eAllocBucket kAllocBucketHintData = static_cast<eAllocBucket>(65);

ZKStringToken const& hintScreenLayoutName()
{
    static ZKStringToken const sName("HintScreen");
    return sName;
}

// Takes ownership of the value: the vector receives it, or it is deleted here when the vector
// could not be allocated. A null value gives a null pointer, which send treats as a reason to drop
// the command.
ZKURefCountedPtr<IZKPropertyVector> oneElement(ZKPropertyType type, ZKPropertyValue* value)
{
    ZKURefCountedPtr<IZKPropertyVector> const arguments(new (kAllocBucketScreens) ZKPropertyVector);
    if (!arguments || value == nullptr)
    {
        delete value;
        return nullptr;
    }
    arguments->addProperty(type, value);
    return arguments;
}
} // namespace

QXGUIHintScreenListener::QXGUIHintScreenListener(IZKUMessageHandler& bus, IZKGUIManager& gui,
                                                 ZKSettingParameterizedLoader& loader,
                                                 QXTutorialShown const& tutorialShown, IZKErrorHandler& errors)
    : ZKUListener(bus), mpLayout(gui.findUILayoutByName(hintScreenLayoutName())), mTutorialShown(tutorialShown),
      mControls(oneElement(kPropertyType_Resource, ZKPropertyValueFactory::private_create_calledFromMacro(
                                                           kAllocBucketScreens, ZKUResourceName()))),
      mHintData(loader.loadParameterizedData(ZKUResourceName(u"UI/Data/HintScreen.xml")))
{
    if (!mHintData)
    {
        errors.report("Hint screen: \"UI/Data/HintScreen.xml\" does not load; the screen shows no controls.");
        mHintData = ZKPropertyMapFactory().createPropertyMap(kAllocBucketHintData);
    }
    // A map that loaded without the key, and the fresh map made above, both get an empty resource
    // name, so the key is present when a show looks it up.
    if (mHintData && (*mHintData)[kHelpResourceToken].getBaseValue() == nullptr)
    {
        mHintData->setProperty(kHelpResourceToken, ZKUResourceName(), kAllocBucketHintData);
    }
    bus.subscribeToMessage(QXMessageTypes::ShowHintScreen, this);
}

void QXGUIHintScreenListener::processMessage(ZKUMessage const&)
{
    getMessageHandler().dispatchMessage(ZKGUIMessage(ZKUIMessageVals::OpenGUI, hintScreenLayoutName()));
    ZKUResourceName const* const help =
        mHintData ? mHintData->getPropertyPointerConst<ZKUResourceName>(kHelpResourceToken) : nullptr;
    if (mControls)
    {
        // The vector is shared between shows, so the element is set even without a help resource;
        // otherwise the name from an earlier show would be sent again.
        mControls->at(0)->get<ZKUResourceName>() = help != nullptr ? *help : ZKUResourceName();
    }
    send("showControls", &mControls);
    send("updateUI", nullptr);
    if (!mTutorialShown.wasShown())
    {
        ZKURefCountedPtr<IZKPropertyVector> const hide = oneElement(
            kPropertyType_bool, ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketScreens, true));
        send("hideBackButton", &hide);
    }
}

void QXGUIHintScreenListener::send(char const* function, ZKURefCountedPtr<IZKPropertyVector> const* arguments)
{
    // A null argument pointer means a command without arguments, as for "updateUI". A pointer to
    // an empty reference means the arguments could not be made, and the command is then skipped.
    if (mpLayout != nullptr && (arguments == nullptr || *arguments))
    {
        mpLayout->sendCommand(function, arguments);
    }
}
