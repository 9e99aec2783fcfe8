// The plain rules and statements behind the side dialogs, and the procedures that answer
// them on the embedded engine.

#include "SideDialogsFixture.h"

#include "entry/dialogs/DiscountAmount.h"
#include "entry/dialogs/ReceiptsInfoRules.h"
#include "entry/dialogs/SideDialogStatements.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "session/Session.h"

namespace {

namespace S = SideDialogStatements;

// The texts are compared whole, so letter case, spacing and argument order all count. Amounts
// travel inside apostrophes like the other values.
TEST(SideDialogStatements, EachTextIsExactAndEveryValueStaysInsideItsApostrophes) {
    EXPECT_EQ(S::GetPharmaDiscount(QStringLiteral("000102B")),
              QStringLiteral("Billing..spCash_GetPharmaDiscount '000102B'"));
    EXPECT_EQ(S::SaveCashCardDiscount(QStringLiteral("000102B"), QStringLiteral("150.75"), QStringLiteral("1001")),
              QStringLiteral("Billing..spCash_SaveCashCardDiscount '000102B', '150.75', '1001'"));
    // An empty search still sends '' so the procedure gets its argument, and blanks around the
    // typed text go through untrimmed.
    EXPECT_EQ(S::ViewCompany(QString()), QStringLiteral("Billing..Cash_ViewCompany ''"));
    EXPECT_EQ(S::ViewCompany(QStringLiteral(" bat ")), QStringLiteral("Billing..Cash_ViewCompany ' bat '"));
    EXPECT_EQ(S::LoadPatientMultipleAccount(QStringLiteral("24003")),
              QStringLiteral("Billing..Cashier_LoadPatientMultipleAccount '24003'"));
    EXPECT_EQ(S::PatientAddress(QStringLiteral("000101")),
              QStringLiteral("Select A.HouseStreet + ', ' + B.Town + ', ' + B.Province as Address from "
                             "Patient_data..tbmaster A left join Build_file..tbcoAddress B on A.Zipcode = "
                             "B.Zipcode where hospnum = '000101'"));

    // A typed apostrophe is doubled: it can neither end the value nor add a statement.
    EXPECT_EQ(S::ViewCompany(QStringLiteral("O'HARA'; delete from x --")),
              QStringLiteral("Billing..Cash_ViewCompany 'O''HARA''; delete from x --'"));
    // Each value is doubled on its own before it is wrapped: 24'003 becomes '24''003' and 1'1
    // becomes '1''1'.
    EXPECT_EQ(S::SaveCashCardDiscount(QStringLiteral("24'003"), QStringLiteral("5"), QStringLiteral("1'1")),
              QStringLiteral("Billing..spCash_SaveCashCardDiscount '24''003', '5', '1''1'"));
    // The four apostrophes typed become eight, and the wrapping pair makes ten, so the whole input
    // stays one literal and its "or" never becomes part of the statement.
    EXPECT_EQ(S::LoadPatientMultipleAccount(QStringLiteral("' or ''='")),
              QStringLiteral("Billing..Cashier_LoadPatientMultipleAccount ''' or ''''='''"));
    // The tail is enough here, since the full select is compared above.
    EXPECT_TRUE(S::PatientAddress(QStringLiteral("D'1")).endsWith(QStringLiteral("where hospnum = 'D''1'")));
}

TEST(DiscountAmount, OnlyAnAmountAboveZeroPassesAndGoesAsAPlainNumber) {
    struct Case {
        const char* typed;
        const char* sent;  // nullptr: refused
    };
    // Commas pass only as thousands separators, so 1,500 goes out as 1500 while 1,5 and 1,50,0 are
    // refused. Outer blanks are dropped but an inner one refuses the text. A bare point is tidied
    // (.25 to 0.25, 100. to 100), and a third decimal, a sign or an exponent is refused.
    const Case cases[] = {
        {"150.75", "150.75"}, {"1,500", "1500"},   {" 1,234,567.5 ", "1234567.5"}, {"20", "20"},
        {"0.5", "0.5"},       {".25", "0.25"},     {"100.", "100"},                {"0", nullptr},
        {"0.00", nullptr},    {"-5", nullptr},     {"abc", nullptr},               {"", nullptr},
        {"12abc", nullptr},   {"1,5", nullptr},    {"1,50,0", nullptr},            {"1e5", nullptr},
        {"10.125", nullptr},  {"+5", nullptr},     {"5'", nullptr},                {"1 500", nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<QString> sent = DiscountAmount::CommandText(QString::fromLatin1(c.typed));
        if (c.sent) {
            // ASSERT, not EXPECT: the next line dereferences the optional, which must hold a value
            // by then.
            ASSERT_TRUE(sent.has_value()) << c.typed;
            EXPECT_EQ(*sent, QString::fromLatin1(c.sent)) << c.typed;
        } else {
            // The streamed part runs only when the expectation fails, which is exactly when there
            // is a value to dereference.
            EXPECT_FALSE(sent.has_value()) << c.typed << " gave " << sent->toStdString();
        }
    }
}

TEST(ReceiptsInfoRules, TheIdIsNeededForType20EverywhereAndForCFOutsidePuxo) {
    struct Case {
        const char* type;
        const char* site;
        bool required;
    };
    // Both comparisons are exact. A lower-case cf or a 20 with a trailing blank needs no ID, and a
    // site spelled puxo does not get the exemption that PUXO has for CF.
    const Case cases[] = {
        {"20", "DEMO", true}, {"20", "PUXO", true},  {"CF", "DEMO", true}, {"CF", "GARPU", true},
        {"CF", "PUXO", false}, {"cf", "DEMO", false}, {"CF", "puxo", true}, {"", "DEMO", false},
        {"SD", "DEMO", false}, {"20 ", "DEMO", false}, {"C", "DEMO", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReceiptsInfoRules::RequiresPWDID(QString::fromLatin1(c.type), session::Site{QString::fromLatin1(c.site)}),
                  c.required)
            << "'" << c.type << "' at " << c.site;
}

using SideDialogProcedures = SideDialogsTest;

TEST_F(SideDialogProcedures, ThePharmacyDiscountIsStoredPerPatientAndEverySavingLogged) {
    db::Recordset rs = session::Current().Db.Execute(S::GetPharmaDiscount(QStringLiteral("000102B")));
    ASSERT_FALSE(rs.Eof());
    EXPECT_DOUBLE_EQ(rs.Number(QStringLiteral("Amount")), 150.75);
    // A patient without a discount gives no row at all, not a row of zero, so 000109 starts unset
    // for the two savings below.
    EXPECT_TRUE(session::Current().Db.Execute(S::GetPharmaDiscount(QStringLiteral("000109"))).Eof());

    session::Current().Db.Execute(S::SaveCashCardDiscount(QStringLiteral("000109"), QStringLiteral("80"), QStringLiteral("1001")));
    session::Current().Db.Execute(S::SaveCashCardDiscount(QStringLiteral("000109"), QStringLiteral("95.5"), QStringLiteral("2001")));
    // The blanks around the number do not keep the procedure from finding the patient.
    rs = session::Current().Db.Execute(S::GetPharmaDiscount(QStringLiteral(" 000109 ")));
    ASSERT_FALSE(rs.Eof());
    EXPECT_DOUBLE_EQ(rs.Number(QStringLiteral("Amount")), 95.5);
    EXPECT_EQ(rs.Text(QStringLiteral("UserID")), QStringLiteral("2001"));
    // A single row after two savings: the second replaced the first, with its amount and its user.
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashCardDiscountLog where IDNum = '000109'")),
              QStringLiteral("2"));
    // Both savings stay in the log: 80 + 95.5 = 175.5. The sum has no patient filter, so it also
    // relies on the demo data bringing no logged amounts of its own.
    EXPECT_EQ(Scalar(QStringLiteral("select sum(Amount) from billing..tbCashCardDiscountLog")), QStringLiteral("175.5"));
}

TEST_F(SideDialogProcedures, TheDiscountProcedureRefusesWhatIsNoAmountOrNoPatient) {
    // The calls are written out by hand so that the procedure's own check answers. It is stricter
    // than the typed-amount rule: 1,500 with its comma is refused here, whereas
    // DiscountAmount::CommandText would have sent 1500.
    for (const char* call : {"Billing..spCash_SaveCashCardDiscount '000109', '1,500', '1001'",
                             "Billing..spCash_SaveCashCardDiscount '000109', '0', '1001'",
                             "Billing..spCash_SaveCashCardDiscount '000109', 'abc', '1001'",
                             "Billing..spCash_SaveCashCardDiscount '000109', '1e3', '1001'",
                             "Billing..spCash_SaveCashCardDiscount ' ', '10', '1001'"}) {
        EXPECT_THROW(session::Current().Db.Execute(QString::fromLatin1(call)), db::DbError) << call;
    }
    // A refused call must leave no trace, so the whole log is counted, not just one patient's
    // rows.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from billing..tbCashCardDiscountLog")), QStringLiteral("0"));
}

TEST_F(SideDialogProcedures, CompaniesAreListedByNameAndAnAdmissionsAccountsByNumber) {
    // Reads one column from the current row to the end. Each use below starts from a fresh
    // Execute, so no check depends on where an earlier walk stopped.
    auto column = [](db::Recordset rs, const char* field) {
        QStringList out;
        for (; !rs.Eof(); rs.MoveNext()) out << rs.Text(QString::fromLatin1(field));
        return out;
    };
    // An empty search lists all eight companies. C006 coming first shows that the order is by
    // name, not by account number.
    EXPECT_EQ(column(session::Current().Db.Execute(S::ViewCompany(QString())), "AccountNum"),
              (QStringList{"C006", "C002", "C004", "C001", "C008", "C005", "C003", "C007"}));
    // Letter case does not matter to the search.
    EXPECT_EQ(column(session::Current().Db.Execute(S::ViewCompany(QStringLiteral("batangas"))), "Company"),
              (QStringList{"BATANGAS PORT SERVICES CORP.", "BATANGAS RURAL BANK"}));
    EXPECT_EQ(column(session::Current().Db.Execute(S::ViewCompany(QStringLiteral("o'hara"))), "Class"), QStringList{"C"});
    // C00 begins all eight account numbers, so the search looks at the number as well as the name.
    EXPECT_EQ(column(session::Current().Db.Execute(S::ViewCompany(QStringLiteral("C00"))), "AccountNum").size(), 8);
    EXPECT_TRUE(column(session::Current().Db.Execute(S::ViewCompany(QStringLiteral("NO SUCH"))), "Company").isEmpty());

    // C999 is not among the companies listed above. Its account must still appear, last by number
    // and with an empty company name, instead of being dropped by the join.
    Exec(QStringLiteral("insert into billing..tbVexaMultipleCompany (IDNum, AccountNum) values ('24003', 'C999')"));
    db::Recordset rs = session::Current().Db.Execute(S::LoadPatientMultipleAccount(QStringLiteral("24003")));
    EXPECT_EQ(column(rs, "AccountNum"), (QStringList{"INDIVIDUAL", "C001", "C005", "C008", "C999"}));
    rs = session::Current().Db.Execute(S::LoadPatientMultipleAccount(QStringLiteral("24003")));
    // The INDIVIDUAL row carries the patient's own name in the company column.
    EXPECT_EQ(column(rs, "Company"), (QStringList{"BAUTISTA, ELENA", "MEDILINK HEALTH PLAN INC.",
                                                  "PHILCARE MEDICAL ASSISTANCE", "O'HARA TRADING", ""}));
}

TEST_F(SideDialogProcedures, TheAddressIsStreetTownAndProvinceOrNothing) {
    // In SQL, joining text to a null with + gives null. 000201 has no street, and zip code 9999
    // finds no town for 000202, so each loses the whole address, not just the missing part.
    Exec(QStringLiteral("insert into patient_data..tbMaster (HospNum, LastName, HouseStreet, ZipCode) "
                        "values ('000201', 'NOSTREET', null, '4217'), ('000202', 'NOZIP', '1 Main St', '9999')"));
    struct Case {
        const char* hospnum;
        const char* address;
    };
    const Case cases[] = {{"000101", "12 Mabini Street, LIPA CITY, BATANGAS"},
                          {"000107", "15 Burgos Street, SAN PABLO CITY, LAGUNA"},
                          {"000201", ""}, {"000202", ""}, {"999999", ""}};
    for (const Case& c : cases) {
        db::Recordset rs = session::Current().Db.Execute(S::PatientAddress(QString::fromLatin1(c.hospnum)));
        // 999999 has no patient row, so Eof is checked before the field is read. A null address
        // and a missing patient both end as empty text here.
        EXPECT_EQ(rs.Eof() ? QString() : rs.Text(QStringLiteral("Address")), QString::fromLatin1(c.address)) << c.hospnum;
    }
}

}  // namespace
