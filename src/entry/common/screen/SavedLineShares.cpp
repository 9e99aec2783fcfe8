/*
 * Looks up one saved line's two shares by its number, row 1 reading lines_[0]; both outputs are
 * reset first, so a refused row leaves no earlier amounts.
 */
#include "entry/common/screen/SavedLineShares.h"

namespace entry::shared {

bool SavedLineShares::PaymentLineShares(int row, rt::Currency* hospitalShare, rt::Currency* doctorShareTax) const {
    *hospitalShare = rt::Currency();
    *doctorShareTax = rt::Currency();
    if (row < 1 || row > static_cast<int>(lines_.size())) return false;
    const PaymentLine& line = lines_[static_cast<std::size_t>(row - 1)];
    *hospitalShare = line.HospitalShare;
    *doctorShareTax = line.DoctorShareTax;
    return true;
}

}  // namespace entry::shared
