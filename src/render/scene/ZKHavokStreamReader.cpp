/*
 * Keeps its own position, because skip and rewindToMark seek to offsets from the start of the
 * file. That position begins at 0, so the file must be at its start when the reader is made.
 */
#include "render/scene/ZKHavokStreamReader.h"

#include "core/file/IZKUSynchronousFile.h"

bool ZKHavokStreamReader::isOk() const
{
    return mFile.isValid() && mOk;
}

int ZKHavokStreamReader::read(void* buffer, int n)
{
    if (n < 0)
    {
        mOk = false;
        return 0;
    }
    int const got = static_cast<int>(mFile.read(buffer, static_cast<unsigned int>(n)));
    // A short read still moves the position by what arrived: asking for 100 bytes and getting 60
    // returns 60, advances by 60 and makes isOk false.
    mOk = got == n;
    advance(got);
    return got;
}

int ZKHavokStreamReader::skip(int n)
{
    if (!mFile.seek(mPosition + n, IZKUSynchronousFile::kSeekStart))
    {
        mOk = false;
        return 0;
    }
    mOk = true;
    advance(n);
    return n;
}

hkResult ZKHavokStreamReader::setMark(int markLimit)
{
    if (markLimit > kMaxMarkLimit)
    {
        mMarkValid = false;
        return HK_FAILURE;
    }
    mMarkPosition = mPosition;
    mMarkLimit = markLimit;
    mMarkValid = true;
    return HK_SUCCESS;
}

hkResult ZKHavokStreamReader::rewindToMark()
{
    if (mMarkValid && mFile.seek(mMarkPosition, IZKUSynchronousFile::kSeekStart))
    {
        // Going back to the mark also clears an earlier failure, such as a read past the end.
        mOk = true;
        mPosition = mMarkPosition;
        return HK_SUCCESS;
    }
    mOk = false;
    return HK_FAILURE;
}

void ZKHavokStreamReader::advance(int n)
{
    // With a mark at 100 and a limit of 50, position 150 keeps the mark and 151 drops it.
    mPosition += n;
    // Past the limit the bytes to go back over may no longer be at hand.
    if (mMarkValid && mPosition > mMarkPosition + mMarkLimit)
        mMarkValid = false;
}
