#pragma once
// Refuses non-finite values before they reach the simulation: each check reports what was refused.
#include "hkbase/hkVector4.h"

class hkTransform;
struct hkQuaternion;

namespace hkpFinite
{
bool check(hkReal value, char const* what);
bool check(hkVector4 const& value, char const* what);
bool check(hkQuaternion const& value, char const* what);
bool check(hkTransform const& value, char const* what);
} // namespace hkpFinite
