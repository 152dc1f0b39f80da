#pragma once
#include "core/string/ZKString.h"
#include "core/string/ZKStringStackAllocator.h"

// A string whose buffer lies inside the object, for short-lived text that should not touch the
// heap. It holds N - 1 characters inline; a longer text moves it to the heap allocator.
template <unsigned long N> class ZKStaticString : public ZKString
{
public:
    ZKStaticString() : ZKString(mInline) {}
    ZKStaticString(char const* text) : ZKString(mInline) { set(text); }
    ZKStaticString(ZKString const& text) : ZKString(mInline) { ZKString::operator=(text); }
    ZKStaticString(ZKStaticString const& other) : ZKString(mInline) { ZKString::operator=(other); }
    ~ZKStaticString() override { detach(mInline); }
    ZKStaticString& operator=(ZKStaticString const& other)
    {
        ZKString::operator=(other);
        return *this;
    }
    using ZKString::operator=;

private:
    ZKStringStackAllocator<N, char> mInline;
};
