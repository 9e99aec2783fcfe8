#pragma once

// The two line models the receipt windows keep their grids in.

#include "entry/common/ItemLine.h"
#include "entry/common/LineModel.h"
#include "entry/common/PaymentLine.h"

namespace entry {

using PaymentLineModel = LineModel<PaymentLine, PaymentField>;
using ItemLineModel = LineModel<ItemLine, ItemField>;

}  // namespace entry
