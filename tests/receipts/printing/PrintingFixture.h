#pragma once

// A demo hospital's data folder with the demo cashier logged in as the shared connection's
// user, the demo site's receipt documents, and every print job written as a PDF file into a
// folder of the test. Module1's printing state is put back after each test.

#include "shell/state/Module1.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/embedded/DataFolder.h"
#include "platform/report/PrintSettings.h"
#include "platform/suite/clsCurrentUser.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

QT_BEGIN_NAMESPACE
// Texts in test messages as text.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

class PrintingFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        folder_ = dir_.path() + QStringLiteral("/data");
        db::embedded::CreateDatabase(folder_, true);
        auto user = std::make_shared<suite::clsCurrentUser>();
        QString error;
        ASSERT_TRUE(user->OpenConnection(db::EmbeddedConnectionString(folder_), true, &error))
            << error.toStdString();
        ASSERT_TRUE(user->LogIn(QStringLiteral("1001"), QStringLiteral("cashier")));
        Module1::CurrentUser = user;
        Module1::Db = user->SQLConnection();

        saved_ = Saved{Module1::SiteCode,       Module1::HospitalName,         Module1::HospitalAddress,
                       Module1::ReportFolder,   Module1::isSepORVAT,           Module1::isAllowedDefaultProcess,
                       Module1::IsNotAllowORPrintDetailed, Module1::HeadCashierID, Module1::PrincipalOR,
                       Module1::PrinterModel};
        Module1::SiteCode = QStringLiteral("DEMO");
        Module1::HospitalName = QStringLiteral("Drovanel General Hospital");
        Module1::HospitalAddress = QStringLiteral("145 Mabini Street, Barangay San Roque, Lipa City");
        Module1::ReportFolder = QStringLiteral(DROVANEL_SOURCE_DIR) + QStringLiteral("/reports/Reports_DEMO");
        Module1::isSepORVAT = false;
        Module1::isAllowedDefaultProcess = false;
        Module1::IsNotAllowORPrintDetailed = false;
        Module1::HeadCashierID = QStringLiteral("2001");
        Module1::ReceiptTIN.clear();
        Module1::ReceiptBusiness.clear();
        Module1::ReceiptPWDID.clear();

        printFolder_ = dir_.path() + QStringLiteral("/printed");
        QDir().mkpath(printFolder_);
        report::PrintSettings::RedirectToFolder(printFolder_);
    }

    void TearDown() override {
        report::PrintSettings::RedirectToFolder(QString());
        Module1::CurrentReport.reset();
        Module1::SiteCode = saved_.siteCode;
        Module1::HospitalName = saved_.hospitalName;
        Module1::HospitalAddress = saved_.hospitalAddress;
        Module1::ReportFolder = saved_.reportFolder;
        Module1::isSepORVAT = saved_.isSepORVAT;
        Module1::isAllowedDefaultProcess = saved_.isAllowedDefaultProcess;
        Module1::IsNotAllowORPrintDetailed = saved_.isNotAllowORPrintDetailed;
        Module1::HeadCashierID = saved_.headCashierID;
        Module1::PrincipalOR = saved_.principalOR;
        Module1::PrinterModel = saved_.printerModel;
        Module1::ReceiptTIN.clear();
        Module1::ReceiptBusiness.clear();
        Module1::ReceiptPWDID.clear();
        Module1::Db = db::Connection();
        Module1::CurrentUser.reset();
    }

    db::Recordset Query(const QString& text) { return Module1::Db.Execute(text); }
    long Count(const QString& text) {
        db::Recordset rs = Module1::Db.Execute(text);
        return static_cast<long>(rs.Fields(0).Integer());
    }

    // The PDF files printed so far, in order.
    QStringList PrintedFiles() const {
        QStringList files = QDir(printFolder_).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
        for (QString& f : files) f = printFolder_ + u'/' + f;
        return files;
    }

    // The text of a PDF file, every run of blanks and line breaks made one blank.
    static QString PdfText(const QString& path) {
        QProcess process;
        process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
        if (!process.waitForFinished(60000) || process.exitCode() != 0) {
            ADD_FAILURE() << "pdftotext failed on " << path.toStdString();
            return {};
        }
        return Flat(QString::fromUtf8(process.readAllStandardOutput()));
    }
    // Blanks and line breaks run together as one blank.
    static QString Flat(const QString& text) {
        return text.simplified();
    }
    // The number of pages of a PDF file.
    static int PdfPages(const QString& path) {
        QProcess process;
        process.start(QStringLiteral("pdfinfo"), {path});
        if (!process.waitForFinished(60000)) return -1;
        const QString info = QString::fromUtf8(process.readAllStandardOutput());
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }

    QTemporaryDir dir_;
    QString folder_;
    QString printFolder_;

private:
    struct Saved {
        QString siteCode;
        QString hospitalName;
        QString hospitalAddress;
        QString reportFolder;
        bool isSepORVAT = false;
        bool isAllowedDefaultProcess = false;
        bool isNotAllowORPrintDetailed = false;
        QString headCashierID;
        QString principalOR;
        QString printerModel;
    };
    Saved saved_;
};
