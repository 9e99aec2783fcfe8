#pragma once

// A fresh demo hospital for each test of the report windows: the demo cashier logged in on
// the shared connection, the demo site's report folder, a collection date, scripted message
// boxes, driven modal dialogs, and helpers that save receipts through the receipt save command.

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/StatementLog.h"
#include "platform/suite/clsCurrentUser.h"
#include "platform/ui/MsgBox.h"
#include "reports/viewers/frmReportViewer.h"
#include "receipts/commands/CommandBuilders.h"
#include "session/Session.h"
#include "support/DemoDatabase.h"
#include "support/ModalDriver.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

// The statements of a log that start with the prefix (compared without regard to case).
inline QStringList StartingWith(const db::StatementLog& log, const QString& prefix) {
    QStringList found;
    for (const QString& text : log.Texts())
        if (text.startsWith(prefix, Qt::CaseInsensitive)) found << text;
    return found;
}

// The modal dialogs of the running test go to this driver.
inline ModalDriver*& CurrentModalDriver() {
    static ModalDriver* driver = nullptr;
    return driver;
}

// Acts on the next modal dialog once it shows; it is closed after.
inline void OnNextModalWindow(std::function<void(QDialog&)> act) {
    ASSERT_NE(CurrentModalDriver(), nullptr);
    CurrentModalDriver()->then(std::move(act));
}

class ReportWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        CurrentModalDriver() = &windows_;
        ASSERT_TRUE(demo_.ActAsCashier());
        session::Current().site.SiteCode = QStringLiteral("DEMO");
        session::Current().HospitalName = QStringLiteral("Drovanel General Hospital");
        session::Current().HospitalAddress = QStringLiteral("145 Mabini Street, Barangay San Roque, Lipa City");
        session::Current().ReportFolder = QStringLiteral(DROVANEL_SOURCE_DIR) + QStringLiteral("/reports/Reports_DEMO");
        session::Current().CollectionDate = QDate(2026, 3, 16);
        session::Current().ServerDate = QStringLiteral("03/16/2026 09:00:00");
        session::Current().HeadCashierID = QStringLiteral("2001");
        session::Current().CashierName = QStringLiteral("Maria S. Dela Cruz");
        session::Current().ShiftNum = QStringLiteral("1");
        session::Current().PrincipalOR = QStringLiteral("PO0000100");
        session::Current().BatchNo = QStringLiteral("1");
    }

    void TearDown() override {
        std::vector<QPointer<QWidget>> windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName().startsWith(QLatin1String("frm")) || w->inherits("frmReportViewer")) windows.emplace_back(w);
        for (const QPointer<QWidget>& w : windows) delete w.data();
        CurrentModalDriver() = nullptr;
    }

    // Saves one receipt through the receipt save command: date "MM/dd/yyyy"; kind 1 manual.
    void SaveReceipt(const QString& number, const QString& date, double cash, double check, double card,
                     const QString& user = QStringLiteral("1001"), short kind = 0, const QString& patientKind = QStringLiteral("O"),
                     const QString& cardName = QString()) {
        ORMasterArgs a;
        a.ReceiptNumber = number;
        a.DateText = date;
        a.Amount = rt::CCur(cash + check + card);
        a.CashAmount = rt::CCur(cash);
        a.CheckAmount = rt::CCur(check);
        a.CheckNumber = check != 0 ? QStringLiteral("CHK-") + number : QString();
        a.Bank = check != 0 ? QStringLiteral("LAND BANK") : QString();
        a.CardAmount = rt::CCur(card);
        a.Card = card != 0 ? (cardName.isEmpty() ? QStringLiteral("VISA") : cardName) : QString();
        a.ApprovalNumber = card != 0 ? QStringLiteral("AP") + number : QString();
        a.UserCode = user;
        a.IDNum = QStringLiteral("CASH");
        a.Payor = QStringLiteral("SANTOS, ANA L.");
        a.PatientKind = patientKind;
        a.PaymentType = QStringLiteral("C");
        a.PaymentFor = QStringLiteral("LABORATORY");
        a.ReceiptKind = kind;
        a.ShiftNum = session::Current().ShiftNum;
        a.PrincipalOR = session::Current().PrincipalOR;
        a.BatchNo = session::Current().BatchNo;
        a.EmployeeCode = QStringLiteral("1001");
        session::Current().Db.Execute(BuildSaveORMasterCommand(a, session::Current().site));
    }

    // The first column of the first row ("" without a row).
    static QString Scalar(const QString& sql) { return support::DemoDatabase::Scalar(sql); }

    static void OnNextModal(std::function<void(QDialog&)> act) { OnNextModalWindow(std::move(act)); }

public:
    static std::vector<frmReportViewer*> VisibleViewers() { return Visible<frmReportViewer>(); }

protected:
    // Top-level windows of a class that are visible.
    template <typename T>
    static std::vector<T*> Visible() {
        std::vector<T*> found;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) found.push_back(t);
        return found;
    }

    support::DemoDatabase demo_;
    const QTemporaryDir& dir_ = demo_.Scratch();
    ui::ScriptedBoxes boxes_;
    ModalDriver windows_;
};
