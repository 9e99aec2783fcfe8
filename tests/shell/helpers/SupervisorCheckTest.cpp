// The supervisor password and access-code checks on the demo hospital's database: who is
// accepted, who is refused, and typed IDs that try to change the statements.

#include "shell/helpers/SupervisorCheck.h"

#include "../DemoDatabaseFixture.h"

#include "platform/suite/modEncryption.h"

namespace {

// Runs the supervisor checks on the demo database: one takes an ID and a password, the other an ID
// and an access code and also hands back the name. Several refusals are proved by changing a
// column of a known row while the typed values stay the same, so the changed column alone explains
// the result. Later steps build on the rows left by earlier ones, so their order matters.
class SupervisorCheckTest : public DemoDatabaseTest {};

TEST_F(SupervisorCheckTest, PasswordDialogAcceptsOnlyASupervisorOfTheCashierDepartments) {
    EXPECT_TRUE(SupervisorCheck::GetPassword(QStringLiteral("2001"), QStringLiteral("supervisor")));
    // The cashier's own correct password: no right code "S".
    EXPECT_FALSE(SupervisorCheck::GetPassword(QStringLiteral("1001"), QStringLiteral("cashier")));
    EXPECT_FALSE(SupervisorCheck::GetPassword(QStringLiteral("2001"), QStringLiteral("Supervisor")));
    // The password is the right one here, so a refusal can only come from the ID being compared as
    // plain text.
    for (const char* id : {"' or '1'='1", "2001' --", "2001' or 'x'='x"})
        EXPECT_FALSE(SupervisorCheck::GetPassword(QString::fromLatin1(id), QStringLiteral("supervisor"))) << id;
    EXPECT_FALSE(SupervisorCheck::GetPassword(QStringLiteral("2001"), QStringLiteral("' or '1'='1")));

    // Another department, or a first right code other than "A", is refused.
    session::Current().Db.Execute(QStringLiteral("update password..tbPasswordMain set DepartmentID = '12' where EmployeeID = '2001'"));
    EXPECT_FALSE(SupervisorCheck::GetPassword(QStringLiteral("2001"), QStringLiteral("supervisor")));
    // The department moves to '00' in the same statement, so the refusal below comes from the
    // right code alone; the last step restores 'A' and is accepted under '00'.
    session::Current().Db.Execute(QStringLiteral("update password..tbPasswordMain set DepartmentID = '00', Right_Code1 = 'B' where EmployeeID = '2001'"));
    EXPECT_FALSE(SupervisorCheck::GetPassword(QStringLiteral("2001"), QStringLiteral("supervisor")));
    session::Current().Db.Execute(QStringLiteral("update password..tbPasswordMain set Right_Code1 = 'A' where EmployeeID = '2001'"));
    EXPECT_TRUE(SupervisorCheck::GetPassword(QStringLiteral("2001"), QStringLiteral("supervisor")));
}

TEST_F(SupervisorCheckTest, AccessCodeOfASupervisorGivesTheName) {
    QString name = QStringLiteral("left over");
    // Blanks around the ID and the code are ignored, and the old content of the name is replaced.
    EXPECT_TRUE(SupervisorCheck::ValidateUserAccess(QStringLiteral(" 2001 "), QStringLiteral(" 2468 "), &name));
    EXPECT_EQ(name, QStringLiteral("REYES, JOSE RAMOS"));
    EXPECT_FALSE(SupervisorCheck::ValidateUserAccess(QStringLiteral("2001"), QStringLiteral("2469"), &name));
    // The name still held REYES from the accepted call, so a refusal must clear it or the caller
    // could show the wrong supervisor.
    EXPECT_TRUE(name.isEmpty());
    for (const char* id : {"' or '1'='1", "2001'--", "2001','6BC7BAA18E"})
        EXPECT_FALSE(SupervisorCheck::ValidateUserAccess(QString::fromLatin1(id), QStringLiteral("2468"))) << id;
}

TEST_F(SupervisorCheckTest, AKnownAccessCodeWithoutTheSupervisorRightIsRefused) {
    // The column holds the code encrypted, so 1357 is encrypted with the suite's key before it is
    // stored.
    const QString code = suite::EncryptDecrypt(QStringLiteral("E"), QLatin1String(suite::kEncryptionKey),
                                               QStringLiteral("1357"));
    session::Current().Db.Execute(QStringLiteral("update password..tbPasswordMain set AccessCode = '") + code
                        + QStringLiteral("' where EmployeeID = '1001'"));
    QString name;
    EXPECT_FALSE(SupervisorCheck::ValidateUserAccess(QStringLiteral("1001"), QStringLiteral("1357"), &name));
    EXPECT_TRUE(name.isEmpty());
    EXPECT_FALSE(SupervisorCheck::HasSupervisorRights(QStringLiteral("1001")));
    // Granting the right in the FormType '1' row is the only change, and the same ID and code now
    // pass, which shows that the code matched before as well.
    session::Current().Db.Execute(QStringLiteral(
        "update BILLING..tbFinancialUserSettings set SupervisorRights = 1 where UserID = '1001' and FormType = '1'"));
    EXPECT_TRUE(SupervisorCheck::ValidateUserAccess(QStringLiteral("1001"), QStringLiteral("1357"), &name));
    EXPECT_EQ(name, QStringLiteral("DELA CRUZ, MARIA SANTOS"));
}

}  // namespace
