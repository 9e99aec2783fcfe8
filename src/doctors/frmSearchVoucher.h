#pragma once

// The pick list of the doctors' bank-upload look-ups (receipts' fee lines and refund
// vouchers): the opener sets SearchCaption (what it lists, which titles the window), Criteria
// and Query ("##" stands for the typed text), shows it modally and reads Valid and ResultCode,
// the first column of the chosen row. The list follows every keystroke.

#include "common/PickListWindow.h"
#include "platform/db/Recordset.h"

#include <functional>

class frmSearchVoucher : public PickListWindow {
    Q_OBJECT
public:
    explicit frmSearchVoucher(QWidget* parent = nullptr);
};

namespace doctors {

// The look-up command of a mode ("1" the exact code, "2" the count of candidates, "0" the
// listing, given "##" for the pick list to replace): procedure '<mode>','<criteria>'.
QString BuildSearchCommand(const QString& procedure, int mode, const QString& criteria);

// The steps of the look-ups: the exact code first; when that does not give exactly one row,
// the count of candidates; with none, "Item does not exists."; else the pick list (titled
// `caption`) and the exact look-up of the chosen code. `copy` takes the row into the class's
// properties and may refuse it (false: a row that cannot be used, said by `copy`).
bool ValidateThroughVoucherList(const QString& procedure, const QString& caption, const QString& criteria,
                                const std::function<bool(const db::Recordset&)>& copy);

}  // namespace doctors
