#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"
#include "core/string/ZKUnicodeStringToken.h"
#include "resource/IZKAResourceRedirect.h"

#include <utility>
#include <vector>

class IZKErrorHandler;
class IZKPropertyMap;

// The material redirects of one package, read from its table file: "Redirection", a vector of
// maps with "From" and "To". A request for a material file (".zkmat", any case) is redirected
// through the entry of its name without the extension; other names must match an entry exactly.
class ZKAResourceRedirect : public IZKAResourceRedirect
{
public:
    // A null map gives an empty table; a map without "Redirection", and entries without "From" or
    // "To", are reported and skipped. A later entry for the same name wins.
    ZKAResourceRedirect(ZKURefCountedConstPtr<IZKPropertyMap> const& table, IZKErrorHandler& errors);

    bool hasRedirect(ZKUnicodeString const& name, ZKUnicodeString& out) const override;

    unsigned long size() const { return mPairs.size(); }

private:
    using Pair = std::pair<ZKUnicodeStringToken, ZKUnicodeStringToken>;

    void add(ZKUnicodeString const& from, ZKUnicodeString const& to);
    Pair const* find(char16_t const* name, unsigned long length) const;

    std::vector<Pair, ZKAllocator<Pair, kAllocBucketGeneral>> mPairs;
};
