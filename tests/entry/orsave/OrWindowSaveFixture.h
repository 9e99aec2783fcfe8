#pragma once

// The OR window's saves on the demo database: the demo hospital, receipts printed at once into
// a folder of the test, the change box reset, and the window opened with the OR save.

#include "OrSaveFixture.h"
#include "../PrintedFolder.h"
#include "../ReceiptWindowTest.h"

#include "common/frmChange.h"
#include "entry/savers/OrReceiptSaver.h"
#include "entry/or/frmDataEntry.h"

#include <memory>

// The day's cash register summary as its window asks for it (the session's collection day):
// receipts and cash, less what the day's rows held when Note() was called.
class DayRegister {
public:
    void Note() { Read(&receipts_, &cash_); }
    QString Since() const {
        int receipts = 0;
        double cash = 0;
        Read(&receipts, &cash);
        return QStringLiteral("%1 receipts, cash %2").arg(receipts - receipts_).arg(QString::number(cash - cash_, 'f', 2));
    }

private:
    static void Read(int* receipts, double* cash) {
        const QString day = session::Current().CollectionDate.toString(QStringLiteral("MM/dd/yyyy"));
        db::Recordset rs = session::Current().Db.Execute(
            QStringLiteral("BILLING..spCash_ReportDailyRegisterSummary '%1','%1','',''").arg(day));
        *receipts = rs.Eof() ? 0 : int(rs.Number(QStringLiteral("Receipts")));
        *cash = rs.Eof() ? 0 : rs.Number(QStringLiteral("CashAmount"));
        rs.Close();
    }
    int receipts_ = 0;
    double cash_ = 0;
};

class OrWindowSaveTest : public OrSaveTest {
protected:
    void SetUp() override {
        OrSaveTest::SetUp();
        session::Session& s = session::Current();
        SetDemoHospital(s);
        s.DirectPrint = true;
        frmChange::Instance().setCurChange(rt::Currency());
        printFolder_ = entrytest::PrintIntoFolder(dir_);
    }
    void TearDown() override { entrytest::StopPrintingIntoFolder(); }

    std::unique_ptr<frmDataEntry> Open() {
        auto w = entrytest::OpenWindow<frmDataEntry>();
        w->setReceiptSaver(&saver_);
        return w;
    }

    OrReceiptSaver saver_;
    QString printFolder_;
};
