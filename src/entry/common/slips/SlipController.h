#pragma once

// The slip decisions of a receipt window, as a plain controller on its EntryView: what a typed
// slip number is (the status check and its refusals), the load through the shared loaders,
// the payee question, the payment line the loaded slip becomes, the manual-slip question, and
// the slip entry of a payment line by payment code. A SlipLoaderProfile says what the window
// does beyond the common steps.

#include "entry/common/view/EntryView.h"
#include "entry/common/lines/LineModels.h"
#include "entry/common/slips/SlipLoading.h"
#include "platform/db/Connection.h"
#include "session/Site.h"

#include <QString>

#include <functional>
#include <optional>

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

// The patient a company payment's slip entry names, as the patient list gives it.
struct SlipPatient {
    QString IDNumber, LastName, FirstName, AdmDate, DcrDate;
};

// Which patients a company payment's slip text searches: "I" (admitted) for a number, "O" for an
// out-patient's number (a digit first, "B" last), empty when the cashier is to be asked.
QString CompanyPatientSearchKind(const QString& slipText);

// The total-bill box's text for the bill look-up's text: the amount in the standard format, or
// nothing when the look-up gave no text.
QString HospitalBillDisplay(const QString& billText);

class SlipController {
public:
    // What the window lends the controller.
    struct Host {
        db::Connection connection;
        session::Site site;
        // A message box (prompt, style as the message-box style numbers, title); its answer.
        std::function<int(const QString&, int, const QString&)> ask;
        // The doctor pick list (share2): fills the line as a doctor's payment; false when
        // nothing was picked. Unset: no doctor list.
        std::function<bool()> pickDoctor;
        // The patient's unpaid professional fees into fee lines; true when lines were added.
        // Unset: "MD" is left as typed.
        std::function<bool()> enterPatientFees;

        // A company payment's patient. The patient list of admitted (true) or out-patients for
        // the criterion; nullopt when nothing was picked. Unset: nothing is ever picked.
        std::function<std::optional<SlipPatient>(bool admitted, const QString& criterion)> pickPatient;
        // The picked patient's account read into the payor block.
        std::function<void(const QString& idNum)> loadPatientOtherInfo;
        // The patient's account checked against the paying company (the cashier may take a
        // different one); false when not taken. Unset: every account is taken.
        std::function<bool(const QString& idNum, const QString& companyCode)> confirmCompanyAccount;
        // The patient's hospital bill as the bill look-up gives it (empty when none), and the
        // total-bill box shown.
        std::function<QString(const QString& idNum, const QString& accountNum)> hospitalBill;
        std::function<void(const QString& shown)> showHospitalBill;

        // The window's own steps around the common ones; each unset one is skipped.
        // A blank slip ends the line entry (unset: the amount fields close, the cash opens);
        // the cash amount then takes the focus unless the slip field was left aside.
        std::function<void()> endLineEntry;
        // The slip field is being left by a click or by Shift+Tab: the focus stays where the
        // cashier sent it (unset: never).
        std::function<bool()> slipLeftAside;
        // A loyalty code ("VR", "DL") typed as the slip while no line has a discount: the
        // points redemption; its answer is the slip field's.
        std::function<bool(const QString& code)> redeemPoints;
        // A loader loaded the slip (before the checks that may still refuse it).
        std::function<void(const LoadedSlip& loaded, bool assessment)> slipLoaded;
        // The receipt became the loaded slip's patient's (its ID box took the slip's patient).
        std::function<void(const LoadedSlip& loaded, bool assessment)> slipPatientTaken;
        // An accepted assessment: its discount class shown, and the discount boxes locked.
        std::function<void(const LoadedSlip& loaded)> showAssessmentClass;
        // A charge slip refused as a charge patient's: the window starts a new receipt.
        std::function<void()> chargePatientRefused;
        // The discount of the loaded slip's payment line (on row `row`), with the boxes that
        // show it. Unset, or with the profile's discount left at zero: 0.00.
        std::function<void(int row, const LoadedSlipHeader& header)> slipDiscount;
        // The item lines changed by a load the payment line took.
        std::function<void()> slipItemsShown;
        // A pharmacy slip paid in cash: the VAT receipt series chosen.
        std::function<void()> selectVatSeries;
        // The patient's hospital bill into the amount: on a hospital-bill ("HB") line
        // (`billLine`), or for a bill paid under another number than the ID's.
        std::function<void(const QString& slip, bool billLine)> billAmount;
    };

    SlipController(EntryView& view, PaymentLineModel& payments, ItemLineModel& items, SlipLoaderProfile profile,
                   Host host);

    // What the window's loader does beyond the shared steps.
    const SlipLoaderProfile& Profile() const { return profile_; }

    int currentRow = 0;          // the payment line the fields edit
    QString payorSlipText;       // the payor text last loaded as a slip
    QString companyClass;        // the class letter of the company picked
    LoadedSlip loaded;
    bool manualSlipLine = false;  // the current line was accepted as a manual charge slip
    QStringList manualSlips;      // the slips of this receipt the cashier confirmed as manual

    // The slip check and load; `mode` non-empty for a payor text tried as a slip.
    bool LoadSlip(const QString& slip, const QString& mode);
    // The payor's text on a cash payment tried as a slip (LoadSlip's "name" mode). A text
    // refused there (a slip paid, revoked or expired) keeps the cashier in the box, told once:
    // going back from the box (`back`: Shift+Tab) with that text still in it leaves it as
    // typed, neither loaded nor told again (payorSlipText emptied: the text stands as a name);
    // going on from it checks it again. False when refused.
    bool LoadPayorSlip(const QString& text, bool back);
    bool AfterSlipLoaded(bool assessment);
    bool AskManualSlip();
    // The slip field's entry on the current payment line, by payment code.
    bool EnterSlipLine();
    // A company payment's patient: the slip text searched ("I" admitted, any other kind
    // out-patients); the line's fields set for the patient picked. False when none was picked.
    bool SearchPatientForSlip(const QString& kind);
    // A pharmacy slip on a cash payment switches to the VAT series (where the site keeps one):
    // `taken`, the slip the line took, else the slip box's text.
    void SelectSeriesForSlip(const std::optional<QString>& taken = std::nullopt);
    // Everything the controller keeps of a receipt, forgotten (a new receipt).
    void Reset();

private:
    QString refusedPayorSlip_;  // the payor text last refused as a slip (LoadPayorSlip; emptied by Reset)
    // The company payment's patient, its account and its bill; `stop` when the account was not
    // taken (the slip and particulars are emptied), else the result so far.
    bool EnterCompanyPatient(bool& stop);
    bool EnterBillLine(const QString& slip, bool result);
    bool RefuseSlipOnAnotherLine(const QString& slip);
    // The line being entered holds `slip` as loaded: its mark, its number and its items.
    bool HoldsLoaded(const QString& slip) const;
    // The line being entered holds `slip` as a manual slip confirmed, its code typed.
    bool HoldsManual(const QString& slip) const;
    // The slip loaded on the current line that `typed` was keyed over (its items stand in the
    // item lines, no line naming it); empty when the line held none.
    QString LoadedSlipTypedOver(const QString& typed) const;
    // A text keyed over the current line's loaded slip replaces it only when the cashier answers
    // Yes: its items are taken off and the line is entered afresh (true). No puts the slip back
    // on the line and in the field (false: the entry goes on from the line as it was).
    bool ReplaceLoadedSlip(const QString& typed);
    void WriteLine(const PaymentLine& line);

    EntryView& view_;
    PaymentLineModel& payments_;
    ItemLineModel& items_;
    SlipLoaderProfile profile_;
    Host host_;
};

}  // namespace entry
