/*
 * Supplies the shared identity matrix and in-place multiplication.
 */
#include "core/math/ZKUMatrix.h"

#include "core/math/MALMatrix.h"

ZKUMatrix const& ZKUMatrix::identity()
{
    static constexpr ZKUMatrix sIdentity;
    return sIdentity;
}

ZKUMatrix& ZKUMatrix::operator*=(ZKUMatrix const& m)
{
    // The destination is also the first operand, so the multiply has to tolerate overlapping
    // storage.
    MALMatrixMultiply(&mM[0][0], &mM[0][0], &m.mM[0][0]);
    return *this;
}
