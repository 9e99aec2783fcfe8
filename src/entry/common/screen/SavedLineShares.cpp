#include "entry/common/screen/SavedLineShares.h"

namespace entry::shared {

bool SavedLineShares::PaymentLineShares(int row, double* hospitalShare, double* doctorShareTax) const {
    *hospitalShare = 0;
    *doctorShareTax = 0;
    if (row < 1 || row > static_cast<int>(lines_.size())) return false;
    const PaymentLine& line = lines_[static_cast<std::size_t>(row - 1)];
    *hospitalShare = line.HospitalShare.ToDouble();
    *doctorShareTax = line.DoctorShareTax.ToDouble();
    return true;
}

}  // namespace entry::shared
