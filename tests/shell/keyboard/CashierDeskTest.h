#pragma once

// The demo cashier 1001 at the desk on the demo's day, as the keyboard tests start it: logged
// in, on the demo's shift and receipt series, printing straight into a scratch folder.

#include "../DemoDatabaseFixture.h"
#include "../../entry/DemoReceiptSession.h"
#include "../../entry/PrintedFolder.h"

#include "session/Session.h"

#include <QTemporaryDir>

class CashierDeskTest : public DemoDatabaseTest {
protected:
    void SetUp() override {
        DemoDatabaseTest::SetUp();
        demo_.BindSearchComponents();
        session::Session& s = session::Current();
        SetDemoPrSession(s);
        SetDemoCashierShift(s);
        SetDemoHospital(s);
        s.DirectPrint = true;
        // The demo cashier's day, whose receipts the corrections take.
        s.CollectionDate = demo_.Day();
        s.UserEmployeeCode = QStringLiteral("1001");
        s.CollectorID = QStringLiteral("1001");
        s.Db.Execute(QStringLiteral("insert into billing..tbBilling_UserLogin (EmployeeID, Module, LogInDate, Remarks) "
                                    "values ('1001', 'CASHIER', getdate(), '')"));
        entrytest::PrintIntoFolder(scratch_);
    }
    void TearDown() override {
        entrytest::StopPrintingIntoFolder();
        DemoDatabaseTest::TearDown();
    }

    QTemporaryDir scratch_;
};
