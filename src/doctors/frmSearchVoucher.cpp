/*
 * Finds one voucher or fee line by code, with a pick list as the fallback.
 * ValidateThroughVoucherList sends up to four commands built by BuildSearchCommand and hands the
 * row found to the caller's copy function.
 */
#include "doctors/frmSearchVoucher.h"

#include "common/modLookup.h"
#include "platform/db/SqlText.h"
#include "platform/ui/ModalDialog.h"

#include <QCheckBox>

namespace {

PickListWindow::Design VoucherDesign() {
    PickListWindow::Design d;
    d.name = QStringLiteral("frmSearchVoucher");
    d.clientTwips = QSize(9600, 6870);
    // Columns count from 0, so the code shown and returned is the second one, after a narrow first
    // column.
    d.displayColumn = 1;
    d.resultColumn = 1;
    d.widthsTwips = {{0, 200}, {1, 1500}, {2, 4000}, {3, 1000}, {4, 1500}, {5, 1500},
                     {6, 1500}, {7, 1500}, {8, 1500}, {9, 1500}, {10, 3000}};
    d.countCaption = QStringLiteral("Total Records:");
    return d;
}

}  // namespace

frmSearchVoucher::frmSearchVoucher(QWidget* parent) : PickListWindow(VoucherDesign(), parent) {
    // The list always follows the typing: there is no switch for it.
    chkAutoSearch->hide();
}

namespace doctors {

// Procedure P with mode 1 and code A1 gives P '1','A1'. Mode 0 skips the escaping because its
// criteria is the "##" mark, not typed text.
QString BuildSearchCommand(const QString& procedure, int mode, const QString& criteria) {
    return procedure + QStringLiteral(" '") + QString::number(mode) + QStringLiteral("','") +
           (mode == 0 ? criteria : db::Escape(criteria)) + QStringLiteral("'");
}

bool ValidateThroughVoucherList(const QString& procedure, const QString& caption, const QString& criteria,
                                const std::function<bool(const db::Recordset&)>& copy) {
    {
        // The inner block closes this recordset before the count is asked.
        db::Recordset exact = modLookup::Open(BuildSearchCommand(procedure, 1, criteria));
        if (exact.RecordCount() == 1) return copy(exact);
    }
    long count = 0;
    {
        db::Recordset counted = modLookup::Open(BuildSearchCommand(procedure, 2, criteria));
        if (!counted.Eof()) count = static_cast<long>(counted.Number(QStringLiteral("RecCount")));
    }
    if (count <= 0) {
        modLookup::ItemNotFound();
        return false;
    }
    frmSearchVoucher list;
    list.SearchCaption = caption;
    list.Criteria = criteria;
    list.Query = BuildSearchCommand(procedure, 0, QStringLiteral("##"));
    if (!list.Show()) return false;
    // The row is fetched afresh by its code, since the list returns just the code.
    db::Recordset picked = modLookup::Open(BuildSearchCommand(procedure, 1, list.ResultCode));
    if (picked.Eof()) {
        modLookup::ItemNotFound();
        return false;
    }
    return copy(picked);
}

}  // namespace doctors
