#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/message/ZKUListener.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"

class IZKErrorHandler;
class IZKGUILayout;
class IZKGUIManager;
class QXTutorialShown;
class ZKSettingParameterizedLoader;

// The "HintScreen" layout: on "ShowHintScreen" opens and shows the controls help that
// "UI/Data/HintScreen.xml" names under "HelpResource" (read at each show, so that the current
// setting's overrides apply), hiding the back button until the tutorial was seen. The movie closes
// itself.
class QXGUIHintScreenListener final : public ZKUListener
{
public:
    // A hint file that does not load is reported once and shows the invalid resource name.
    QXGUIHintScreenListener(IZKUMessageHandler& bus, IZKGUIManager& gui, ZKSettingParameterizedLoader& loader,
                            QXTutorialShown const& tutorialShown, IZKErrorHandler& errors);

    void processMessage(ZKUMessage const& message) override;

private:
    void send(char const* function, ZKURefCountedPtr<IZKPropertyVector> const* arguments);

    IZKGUILayout* mpLayout;
    QXTutorialShown const& mTutorialShown;
    ZKURefCountedPtr<IZKPropertyVector> mControls;
    ZKURefCountedPtr<IZKPropertyMap> mHintData;
};
