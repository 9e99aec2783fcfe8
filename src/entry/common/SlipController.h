#pragma once

// The slip decisions of a receipt window, as a plain controller on its EntryView: what a typed
// slip number is (the status check and its refusals), the load through the shared loaders,
// the payee question, the payment line the loaded slip becomes, the manual-slip question, and
// the slip entry of a payment line by payment code. A SlipLoaderProfile says what the window
// does beyond the common steps.

#include "entry/common/EntryView.h"
#include "entry/common/LineModels.h"
#include "entry/common/SlipLoading.h"
#include "platform/db/Connection.h"
#include "session/Site.h"

#include <QString>

#include <functional>

namespace entry {

// The texts of the slip entry, as shown.
namespace slipentry {
inline const QString kEnterSlip = QStringLiteral("Please enter the charge slip to be paid.");
inline const QString kBillNotAllowed = QStringLiteral(
    "Payment for Hospital Bill is not allowed to use this option.\nPlease verify your entry before proceeding!");
inline const QString kBillNotAllowedTitle = QStringLiteral("Message Alert!");
inline const QString kNoFees = QStringLiteral("No professional fees found.");
}  // namespace slipentry

// The slip field's hint by payment code.
QString SlipFieldHint(const QString& paymentCode);

// The patient list a company payment's admission number is searched in: "I" for an all-digit
// number, "O" for one beginning with a digit and ending in "B"; empty when the cashier is to
// be asked ("Search Inpatient?").
QString CompanySlipPatientKind(const QString& slip);
inline const QString kSearchInpatient = QStringLiteral("Search Inpatient?");

class SlipController {
public:
    // What the window lends the controller.
    struct Host {
        db::Connection connection;
        session::Site site;
        // A message box (prompt, style as the message-box style numbers, title); its answer.
        std::function<int(const QString&, int, const QString&)> ask;
        // The receipt's totals after a line changed.
        std::function<void()> recomputeTotals;
        // The doctor pick list (share2): fills the line as a doctor's payment; false when
        // nothing was picked. Unset: no doctor list.
        std::function<bool()> pickDoctor;
        // The patient's unpaid professional fees into fee lines; true when lines were added.
        // Unset: "MD" is left as typed.
        std::function<bool()> enterPatientFees;
        // The loaded slip's discount class, percent and discount on the line just written,
        // and the discount fields a package locks. Unset: the profile's rule alone.
        std::function<void(const LoadedSlip&)> applySlipDiscount;
        // A company payment's patient (path C). `searchPatientForSlip` ("I" in-patients, "O"
        // out-patients) puts the chosen patient's ID number into the slip field; true when one
        // was chosen. `confirmCompanyAccount` (patient ID, company code) says whether the
        // patient's account may be paid under the company; `showPatientBill` (patient ID)
        // shows the patient's hospital bill. Unset: a company's slip goes to the bills' step.
        std::function<bool(const QString&)> searchPatientForSlip;
        std::function<bool(const QString&, const QString&)> confirmCompanyAccount;
        std::function<void(const QString&)> showPatientBill;
    };

    SlipController(EntryView& view, PaymentLineModel& payments, ItemLineModel& items, SlipLoaderProfile profile,
                   Host host);

    int currentRow = 0;          // the payment line the fields edit
    QString payorSlipText;       // the payor text last loaded as a slip
    QString companyClass;        // the class letter of the company picked
    LoadedSlip loaded;

    // The slip check and load; `mode` non-empty for a payor text tried as a slip.
    bool LoadSlip(const QString& slip, const QString& mode);
    bool AfterSlipLoaded();
    bool AskManualSlip();
    // The slip field's entry on the current payment line, by payment code.
    bool EnterSlipLine();

private:
    bool RefuseSlipOnAnotherLine(const QString& slip);
    void WriteLine(const PaymentLine& line);
    // Path C: the company payment's patient; false when the company's account is refused.
    bool EnterCompanyPatient(bool& result);

    EntryView& view_;
    PaymentLineModel& payments_;
    ItemLineModel& items_;
    SlipLoaderProfile profile_;
    Host host_;
};

}  // namespace entry
