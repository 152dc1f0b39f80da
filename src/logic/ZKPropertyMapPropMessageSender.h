#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "logic/IZKPropertyMapOperator.h"
#include "logic/ZKSelectPropertyCopier.h"
#include "property/value/ZKPropertyMapMessage.h"

class IZKUMessageHandler;

// Sends a copy of its template message, filled from the operated map: with every property when
// copy-all is set, else with what the copier selects.
class ZKPropertyMapPropMessageSender : public IZKPropertyMapOperator
{
public:
    explicit ZKPropertyMapPropMessageSender(IZKUMessageHandler& handler);

    void setMessageToSend(ZKURefCountedPtr<ZKPropertyMapMessage> message) { mMessage = message; }
    ZKURefCountedPtr<ZKPropertyMapMessage> const& getMessageToSend() const { return mMessage; }
    // Null for none.
    void setPropertyCopier(ZKURefCountedPtr<ZKSelectPropertyCopier> copier) { mCopier = copier; }
    ZKURefCountedPtr<ZKSelectPropertyCopier> const& getPropertyCopier() const { return mCopier; }
    void setCopyAll(bool copyAll) { mCopyAll = copyAll; }
    bool getCopyAll() const { return mCopyAll; }

    // The filled copy, or null without a template; the caller owns it.
    ZKPropertyMapMessage* createMessage(IZKPropertyMap& map) const;
    // Dispatches the filled copy at once; nothing without a template.
    void operate(IZKPropertyMap& map) override;
    ZKPropertyType getOperatorType() const override { return kPropertyType_PropertyMapMessageSender; }

protected:
    IZKUMessageHandler& getHandler() const { return mHandler; }

private:
    ZKURefCountedPtr<ZKPropertyMapMessage> mMessage;
    ZKURefCountedPtr<ZKSelectPropertyCopier> mCopier;
    IZKUMessageHandler& mHandler;
    bool mCopyAll = true;
};
