#pragma once

// The OR window's save, as its save button calls it once the entry has passed its checks: the
// receipt windows' one saver shape (entry/common/save/ReceiptSaver.h), injectable into the
// window (OrReceiptSaver, or a test's). The OR's saver asks the receipt details, saves, posts
// and prints the receipt on the window's own connection, and gives back in the request what
// the window keeps afterwards.

#include "entry/common/save/ReceiptSaver.h"

using OrSaveRequest = entry::ReceiptSaveRequest;
using IReceiptSaver = entry::IReceiptSaver;
