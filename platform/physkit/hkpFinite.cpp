/*
 * Tests values component by component and reports the first failure through one shared path. No
 * value is altered: the caller decides on false whether to drop the call or use a substitute.
 */
#include "physkit/hkpFinite.h"

#include "animkit/hkQuaternion.h"
#include "physkit/hkError.h"
#include "physkit/hkTransform.h"

#include <cmath>
#include <string>

namespace
{
constexpr int kNonFiniteReport = 0x6B4E414E;

bool finite3(hkVector4 const& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Returns false so that a check can end in "finite or refuse", which reports only on failure.
bool refuse(char const* what)
{
    std::string const message = std::string("refused a non-finite ") + what;
    hkError::report(kNonFiniteReport, message.c_str());
    return false;
}
} // namespace

bool hkpFinite::check(hkReal value, char const* what)
{
    return std::isfinite(value) || refuse(what);
}

bool hkpFinite::check(hkVector4 const& value, char const* what)
{
    // w is not tested, so a vector with a stray w still passes.
    return finite3(value) || refuse(what);
}

bool hkpFinite::check(hkQuaternion const& value, char const* what)
{
    // Here w is part of the rotation and must be finite too.
    return (finite3(value.m_vec) && std::isfinite(value.m_vec.w)) || refuse(what);
}

bool hkpFinite::check(hkTransform const& value, char const* what)
{
    hkRotation const& r = value.m_rotation;
    return (finite3(r.m_col0) && finite3(r.m_col1) && finite3(r.m_col2) && finite3(value.m_translation)) ||
           refuse(what);
}
