// Faulty documents and values: each refused with a message that names the document and the
// field, never a crash.

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportError.h"

#include "ReportTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using report::ReportDocument;
using report::ReportError;

// Loads small JSON documents, sets parameter values, opens files and renders, then compares the
// text of the ReportError that comes back. The refusals fall at different stages: FromJson rejects
// what can be judged from the document alone, AddCurrentValue rejects a value of the wrong kind,
// QueryText needs a located and logged-on table, and ExportTo or PageCount meets faults that
// depend on the data source. A test therefore has to bring its document past the earlier stages
// before the fault it is about can show. The table-driven cases below pair a document with two
// fragments of the expected message.
struct BadDocument {
    const char* json;
    const char* where;    // the field or place the message must name
    const char* problem;  // what it must say of it
};

// The test body is written once and instantiated for each BadDocument in the list, so a new faulty
// document needs a new entry there and no new code.
class ReportBadDocumentTest : public ::testing::TestWithParam<BadDocument> {};

TEST_P(ReportBadDocumentTest, IsRefusedNamingTheDocumentAndTheField) {
    try {
        ReportDocument::FromJson(QByteArray(GetParam().json), QStringLiteral("Faulty.rpt"));
        // FAIL() records the failure and returns from the test; it throws nothing, so the catch
        // below does not see it.
        FAIL() << "accepted: " << GetParam().json;
    } catch (const ReportError& e) {
        // The name handed to FromJson must open the message. The two fragments are looked for
        // separately, so their order and the words between them may change without breaking the
        // test.
        const QString m = e.Message();
        EXPECT_TRUE(m.startsWith(QStringLiteral("Report document \"Faulty.rpt\""))) << m.toStdString();
        EXPECT_TRUE(m.contains(QString::fromUtf8(GetParam().where))) << m.toStdString();
        EXPECT_TRUE(m.contains(QString::fromUtf8(GetParam().problem))) << m.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Documents, ReportBadDocumentTest,
    ::testing::Values(
        BadDocument{"{ \"title\": \"x\",\n  \"tables\": [ }", "", "line 2, column"},
        BadDocument{"[1, 2]", "", "must be one object"},
        BadDocument{"{ \"tables\": [ { \"name\": \"tbCashORMaster\" } ] }", "table \"tbCashORMaster\"",
                    "has no location"},
        BadDocument{"{ \"tables\": [ { \"name\": \"tbX\", \"location\": \"tbX\" } ] }", "table \"tbX\"",
                    "is not of the form Database.dbo.Table"},
        BadDocument{"{ \"parameters\": [ { \"name\": \"When\", \"type\": \"moment\" } ] }",
                    "parameter field \"When\" type", "is not text, number, date or date-time"},
        BadDocument{"{ \"parameters\": [ { \"name\": \"Copies\", \"type\": \"number\", \"default\": \"many\" } ] }",
                    "parameter field \"Copies\" (number)", "cannot take the value \"many\""},
        BadDocument{"{ \"detail\": { \"height\": 12, \"elements\": [ { \"name\": \"Amount\", \"value\": \"{Amount} +\" } ] } }",
                    "detail, element 1 (\"Amount\") value", "unexpected 'end of formula'"},
        BadDocument{"{ \"detail\": { \"elements\": [ { \"value\": \"{?Missing}\" } ] } }", "detail, element 1 value",
                    "parameter field \"Missing\" is not known"},
        BadDocument{"{ \"formulas\": { \"A\": \"{@B} + 1\", \"B\": \"{@A}\" } }", "formula \"", "refers to itself through {@"},
        BadDocument{"{ \"detail\": { \"heigth\": 12 } }", "detail", "unknown key \"heigth\""},
        BadDocument{"{ \"detail\": { \"elements\": [ { \"type\": \"subreport\", \"subreport\": \"CHECKS\" } ] } }",
                    "detail, element 1", "subreport \"CHECKS\" is not declared"},
        BadDocument{"{ \"groups\": [ { \"name\": \"Bank\" } ] }", "group \"Bank\"", "needs \"by\""},
        BadDocument{"{ \"page\": { \"size\": \"Napkin\" } }", "page size", "not a known paper size"},
        BadDocument{"{ \"page\": { \"margins\": 400 } }", "page margins", "leave no room"},
        // A format name the document (or the subreport) does not define is no pattern either.
        BadDocument{"{ \"detail\": { \"elements\": [ { \"value\": \"1\", \"format\": \"amount\" } ] } }",
                    "detail, element 1 format", "\"amount\" is neither a format named"},
        BadDocument{"{ \"formats\": { \"money\": \"pesos\" } }", "format \"money\"", "is not a number or date pattern"}));

// Patterns written on the element itself are taken as they stand.
TEST(ReportFormatTest, PatternsAndNamedFormatsAreTakenAndUndefinedNamesAreNot) {
    // Spellings that must load without a formats entry in the document: number pictures, date and
    // time pictures in either case of the letters, and names such as "Short Date".
    for (const char* pattern : {"#,##0.00", "0000000", "MM/dd/yyyy", "MMddyyyy", "MMMM dd, yyyy", "hh:mm AM/PM",
                                "mm/dd/yyyy hh:mmAM/PM", "Short Date", "Fixed"}) {
        // The pattern is pasted into the JSON unescaped, so an entry added to this list must not
        // contain a quote or a backslash.
        const QByteArray json = QByteArray("{ \"detail\": { \"elements\": [ { \"value\": \"1\", \"format\": \"") +
                                pattern + "\" } ] } }";
        EXPECT_NO_THROW(ReportDocument::FromJson(json, QStringLiteral("Good.rpt"))) << pattern;
    }
    // Plain words that read like format names. With no "formats" object in the document to define
    // them, loading must fail, not fall back to some default.
    for (const char* name : {"amount", "date", "total"}) {
        const QByteArray json = QByteArray("{ \"detail\": { \"elements\": [ { \"value\": \"1\", \"format\": \"") +
                                name + "\" } ] } }";
        EXPECT_THROW(ReportDocument::FromJson(json, QStringLiteral("Bad.rpt")), ReportError) << name;
    }
    // A subreport has its own formats: one its main report names is not defined in it.
    try {
        // The main report defines "amount" and its subreport CHECKS uses it. The message must give
        // the place as "Daily.rpt / CHECKS", so the reader looks in the subreport and not in the
        // main report's detail section.
        ReportDocument::FromJson(QByteArray("{ \"formats\": { \"amount\": \"#,##0.00\" }, \"subreports\": [ { \"name\": "
                                            "\"CHECKS\", \"detail\": { \"elements\": [ { \"value\": \"1\", \"format\": "
                                            "\"amount\" } ] } } ] }"),
                                 QStringLiteral("Daily.rpt"));
        FAIL() << "the subreport's undefined format was accepted";
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Report document \"Daily.rpt / CHECKS\", detail, element 1 format")))
            << e.Message().toStdString();
    }
}

class ReportParameterValueTest : public ::testing::Test {
protected:
    // Every test gets a freshly parsed document, so values and log-on data set in one do not reach
    // another. The tests address parameters by position: 0 ReportDate, 1 Copies, 2 Stamp, 3 Note.
    // Changing the order here changes what they test. Note has no type and is expected to behave
    // as text.
    void SetUp() override {
        doc_ = ReportDocument::FromJson(QByteArray(R"J({
            "tables": [ { "name": "tbCashORMaster", "location": "Billing.dbo.tbCashORMaster" } ],
            "parameters": [ { "name": "ReportDate", "type": "date" }, { "name": "Copies", "type": "number" },
                            { "name": "Stamp", "type": "date-time" }, { "name": "Note" } ],
            "query": "select * from {tbCashORMaster} where TransDate = {?ReportDate}" })J"),
                                       QStringLiteral("Daily.rpt"));
    }
    std::shared_ptr<ReportDocument> doc_;
};

TEST_F(ReportParameterValueTest, AParameterOfTheWrongTypeIsRefusedNamingDocumentFieldAndValue) {
    // The message fragment carries the value as the user would read it: 42.0 appears as "42" and
    // the date 2 January 2024 as "01/02/2024". The last case checks just the field and its type.
    struct Wrong {
        int field;
        db::Variant value;
        const char* message;
    } cases[] = {
        {0, db::Variant(QStringLiteral("13/45/2024")), "parameter field \"ReportDate\" (date): cannot take the value \"13/45/2024\": it is not a date"},
        {0, db::Variant(42.0), "parameter field \"ReportDate\" (date): cannot take the value \"42\": it is a number"},
        {1, db::Variant(QStringLiteral("abc")), "parameter field \"Copies\" (number): cannot take the value \"abc\": it is not a number"},
        {1, db::Variant(QDate(2024, 1, 2)), "parameter field \"Copies\" (number): cannot take the value \"01/02/2024\": it is a date"},
        {2, db::Variant(QStringLiteral("yesterday")), "parameter field \"Stamp\" (date-time)"},
    };
    for (const Wrong& w : cases) {
        // A reference, so the check after the refusal looks at the document's own field. Fields 0
        // and 1 are used twice, and the second case relies on the first having left no value
        // behind.
        report::ParameterField& field = doc_->ParameterFields()[w.field];
        try {
            field.AddCurrentValue(w.value);
            // ADD_FAILURE, unlike FAIL, does not return, so the remaining cases still run.
            ADD_FAILURE() << "accepted " << report::ParameterTypeName(field.ValueType());
        } catch (const ReportError& e) {
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Report document \"Daily.rpt\""))) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(w.message))) << e.Message().toStdString();
        }
        EXPECT_FALSE(field.HasCurrentValue());  // a refused value leaves the field as it was
    }
}

TEST_F(ReportParameterValueTest, ValuesOfTheRightKindAreConverted) {
    auto& f = doc_->ParameterFields();
    // Text dates are read month first: "03/15/2024" is 15 March, at midnight.
    f[0].AddCurrentValue(db::Variant(QStringLiteral("03/15/2024")));
    EXPECT_EQ(f[0].CurrentValue().toDateTime(), QDateTime(QDate(2024, 3, 15), QTime(0, 0)));
    // A value is already set here. CurrentValue must give the one added last, with 14:05 cut back
    // to 0:00.
    f[0].AddCurrentValue(db::Variant(QDateTime(QDate(2024, 3, 16), QTime(14, 5))));  // a date keeps no time
    EXPECT_EQ(f[0].CurrentValue().toDateTime(), QDateTime(QDate(2024, 3, 16), QTime(0, 0)));
    // Surrounding blanks and the thousands comma are accepted: " 1,250.50 " becomes 1250.5.
    f[1].AddCurrentValue(db::Variant(QStringLiteral(" 1,250.50 ")));
    EXPECT_DOUBLE_EQ(f[1].CurrentValue().toNumber(), 1250.5);
    // A date-time field keeps its time, and AM/PM may follow the minutes without a blank: 02:30PM
    // is 14:30.
    f[2].AddCurrentValue(db::Variant(QStringLiteral("03/15/2024 02:30PM")));
    EXPECT_EQ(f[2].CurrentValue().toDateTime(), QDateTime(QDate(2024, 3, 15), QTime(14, 30)));
    const db::Variant date(QDate(2024, 3, 15));
    f[3].AddCurrentValue(date);  // a text field keeps a date as it is given
    EXPECT_EQ(f[3].CurrentValue(), date);
}

TEST_F(ReportParameterValueTest, AMissingTableLocationOrLogOnStopsTheQueryNamingTheTable) {
    report::DatabaseTable& table = doc_->Tables()[0];
    try {
        // The table has a location from the document but no log-on. ReportDate has no value
        // either, yet the message expected is the table's.
        doc_->QueryText();
        FAIL() << "a table that is not logged on was read";
    } catch (const ReportError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Report document \"Daily.rpt\", table \"tbCashORMaster\": is not logged on"));
    }
    // Logging on first removes the earlier fault, so the emptied location is the one left to
    // report. The table is a reference into the document, which is how these changes reach
    // QueryText.
    table.SetLogOnInfo(QStringLiteral("HOSPSRV"), QStringLiteral("Billing"), QStringLiteral("sa"), QStringLiteral("pw"));
    table.SetLocation(QString());
    try {
        doc_->QueryText();
        FAIL() << "a table without a location was read";
    } catch (const ReportError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Report document \"Daily.rpt\", table \"tbCashORMaster\": has no location (Database.dbo.Table)"));
    }
}

TEST(ReportOpenDocumentTest, AMissingFileIsReportedWithItsPath) {
    // A new, empty folder, so the file is sure to be missing and the folder in the message is
    // known exactly.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Nowhere.rpt"));
    try {
        ReportDocument::Open(path);
        FAIL();
    } catch (const ReportError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("The report document Nowhere.rpt was not found. It was looked for in ") + dir.path() + ".");
    }
}

TEST(ReportOpenDocumentTest, BackslashesAndTheCaseOfNamesAreFound) {
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("Reports_DEMO")));
    QFile file(dir.filePath(QStringLiteral("Reports_DEMO/BankInstruction.rpt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"J({ "title": "Bank Instruction" })J");
    // Closing writes the buffered text to disk before Open reads the file.
    file.close();
    // The path mixes a slash with a backslash and differs in case from both the folder and the
    // file on disk.
    auto doc = ReportDocument::Open(dir.path() + QStringLiteral("/reports_demo\\BANKINSTRUCTION.RPT"));
    EXPECT_EQ(doc->Title(), QStringLiteral("Bank Instruction"));
    // The document must report the path as it is spelt on disk, not as it was asked for.
    EXPECT_EQ(doc->FilePath(), file.fileName());
    EXPECT_EQ(doc->DocumentName(), QStringLiteral("BankInstruction.rpt"));
}

TEST(ReportOpenDocumentTest, ADocumentThatDoesNotParseIsNamedByItsFileName) {
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("Broken.rpt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The comma before the closing brace is not valid JSON. The file is opened by its full path,
    // but the message must begin with the bare file name.
    file.write("{ \"title\": \"Broken\", }\n");
    file.close();
    try {
        ReportDocument::Open(file.fileName());
        FAIL();
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Report document \"Broken.rpt\": is not a valid report document")))
            << e.Message().toStdString();
    }
}

TEST(ReportOpenDocumentTest, ARenderFaultNamesTheElement) {
    auto doc = ReportDocument::FromJson(QByteArray(R"J({
        "detail": { "height": 12, "elements": [ { "name": "Ratio", "value": "{Amount} / {Count}" } ] } })J"),
                                        QStringLiteral("Ratio.rpt"));
    // One row with Amount 5 and Count 0. The formula itself is valid, so the document loads, and 5
    // / 0 fails when the row is rendered.
    doc->SetDataSource(std::make_shared<reporttest::FixtureSource>(
        QStringList{"Amount", "Count"}, std::vector<reporttest::Row>{{db::Variant(5.0), db::Variant(qint64(0))}}));
    try {
        doc->ExportTo(QDir::temp().filePath(QStringLiteral("drovanel-ratio.txt")), report::ExportOptions::FormatText);
        FAIL();
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("\"Ratio.rpt\", detail, element 1 (\"Ratio\"): division by zero")))
            << e.Message().toStdString();
    }
    EXPECT_FALSE(QFile::exists(QDir::temp().filePath(QStringLiteral("drovanel-ratio.txt"))));  // no half file

    // The misspelt {Amout} passes loading, because the columns are not known until a data source
    // is set.
    auto unknown = ReportDocument::FromJson(QByteArray(R"J({ "detail": { "elements": [ { "value": "{Amout}" } ] } })J"),
                                            QStringLiteral("Typo.rpt"));
    // The source has the column Amount but no rows, so the field must be checked against the
    // column list and not while a row is drawn.
    unknown->SetDataSource(std::make_shared<reporttest::FixtureSource>(QStringList{"Amount"}, std::vector<reporttest::Row>{}));
    try {
        unknown->PageCount();
        FAIL();
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("detail, element 1 value: field {Amout} is not a column of the data query")))
            << e.Message().toStdString();
    }
}

}  // namespace
