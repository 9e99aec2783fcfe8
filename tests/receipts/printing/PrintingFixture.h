#pragma once

// A fresh demo hospital data folder with the demo cashier logged in as the shared connection's
// user, the demo site's receipt documents, and every print job written as a PDF file into a
// folder of the test.

#include "session/Session.h"
#include "support/DemoDatabase.h"
#include "support/PdfText.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/embedded/DataFolder.h"
#include "platform/report/PrintSettings.h"
#include "platform/suite/clsCurrentUser.h"

#include <QDir>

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
        ASSERT_TRUE(demo_.LogInCashier());

        session::Current().site.SiteCode = QStringLiteral("DEMO");
        session::Current().HospitalName = QStringLiteral("Drovanel General Hospital");
        session::Current().HospitalAddress = QStringLiteral("145 Mabini Street, Barangay San Roque, Lipa City");
        session::Current().ReportFolder = QStringLiteral(DROVANEL_SOURCE_DIR) + QStringLiteral("/reports/Reports_DEMO");
        session::Current().site.isSepORVAT = false;
        session::Current().site.isAllowedDefaultProcess = false;
        session::Current().site.IsNotAllowORPrintDetailed = false;
        session::Current().HeadCashierID = QStringLiteral("2001");

        printFolder_ = dir_.path() + QStringLiteral("/printed");
        QDir().mkpath(printFolder_);
        report::PrintSettings::RedirectToFolder(printFolder_);
    }

    // The connections close with the data folder.
    void TearDown() override { report::PrintSettings::RedirectToFolder(QString()); }

    db::Recordset Query(const QString& text) { return session::Current().Db.Execute(text); }
    long Count(const QString& text) {
        db::Recordset rs = session::Current().Db.Execute(text);
        return static_cast<long>(rs.Fields(0).Integer());
    }

    // The PDF files printed so far, in order.
    QStringList PrintedFiles() const {
        QStringList files = QDir(printFolder_).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
        for (QString& f : files) f = printFolder_ + u'/' + f;
        return files;
    }

    // The text of a PDF file, every run of blanks and line breaks made one blank.
    static QString PdfText(const QString& path) { return FlatPdfText(path); }
    // Blanks and line breaks run together as one blank.
    static QString Flat(const QString& text) {
        return text.simplified();
    }

    support::DemoDatabase demo_;
    const QTemporaryDir& dir_ = demo_.Scratch();
    const QString folder_ = demo_.Folder();
    QString printFolder_;
};
