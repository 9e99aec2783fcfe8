#include "entry/common/slips/SlipController.h"

#include "entry/common/discounts/DiscountLookups.h"
#include "entry/amounts/EntryAmounts.h"
#include "entry/common/lines/LineLookups.h"
#include "entry/common/lines/TypedLines.h"
#include "entry/common/payors/PayorLookups.h"
#include "platform/runtime/Runtime.h"
#include "platform/db/DbError.h"

namespace entry {

namespace {

constexpr int kBoxYesNo = 4;
constexpr int kBoxYesNoCancel = 3;
constexpr int kBoxQuestion = 32;
constexpr int kBoxExclamation = 48;
constexpr int kBoxInformation = 64;
constexpr int kBoxDefaultButton2 = 256;
constexpr int kBoxYes = 6;
constexpr int kBoxCancel = 2;

}  // namespace

QString SlipFieldHint(const QString& code) {
    if (code == QLatin1String("IN") || code == QLatin1String("OP"))
        return QStringLiteral("HB = HOSPITAL BILL | MD = DOCTORS PAYMENT");
    if (code == QLatin1String("CA")) return QStringLiteral("Press F1 to Load Cash Assessments.");
    if (code == QLatin1String("CO")) return QStringLiteral("Type Admission # or Last Name then Press ENTER key.");
    return {};
}

QString CompanyPatientSearchKind(const QString& slip) {
    if (rt::IsNumeric(slip)) return QStringLiteral("I");
    if (!slip.isEmpty() && slip.front().isDigit() && slip.back() == QLatin1Char('B')) return QStringLiteral("O");
    return {};
}

QString HospitalBillDisplay(const QString& billText) {
    if (billText.trimmed().isEmpty()) return {};
    return DisplayAmount(ParseAmount(billText));
}

SlipController::SlipController(EntryView& view, PaymentLineModel& payments, ItemLineModel& items,
                               SlipLoaderProfile profile, Host host)
    : view_(view), payments_(payments), items_(items), profile_(profile), host_(std::move(host)) {}

void SlipController::WriteLine(const PaymentLine& line) {
    if (currentRow < 0) return;
    while (payments_.lineCount() <= currentRow) payments_.appendLine();
    payments_.setLine(currentRow, line);
}

QString SlipController::LoadedSlipTypedOver(const QString& typed) const {
    if (currentRow < 0 || currentRow >= payments_.lineCount()) return {};
    if (payments_.line(currentRow).SlipMark != QLatin1String("*")) return {};
    // The slip box writes each key into the line: the slip it held is the loaded one whose
    // items no line names any more.
    for (const ItemLine& item : items_.lines()) {
        const QString& slip = item.SlipReference;
        if (item.SlipMark != QLatin1String("*") || slip.isEmpty() || slip == typed) continue;
        if (OtherLineWithSlip(payments_, slip, -1) < 0) return slip;
    }
    return {};
}

bool SlipController::ReplaceLoadedSlip(const QString& typed) {
    const QString held = LoadedSlipTypedOver(typed);
    if (held.isEmpty()) return true;
    const QString prompt = QStringLiteral("Line number %1 holds %2. Replace it with %3?")
                               .arg(QString::number(currentRow + 1), held, typed);
    if (host_.ask(prompt, kBoxYesNo | kBoxQuestion | kBoxDefaultButton2, QString()) != kBoxYes) {
        // The line keeps its slip, and the entry goes on from it.
        view_.SetText(EntryField::ChargeSlip, held);
        PaymentLine line = payments_.line(currentRow);
        line.Reference = held;
        payments_.setLine(currentRow, line);
        return false;
    }
    // The slip goes with its items, and the line is entered afresh.
    RemoveSlipLines(items_, held);
    PaymentLine fresh;
    fresh.Reference = typed;
    WriteLine(fresh);
    for (EntryField f : {EntryField::Particulars, EntryField::AccountCode, EntryField::GrossAmount,
                         EntryField::TotalDiscount, EntryField::Percent, EntryField::NetAmount})
        view_.SetText(f, QString());
    return true;
}

bool SlipController::HoldsLoaded(const QString& slip) const {
    if (currentRow < 0 || currentRow >= payments_.lineCount()) return false;
    const PaymentLine& line = payments_.line(currentRow);
    if (line.SlipMark != QLatin1String("*") || line.Reference != slip) return false;
    for (const ItemLine& item : items_.lines())
        if (item.SlipMark == QLatin1String("*") && item.SlipReference == slip) return true;
    return false;
}

bool SlipController::HoldsManual(const QString& slip) const {
    if (currentRow < 0 || currentRow >= payments_.lineCount() || !manualSlips.contains(slip)) return false;
    const PaymentLine& line = payments_.line(currentRow);
    return line.Reference == slip && line.SlipMark.isEmpty() && !line.Code.trimmed().isEmpty();
}

bool SlipController::RefuseSlipOnAnotherLine(const QString& slip) {
    const int other = OtherLineWithSlip(payments_, slip, currentRow);
    if (other < 0) return false;
    host_.ask(SlipAlreadyEnteredMessage(other), kBoxInformation, QString());
    return true;
}

bool SlipController::LoadSlip(const QString& slip, const QString& mode) {
    if (RefuseSlipOnAnotherLine(slip)) return false;
    SlipLoadContext ctx{host_.connection, host_.site, payments_, items_, currentRow, view_.Text(EntryField::PatientName),
                        [this](const QString& prompt, int style) { return host_.ask(prompt, style, QString()); },
                        profile_};
    const rt::Currency zero;
    const SlipStatus status = ReadAssessStatus(host_.connection, slip);
    bool accepted = false;
    bool assessment = false;
    if (status.Amount > zero && status.Available > zero) {
        accepted = assessment = LoadCashAssessment(ctx, slip, loaded);
        if (assessment && host_.slipLoaded) host_.slipLoaded(loaded, true);
    } else if (status.Amount > zero && status.Revoked > zero) {
        host_.ask(slipmsg::Revoked(profile_), kBoxExclamation, QString());
    } else if (status.Amount > zero && status.Expired > zero) {
        host_.ask(slipmsg::kExpired, kBoxExclamation, QString());
    } else if (status.Amount > zero && status.Paid > zero) {
        host_.ask(slipmsg::kAssessmentPaid, kBoxInformation, QString());
    } else if (status.Amount != zero) {
        // An amount in no state a slip is paid or refused in: nothing is loaded, and the
        // slip fields of the slip before are not copied into this line.
        host_.ask(slipmsg::kUnknownStatus, kBoxExclamation, QString());
    }
    if (profile_.blankPharmacyDiscountCheck && !GetAssessmentDiscount(host_.connection, slip)) {
        host_.ask(slipmsg::kBlankPharmacyDiscount, kBoxInformation, QString());
        // The refused slip's items go with it: the save would post them otherwise.
        if (assessment) RemoveSlipLines(items_, loaded.header.SlipNumber);
        accepted = false;
    }
    if (accepted && assessment && profile_.classSelection && host_.showAssessmentClass)
        host_.showAssessmentClass(loaded);
    if (status.Amount == zero) {
        accepted = LoadChargeSlip(ctx, slip, loaded);
        if (accepted && host_.slipLoaded) host_.slipLoaded(loaded, false);
        if (accepted && profile_.chargePatientRefusal && !host_.site.isAllowChargeSlip) {
            host_.ask(slipmsg::kChargePatient, kBoxInformation, QString());
            if (host_.chargePatientRefused) host_.chargePatientRefused();
            return false;
        }
    }

    if (accepted) {
        if (!AfterSlipLoaded(assessment)) return false;
        view_.SetEnabled(EntryField::ItemCode, false);
        return true;
    }
    if (status.Amount != zero) return false;
    if (!mode.isEmpty()) {
        payorSlipText.clear();
        return true;
    }
    const bool manual = AskManualSlip();
    view_.SetEnabled(EntryField::ItemCode, manual);
    return manual;
}

bool SlipController::LoadPayorSlip(const QString& text, bool back) {
    if (back && !refusedPayorSlip_.isEmpty() && text == refusedPayorSlip_) {
        payorSlipText.clear();
        return true;
    }
    refusedPayorSlip_.clear();
    if (LoadSlip(text, QStringLiteral("name"))) return true;
    refusedPayorSlip_ = text;
    return false;
}

bool SlipController::AfterSlipLoaded(bool assessment) {
    const LoadedSlipHeader& h = loaded.header;
    const QString payee = view_.Text(EntryField::PatientName);
    // A receipt names one patient, by its ID and its payor together. A slip makes the receipt
    // its patient's only when the payee becomes the slip's: kept, the payee keeps the receipt's
    // patient, and the slip's line alone carries the slip's patient.
    bool takesPatient = true;
    // A slip typed into the payor box leaves the box holding its number, which names nobody:
    // the payee is the slip's without a question (as a Yes takes it), so that no answer keeps
    // the number as the payor of a receipt holding the slip's patient.
    const bool payeeIsTheSlip =
        !h.SlipNumber.isEmpty() && payee.trimmed().compare(h.SlipNumber.trimmed(), Qt::CaseInsensitive) == 0;
    // No name to keep (the box empty, or its "." placeholder): the slip's name, unasked.
    if (payee == QLatin1String(".") || payee.trimmed().isEmpty()) {
        view_.SetText(EntryField::PatientName, h.SlipPayorName);
    } else if (payee != h.SlipPayorName) {
        const int answer = payeeIsTheSlip ? kBoxYes
                                          : host_.ask(QStringLiteral("Change Payee Name from [") + payee +
                                                          QStringLiteral("] to [") + h.SlipPayorName + QStringLiteral("]?"),
                                                      kBoxYesNoCancel | kBoxQuestion, QString());
        if (answer == kBoxCancel) {
            // No line pays the slip: its items go with it.
            RemoveSlipLines(items_, h.SlipNumber);
            return false;
        }
        if (answer == kBoxYes) {
            view_.SetText(EntryField::PatientName, h.SlipPayorName);
            if (profile_.payeeChangeLocksDiscount) view_.SetEnabled(EntryField::TotalDiscount, false);
        } else {
            // Kept, the payee keeps the receipt's patient, also where it names none yet (its ID
            // box empty): the receipt is never a patient's whose payee the cashier declined.
            takesPatient = false;
        }
    }

    const PaymentLine before =
        currentRow >= 0 && currentRow < payments_.lineCount() ? payments_.line(currentRow) : PaymentLine{};
    const PaymentLine line = SlipPaymentLine(before, h, host_.site.isLoyaltyCard, profile_);
    WriteLine(line);
    view_.SetText(EntryField::Particulars, line.Description);
    const QString amount = DisplayAmount(h.SlipAmount);
    view_.SetText(EntryField::GrossAmount, amount);
    view_.SetText(EntryField::NetAmount, amount);
    // The ID box takes the slip's admission number, unless the receipt stays another patient's.
    view_.SetText(EntryField::AdmissionLabel, QStringLiteral("Admission No."));
    if (takesPatient) {
        view_.SetText(EntryField::IDNum, h.SlipIDNum);
        if (host_.slipPatientTaken) host_.slipPatientTaken(loaded, assessment);
    }
    view_.SetText(EntryField::AccountCode, h.SlipAccountCode);
    view_.SetEnabled(EntryField::TransCode, false);
    view_.SetEnabled(EntryField::GrossAmount, false);
    if (profile_.discountLeftZero || !host_.slipDiscount)
        view_.SetText(EntryField::TotalDiscount, DisplayAmount(rt::Currency()));
    else
        host_.slipDiscount(currentRow, h);
    if (host_.slipItemsShown) host_.slipItemsShown();
    return true;
}

bool SlipController::AskManualSlip() {
    manualSlipLine = false;
    if (host_.ask(slipmsg::kManualSlip, kBoxYesNo | kBoxQuestion, QString()) != kBoxYes) return false;
    PaymentLine line =
        currentRow >= 0 && currentRow < payments_.lineCount() ? payments_.line(currentRow) : PaymentLine{};
    line.Reference = view_.Text(EntryField::ChargeSlip);
    line.SlipMark.clear();
    line.CreditTrans.clear();
    line.FromCharge.clear();
    line.IDNum.clear();
    WriteLine(line);
    view_.SetEnabled(EntryField::TransCode, true);
    view_.SetEnabled(EntryField::GrossAmount, true);
    manualSlipLine = true;
    if (!manualSlips.contains(line.Reference)) manualSlips << line.Reference;
    return true;
}

void SlipController::SelectSeriesForSlip(const std::optional<QString>& taken) {
    if (!profile_.seriesSwitch || !host_.selectVatSeries || !host_.site.isSepORVAT) return;
    const QString slip = taken ? *taken : view_.Text(EntryField::ChargeSlip);
    if (slip.startsWith(QLatin1String("PH")) && view_.Text(EntryField::PaymentCode).startsWith(QLatin1String("CA")))
        host_.selectVatSeries();
}

void SlipController::Reset() {
    payorSlipText.clear();
    refusedPayorSlip_.clear();
    companyClass.clear();
    loaded = LoadedSlip{};
    manualSlipLine = false;
    manualSlips.clear();
}

bool SlipController::EnterSlipLine() {
    const QString slip = view_.Text(EntryField::ChargeSlip);
    const QString code = view_.Text(EntryField::PaymentCode);

    // A: a blank slip ends the line entry, unless the only line is untouched.
    if (slip.isEmpty()) {
        if (payments_.lineCount() != 1) {
            if (host_.endLineEntry) {
                host_.endLineEntry();
            } else {
                for (EntryField f : {EntryField::GrossAmount, EntryField::TotalDiscount, EntryField::TransCode,
                                     EntryField::DiscountClass, EntryField::Percent})
                    view_.SetEnabled(f, false);
                view_.SetEnabled(EntryField::CashAmount, true);
            }
            // A click elsewhere (the "TR #" box) or Shift+Tab keeps the focus where it went.
            if (!host_.slipLeftAside || !host_.slipLeftAside()) view_.Focus(EntryField::CashAmount);
            return true;
        }
        if (payments_.line(0).Reference.trimmed().isEmpty()) {
            host_.ask(profile_.slipPromptFromCaption
                          ? QStringLiteral("Please enter the ") + view_.Text(EntryField::ChargeSlipLabel)
                          : slipentry::kEnterSlip,
                      kBoxInformation, QString());
            return false;
        }
        return true;
    }

    const bool company = code.startsWith(QLatin1String("CO"));
    const QChar first = code.isEmpty() ? QChar() : code.at(0);
    const bool bill = first == QLatin1Char('I') || first == QLatin1Char('O');
    const bool lumpSum = first == QLatin1Char('L');

    // B: cash and deposit payments load the slip.
    if (!company && !bill && !lumpSum) {
        // A line without a slip is told apart from the others by its row.
        if (profile_.dotLines && slip == QLatin1String(".")) {
            view_.SetText(EntryField::ChargeSlip, QStringLiteral(".") + QString::number(currentRow + 1));
            view_.SetEnabled(EntryField::TransCode, true);
            view_.SetEnabled(EntryField::ItemCode, true);
            // The line's amount is the cashier's to type: the clearing of the line before it
            // (Next) disabled the box.
            view_.SetEnabled(EntryField::GrossAmount, true);
            return true;
        }
        if (!ReplaceLoadedSlip(slip)) return true;
        if (RefuseSlipOnAnotherLine(slip)) return false;
        // A loyalty code pays with points (on the official receipt while no line carries a
        // discount).
        if ((slip == QLatin1String("VR") || slip == QLatin1String("DL")) && profile_.loyaltyRedemption &&
            host_.site.isLoyaltyCard && host_.redeemPoints &&
            (!profile_.redemptionWithoutDiscountsOnly || SumLineDiscounts(payments_) == rt::Currency()))
            return host_.redeemPoints(slip);
        // A slip the line already holds loaded (the payor field loaded it, or its box is left
        // again) is not loaded twice: loading it again would bring back the items taken off it
        // and drop the discount typed for it. A line that names a slip otherwise holds it only
        // as loaded, with its status asked (a line whose slip was removed keeps its mark, not
        // its items).
        if (HoldsLoaded(slip)) return true;
        // Likewise a manual slip the line already holds, its code typed: the cashier confirmed
        // it, and leaving its box again (the line shown after a removal, Edit Line) asks nothing.
        if (HoldsManual(slip)) return true;
        if (slip == QLatin1String("MD") && host_.pickDoctor && host_.pickDoctor()) return true;
        if (!LoadSlip(slip, QString())) return false;
        view_.SetEnabled(EntryField::TransCode, true);
        return true;
    }

    // C: a company payment's patient, its account and its bill, then on to E.
    bool result = true;
    if (company) {
        bool stop = false;
        result = EnterCompanyPatient(stop);
        if (stop) return false;
        return EnterBillLine(view_.Text(EntryField::ChargeSlip), result);
    }

    // D: the bills take "MD" (and, unless the profile says otherwise, "HB"), nothing else. On
    // the manual profile only exactly "HB" is taken: a reference that only begins with "HB" is
    // refused before anything of a hospital-bill line is written.
    if (bill && slip != QLatin1String("MD")) {
        if (profile_.billTakesOnlyMD) {
            host_.ask(slipentry::kBillNotAllowed, kBoxExclamation, slipentry::kBillNotAllowedTitle);
            return false;
        }
        result = slip == QLatin1String("HB");
        if (!result && profile_.billRefusesBeforeWriting) return false;
    }
    return EnterBillLine(slip, result);
}

// E: a hospital bill, the patient's fees, or the text as it stands.
bool SlipController::EnterBillLine(const QString& slip, bool result) {
    if (slip.startsWith(QLatin1String("HB"))) {
        // A patient's own bill is a payment; a company's (or a lump sum's) is its class's.
        const QString code = view_.Text(EntryField::PaymentCode);
        QString trans = QStringLiteral("PY");
        if (code.startsWith(QLatin1String("CO")) || code.startsWith(QLatin1Char('L')))
            trans = CompanyTransCode(companyClass);
        view_.SetText(EntryField::AccountCode, QStringLiteral("2"));
        view_.SetEnabled(EntryField::TransCode, false);
        view_.SetText(EntryField::TransCode, trans);
        view_.SetEnabled(EntryField::GrossAmount, true);
        view_.SetText(EntryField::Particulars, QStringLiteral("HOSPITAL BILL "));
        if (host_.billAmount) host_.billAmount(slip, true);
        if (currentRow >= 0 && currentRow < payments_.lineCount()) {
            PaymentLine line = payments_.line(currentRow);
            line.Code = trans;
            line.Reference = slip;
            payments_.setLine(currentRow, line);
        }
        view_.SetEnabled(EntryField::Particulars, true);
        view_.Focus(EntryField::Particulars);
    } else if (host_.billAmount && slip != view_.Text(EntryField::IDNum) &&
               view_.Text(EntryField::TransCode) == QLatin1String("CP")) {
        host_.billAmount(slip, false);
    } else if (slip == QLatin1String("MD") && host_.enterPatientFees) {
        if (host_.enterPatientFees()) return result;
        view_.SetEnabled(EntryField::TransCode, false);
        view_.Focus(EntryField::ChargeSlip);
    }
    return result;
}

bool SlipController::EnterCompanyPatient(bool& stop) {
    const QString typed = view_.Text(EntryField::ChargeSlip);
    QString kind = CompanyPatientSearchKind(typed);
    if (kind.isEmpty())
        kind = host_.ask(QStringLiteral("Search Inpatient?"), kBoxYesNo, QString()) == kBoxYes ? QStringLiteral("I")
                                                                                              : QStringLiteral("O");
    // A patient not found still has the account checked and the bill looked up, for the text
    // as typed.
    const bool found = SearchPatientForSlip(kind);
    const QString patient = view_.Text(EntryField::ChargeSlip).trimmed();
    if (host_.confirmCompanyAccount && !host_.confirmCompanyAccount(patient, view_.Text(EntryField::IDNum))) {
        view_.SetText(EntryField::ChargeSlip, QString());
        view_.SetText(EntryField::Particulars, QString());
        // The patient picked had sent the cashier on to the code: the refused entry is typed
        // again where it was.
        view_.Focus(EntryField::ChargeSlip);
        stop = true;
        return false;
    }
    if (host_.hospitalBill && host_.showHospitalBill)
        host_.showHospitalBill(HospitalBillDisplay(
            host_.hospitalBill(view_.Text(EntryField::ChargeSlip), view_.Text(EntryField::AccountNum))));
    return found;
}

bool SlipController::SearchPatientForSlip(const QString& kind) {
    if (!host_.pickPatient) return false;
    const bool admitted = kind == QLatin1String("I");
    const std::optional<SlipPatient> p =
        host_.pickPatient(admitted, PatientSearchText(view_.Text(EntryField::ChargeSlip), kind));
    if (!p) return false;
    view_.SetText(EntryField::ChargeSlip, p->IDNumber);
    if (host_.loadPatientOtherInfo) host_.loadPatientOtherInfo(p->IDNumber);
    view_.SetText(EntryField::Particulars, PatientStayParticulars(p->LastName, p->FirstName, p->AdmDate, p->DcrDate));
    view_.SetEnabled(EntryField::PatientName, false);
    view_.SetEnabled(EntryField::AccountCode, false);
    for (EntryField f : {EntryField::TransCode, EntryField::Discounts, EntryField::DiscountClass, EntryField::Percent,
                         EntryField::Next, EntryField::TotalDiscount, EntryField::TotalAmount})
        view_.SetEnabled(f, true);
    view_.SetLocked(EntryField::TotalAmount, false);
    view_.Focus(EntryField::TransCode);
    return true;
}

}  // namespace entry
