/*
 * Looks up patient and doctor loyalty cards, works out their redeemable points and shows the
 * outcome in a window. The look-ups touch no widgets: they pack a refusal, a holder or a balance
 * into one CardLookup, and ShowCardLookup turns that into a message or the holder's name. Loading
 * patient points runs the card check first and adds the balance only to a card that passed.
 */
#include "entry/dialogs/LoyaltyCards.h"

#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/db/DbError.h"
#include "platform/ui/DbErrorBox.h"
#include "platform/ui/MsgBox.h"

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <cmath>

namespace loyalty {

namespace {

QString HolderName(const db::Recordset& rs) {
    return rs.Text(QStringLiteral("LastName")) + QStringLiteral(", ") + rs.Text(QStringLiteral("FirstName"))
           + QLatin1Char(' ') + rs.Text(QStringLiteral("MiddleName"));
}

CardLookup NotOnFile(const QString& number) {
    CardLookup out;
    out.refused = true;
    out.message = QStringLiteral("Card number '") + number + QStringLiteral("' is not found on file.");
    out.icon = ui::vbInformation;
    return out;
}

// The balance read by `sql` (its column Points; no row or null: 0) less the points used.
void AddPoints(db::Connection& db, const QString& sql, rt::Currency used, CardLookup& out) {
    db::Recordset rs = db.Execute(sql);
    rt::Currency balance;
    if (!rs.Eof() && !rs.IsNull(QStringLiteral("Points")))
        balance = rt::Currency::FromDouble(rs.Number(QStringLiteral("Points")));
    // The test is on the earned balance before the used points come off: 500 earned with 500 used
    // is not refused and leaves 0 redeemable, while a sum of 0 is refused and drops the holder
    // already found.
    if (balance == rt::Currency()) {
        out.refused = true;
        out.message = QStringLiteral("Card did not earned points yet.");
        out.icon = ui::vbExclamation;
        out.holder.reset();
        return;
    }
    out.redeemable = balance - used;
}

}  // namespace

CardLookup CheckPatientCard(db::Connection& db, const QString& cardNo) {
    if (cardNo.isEmpty()) return {};
    if (db.Execute(QStringLiteral("select * from PATIENT_DATA..tbCardMaster where HospNum = ") + db::Quote(cardNo)).Eof())
        return NotOnFile(cardNo);
    CardLookup out;
    db::Recordset rs =
        db.Execute(QStringLiteral("select * from PATIENT_DATA..tbMaster where HospNum = ") + db::Quote(cardNo));
    // A card on file without a master row is still accepted; it just carries no holder.
    if (!rs.Eof()) out.holder = HolderName(rs);
    return out;
}

CardLookup LoadPatientCardPoints(db::Connection& db, const QString& cardNo, rt::Currency used) {
    if (cardNo.isEmpty()) return {};
    CardLookup out = CheckPatientCard(db, cardNo);
    if (out.refused) return out;
    AddPoints(db,
              QStringLiteral("select sum(Points) Points from BILLING..CardTransaction where CardNumber = ")
                  + db::Quote(cardNo),
              used, out);
    return out;
}

CardLookup LoadDoctorCardPoints(db::Connection& db, const QString& doctorId, rt::Currency used) {
    if (doctorId.isEmpty()) return {};
    db::Recordset rs =
        db.Execute(QStringLiteral("select * from BUILD_FILE..tbCoDoctor where DoctorID = ") + db::Quote(doctorId));
    if (rs.Eof()) return NotOnFile(doctorId);
    CardLookup out;
    out.holder = HolderName(rs);
    AddPoints(db,
              QStringLiteral("select sum(HospitalPoints) Points from BILLING..DoctorsLoyaltyTrans where DoctorID = ")
                  + db::Quote(doctorId),
              used, out);
    return out;
}

rt::Currency WholePoints(rt::Currency amount) {
    const qint64 cents = amount.Cents();
    // Integer division drops the cents toward zero: 150075 / 100 * 100 gives 150000, and -2050
    // gives -2000.
    return rt::Currency::FromCents(cents / 100 * 100);  // the text before the point, sign kept
}

// Halves round away from zero, so 120.5 becomes "121" and -120.5 becomes "-121".
QString PointsText(rt::Currency points) { return QString::number(std::llround(points.ToDouble())); }

QString RedeemablePointsText(rt::Currency points) {
    const qint64 cents = points.RoundedToCents().Cents();
    if (cents % 100 == 0) return QString::number(cents / 100);
    // The sign is written apart because the whole part alone would lose it: -5 cents has 0 whole
    // points and must read "-0.05". The cents are padded to two digits, so 12005 reads "120.05".
    const qint64 a = cents < 0 ? -cents : cents;
    return QStringLiteral("%1%2.%3")
        .arg(cents < 0 ? QStringLiteral("-") : QString())
        .arg(a / 100)
        .arg(a % 100, 2, 10, QLatin1Char('0'));
}

std::optional<CardLookup> ShowCardLookup(QLineEdit* holderBox, const std::function<CardLookup()>& lookup) {
    CardLookup found;
    // Only a database error is caught here, and it leaves the holder box as it was; anything else
    // thrown by the look-up passes on to the caller.
    try {
        found = lookup();
    } catch (const db::DbError& e) {
        ui::DbErrorBox(e);
        return std::nullopt;
    }
    if (found.refused) {
        ui::MsgBox(found.message, found.icon);
        holderBox->clear();
        return std::nullopt;
    }
    if (found.holder) holderBox->setText(*found.holder);
    return found;
}

namespace {

class SpaceTicks : public QObject {
public:
    SpaceTicks(QCheckBox* withCard, QObject* parent) : QObject(parent), withCard_(withCard) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
                withCard_->setChecked(true);
                // Reporting the key as handled keeps the blank out of the card number. Space with
                // a modifier goes on to the box as usual.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Not owned: the check box must live as long as the card box can receive keys.
    QCheckBox* withCard_;
};

}  // namespace

void TickWithCardAsTyped(QCheckBox* withCard, QLineEdit* cardNo) {
    // The card box is the filter's parent and so deletes it.
    cardNo->installEventFilter(new SpaceTicks(withCard, cardNo));
    // textEdited fires for the user's edits only, so a number set by code does not tick the box;
    // emptying the card box leaves the tick as it stands.
    QObject::connect(cardNo, &QLineEdit::textEdited, withCard, [withCard](const QString& text) {
        if (!text.isEmpty()) withCard->setChecked(true);
    });
}

}  // namespace loyalty
