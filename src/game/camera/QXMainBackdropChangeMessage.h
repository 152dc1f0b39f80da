#pragma once
#include "core/message/ZKUIdentifierMessage.h"

// "MainBackdropChange": the backdrop's name and whether it is now the main one.
class QXMainBackdropChangeMessage : public ZKUIdentifierMessage
{
public:
    QXMainBackdropChangeMessage(ZKIdentifier const& name, bool isMain);

    ZKUMessage* clone() const override;
    bool isMain() const { return mIsMain; }

private:
    bool mIsMain;
};
