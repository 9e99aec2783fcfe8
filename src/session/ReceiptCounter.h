#pragma once

// A receipt series' counter as the shared state holds it. The counter, the one form of a
// receipt number and its reader live below every library (platform/runtime/ReceiptNumber.h);
// the session names them as its own.

#include "platform/runtime/ReceiptNumber.h"

namespace session {

using rt::CounterAfter;
using rt::IsReceiptCounter;
using rt::kFirstReceiptNumber;
using rt::kLastReceiptNumber;
using rt::ReadReceiptNumber;
using rt::ReceiptCounter;
using rt::ReceiptNumberFault;
using rt::ReceiptNumberForm;
using rt::ReceiptNumberReading;

}  // namespace session
