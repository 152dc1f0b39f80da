#pragma once
#include "core/math/ZKURefCounted.h"

class ZKUnicodeString;

// A table of resource names to load under other names while a package's batch is active.
class IZKAResourceRedirect : public ZKURefCounted
{
public:
    virtual ~IZKAResourceRedirect() = default;
    // The name to use instead, if the table has one; out may be name itself.
    virtual bool hasRedirect(ZKUnicodeString const& name, ZKUnicodeString& out) const = 0;
};
