/*
 * Turns the library's fatal errors into a jump back to the codec call and keeps its messages from
 * being printed.
 */
#include "resource/ZKJpegErrorHandler.h"

jpeg_error_mgr* ZKJpegErrorHandler::install()
{
    // This fills in the whole set of callbacks, so the two replacements must come after it.
    jpeg_std_error(&mManager);
    mManager.error_exit = &errorExit;
    mManager.output_message = &outputMessage;
    return &mManager;
}

void ZKJpegErrorHandler::errorExit(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ZKJpegErrorHandler*>(info->err)->mJumpBuffer, 1);
}

void ZKJpegErrorHandler::outputMessage(j_common_ptr info)
{
    char message[200];
    (*info->err->format_message)(info, message);
}
