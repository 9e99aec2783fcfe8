#pragma once

// A fresh demo hospital for each test of the card windows: the demo cashier logged in, the
// demo site's report folder and date, scripted message boxes, driven modal dialogs, a patient
// search that picks a given admission, and the report shown last written to a PDF.

#include "platform/db/StatementLog.h"
#include "platform/report/ReportDocument.h"
#include "platform/suite/PatientSearch.h"
#include "platform/ui/MsgBox.h"
#include "reports/viewers/frmReportViewervbModal.h"
#include "session/Session.h"
#include "support/DemoDatabase.h"
#include "support/ModalDriver.h"
#include "support/PdfText.h"

#include <QApplication>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

// The patient listing picks one patient, or nobody.
class PickOne : public suite::PatientSearch {
public:
    PickOne(QString id, QString last, QString first) : id_(std::move(id)), last_(std::move(last)), first_(std::move(first)) {}
    bool PatientListing(const QString& criteria, int list) override {
        calls.push_back({criteria, list});
        if (id_.isEmpty()) return false;
        suite::PatientRecordType& r = list == 104 ? Inpatient : Outpatient;
        r.IDNumber = id_;
        r.LastName = last_;
        r.FirstName = first_;
        return true;
    }
    void Pick(QString id, QString last, QString first) {
        id_ = std::move(id);
        last_ = std::move(last);
        first_ = std::move(first);
    }
    std::vector<std::pair<QString, int>> calls;

private:
    QString id_, last_, first_;
};

// A report shown in the modal viewer: its caption, parameter values and pages as PDF text.
struct ShownReport {
    bool shown = false;
    QString title;
    std::vector<QString> values;
    QString text;
};

class CardsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(demo_.ActAsCashier());
        demo_.BindSearchComponents();
        session::Session& s = session::Current();
        s.site.SiteCode = QStringLiteral("DEMO");
        s.HospitalName = QStringLiteral("Drovanel General Hospital");
        s.HospitalAddress = QStringLiteral("145 Mabini Street, Lipa City");
        s.ReportFolder = QStringLiteral(DROVANEL_SOURCE_DIR) + QStringLiteral("/reports/Reports_DEMO");
        s.ServerDate = demo_.Day().toString(QStringLiteral("MM/dd/yyyy")) + QStringLiteral(" 09:00:00");
        s.CollectionDate = demo_.Day();
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits("frmReportViewervbModal")) w->deleteLater();
    }

    // The next modal viewer: what it shows is recorded, its pages written to a PDF and read.
    void RecordReport(ShownReport& out) {
        windows_.then([this, &out](QDialog& dialog) {
            auto* viewer = qobject_cast<frmReportViewervbModal*>(&dialog);
            if (!viewer || !viewer->Document()) return;
            out.shown = true;
            out.title = viewer->windowTitle();
            for (report::ParameterField& f : viewer->Document()->ParameterFields())
                out.values.push_back(f.CurrentValue().toText());
            const QString pdf = dir_.filePath(QStringLiteral("report%1.pdf").arg(++pdfs_));
            viewer->Document()->ExportTo(pdf, 31);
            out.text = PdfText(pdf);
        });
    }

    static QString Scalar(const QString& sql) { return support::DemoDatabase::Scalar(sql); }
    // Runs SQLite's own statements on a database file of the folder (a trigger that makes a
    // step of a save fail).
    void RawSql(const QString& database, const char* sql) const {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open((demo_.Folder() + u'/' + database + QStringLiteral(".db")).toUtf8().constData(), &raw),
                  SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(raw);
    }
    static QStringList Prompts(const ui::ScriptedBoxes& boxes) { return boxes.prompts(); }

    support::DemoDatabase demo_;
    const QTemporaryDir& dir_ = demo_.Scratch();
    ui::ScriptedBoxes boxes_;
    ModalDriver windows_;
    int pdfs_ = 0;
};
