#pragma once

// How a buffer range is locked: a lock that starts a buffer afresh discards what it held; a
// further lock promises not to touch ranges handed out before.
enum eBufferLockType : int
{
    kBufferLock_Default = 0,
    kBufferLock_Discard = 1,
    kBufferLock_NoOverwrite = 2,
};
