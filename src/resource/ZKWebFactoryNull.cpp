/*
 * Both creators allocate a new object from the same memory bucket and keep no record of it, so
 * nothing here frees it.
 */
#include "resource/ZKWebFactoryNull.h"

#include "core/memory/ZKMemoryOperators.h"
#include "resource/ZKHTTPNull.h"
#include "resource/ZKWebFormReport.h"

namespace
{
constexpr eAllocBucket kWebBucket = static_cast<eAllocBucket>(67);
} // namespace

IZKHTTP* ZKWebFactoryNull::createZKIHTTP()
{
    return new (kWebBucket) ZKHTTPNull();
}

IZKWebForm* ZKWebFactoryNull::createZKIWebForm()
{
    return new (kWebBucket) ZKWebFormReport();
}
