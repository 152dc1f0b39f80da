#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/message/ZKUListener.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"

class IZKGUILayout;
class IZKGUIManager;

// The "TextPopUp" layout: help and tool pop-ups asked for by any part of the game
// ("ShowTextPopUp": the text or its loc id, icon, times, position, an icon row), hidden by
// identifier ("HideTextPopUp"). A request while message boxes are not allowed ("AllowMessageBox")
// is dropped. The movie closes its own layout.
class QXGUITextPopUpListener final : public ZKUListener
{
public:
    QXGUITextPopUpListener(IZKUMessageHandler& bus, IZKGUIManager& gui, bool messageBoxesAllowed);

    void processMessage(ZKUMessage const& message) override;

private:
    void show(IZKPropertyMap const& request);
    void fillContents(IZKPropertyMap const& request);
    void addIcons(IZKPropertyMap const& request);
    void hide(IZKPropertyMap const* request);

    IZKGUILayout* mpLayout;
    bool mMessageBoxesAllowed;
    ZKURefCountedPtr<IZKPropertyVector> mContents;
    ZKURefCountedPtr<IZKPropertyVector> mIcon;
    ZKURefCountedPtr<IZKPropertyVector> mHide;
};
