#pragma once

// The temporary-receipt window's saves on the demo database: the demo PR session, cashier's
// shift and hospital, printing directly, and the typed cash line most saves are made of.

#include "entry/pr/frmTemporaryReceipt.h"
#include "session/Session.h"
#include "support/DemoDatabase.h"
#include "../DemoReceiptSession.h"
#include "../ReceiptWindowTest.h"

#include <QLineEdit>

class PrWindowSaveTest : public entrytest::PrWindowTest {
protected:
    void SetUp() override {
        entrytest::PrWindowTest::SetUp();
        auto& s = session::Current();
        SetDemoPrSession(s);
        SetDemoCashierShift(s);
        SetDemoHospital(s);
        // The cashier prints directly: a temporary receipt is previewed all the same.
        s.DirectPrint = true;
    }

    // A typed cash line of 750.00 for JUAN DELA CRUZ, paid 1,000.00 in cash.
    static void EnterTypedCashLine(frmTemporaryReceipt& w) {
        w.txtPatientName->setText(QStringLiteral("DELA CRUZ, JUAN S."));
        entry::PaymentLine l;
        l.Reference = QStringLiteral("MC0001");
        l.Code = QStringLiteral("MC");
        l.Description = QStringLiteral("MEDICAL CERTIFICATE");
        l.Amount = rt::Currency::FromCents(75000);
        l.RefNo = QStringLiteral("4090");
        l.DrCr = QStringLiteral("D");
        w.PaymentLines().setLine(0, l);
        w.ShowFigures();
        w.txtParticulars->setText(QStringLiteral("MEDICAL CERTIFICATE"));
        w.txtCashAmount->setText(QStringLiteral("750.00"));
        w.txtCashTendered->setText(QStringLiteral("1,000.00"));
        w.ShowFigures();
    }
};
