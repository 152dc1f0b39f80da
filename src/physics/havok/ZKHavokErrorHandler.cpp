/*
 * Routes kit reports to the engine's error handler through a static callback whose context is that
 * handler. Only its address is kept, so it must outlive this object.
 */
#include "physics/havok/ZKHavokErrorHandler.h"

#include "core/math/IZKErrorHandler.h"
#include "core/string/ZKString.h"
#include "physkit/hkError.h"

ZKHavokErrorHandler::ZKHavokErrorHandler(IZKErrorHandler& errors)
{
    // The previous pair is read before it is overwritten, for the destructor to restore.
    hkError::getHandler(mPreviousHandler, mpPreviousContext);
    hkError::setHandler(&ZKHavokErrorHandler::message, &errors);
}

ZKHavokErrorHandler::~ZKHavokErrorHandler()
{
    hkError::setHandler(mPreviousHandler, mpPreviousContext);
}

void ZKHavokErrorHandler::outputHavokMsg(char const*, void*) {}

void ZKHavokErrorHandler::message(void* context, int id, char const* text)
{
    ZKString line;
    line.printf("Physics kit report 0x%08X: %s", static_cast<unsigned int>(id), text != nullptr ? text : "");
    static_cast<IZKErrorHandler*>(context)->report(line.c_str());
}
