#pragma once
#include "core/string/ZKStringStackAllocator.h"
#include "core/string/ZKUnicodeString.h"

// A UTF-16 string whose buffer lies inside the object. It holds N - 1 units inline; a longer text
// moves it to the heap allocator.
template <unsigned long N> class ZKStaticUnicodeString : public ZKUnicodeString
{
public:
    ZKStaticUnicodeString() : ZKUnicodeString(mInline) {}
    ZKStaticUnicodeString(char16_t const* text) : ZKUnicodeString(mInline) { set(text); }
    ZKStaticUnicodeString(ZKUnicodeString const& text) : ZKUnicodeString(mInline)
    {
        ZKUnicodeString::operator=(text);
    }
    ZKStaticUnicodeString(ZKStaticUnicodeString const& other) : ZKUnicodeString(mInline)
    {
        ZKUnicodeString::operator=(other);
    }
    ~ZKStaticUnicodeString() override { detach(mInline); }
    ZKStaticUnicodeString& operator=(ZKStaticUnicodeString const& other)
    {
        ZKUnicodeString::operator=(other);
        return *this;
    }
    using ZKUnicodeString::operator=;

private:
    ZKStringStackAllocator<N, char16_t> mInline;
};
