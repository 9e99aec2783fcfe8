#pragma once

// The two line models the receipt windows keep their grids in.

#include "entry/common/lines/ItemLine.h"
#include "entry/common/lines/LineModel.h"
#include "entry/common/lines/PaymentLine.h"

namespace entry {

using PaymentLineModel = LineModel<PaymentLine, PaymentField>;
using ItemLineModel = LineModel<ItemLine, ItemField>;

}  // namespace entry
