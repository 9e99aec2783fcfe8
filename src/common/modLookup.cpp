/*
 * Turns a typed text into one record, asking the user when the text is not enough. The Validate
 * functions query through Open(), let the user choose with PickCode() where needed, and look the
 * chosen code up again before they hand the record to the caller's copy function. They return true
 * only after copy has run; false means that the list was cancelled or that the not-found message
 * was shown.
 */
#include "common/modLookup.h"

#include "common/frmSearch.h"
#include "platform/db/SqlText.h"
#include "platform/suite/clsCurrentUser.h"
#include "platform/ui/MsgBox.h"
#include "session/Session.h"

namespace modLookup {

db::Recordset Open(const QString& statement) { return session::Current().Db.Execute(statement); }

// Prefers the current user's own connection while it is open, and otherwise falls back to the
// session's.
db::Connection UserConnection() {
    if (session::Current().CurrentUser && session::Current().CurrentUser->SQLConnection().IsOpen())
        return session::Current().CurrentUser->SQLConnection();
    return session::Current().Db;
}

// "Total Account Codes Listed:": the list's own rows counted (a caption in capitals is
// written in words: "DEPOSIT TYPE" counts "Deposit Type").
QString CountCaptionOf(const QString& caption) {
    QString words = caption;
    if (caption == caption.toUpper()) {
        words = caption.toLower();
        // Raises each letter at the start or after a non-letter: in "deposit type" those at 0 and
        // 8. Captions in mixed case skip this.
        for (qsizetype i = 0; i < words.size(); ++i)
            if (i == 0 || !words[i - 1].isLetter()) words[i] = words[i].toUpper();
    }
    return QStringLiteral("Total ") + words + QStringLiteral(" Listed:");
}

// Leaves code untouched when the list is cancelled.
bool PickCode(const QString& caption, const QString& criteria, const QString& query, QString& code) {
    frmSearch list;
    list.SearchCaption = caption;
    list.CountCaption = CountCaptionOf(caption);
    list.Criteria = criteria;
    list.Query = query;
    if (!list.Show()) return false;
    code = list.ResultCode;
    return true;
}

void ItemNotFound() { ui::MsgBox(QStringLiteral("Item does not exists."), ui::vbExclamation); }

// build makes the statement for a mode: 1 looks up exactly, 2 counts the matches in RecCount, 0
// feeds the list. Only a single exact match is taken directly; none or several go on to the count.
bool ValidateInSteps(const BuildStatement& build, const QString& caption, const QString& text,
                     const CopyRow& copy) {
    {
        db::Recordset exact = Open(build(1, text));
        if (exact.RecordCount() == 1) {
            copy(exact);
            return true;
        }
    }
    long count = 0;
    {
        db::Recordset counted = Open(build(2, text));
        if (!counted.Eof()) count = static_cast<long>(counted.Number(QStringLiteral("RecCount")));
    }
    if (count <= 0) {
        ItemNotFound();
        return false;
    }
    QString code;
    // The list query carries "##" in place of the text, which goes along separately as the list's
    // criteria.
    if (!PickCode(caption, text, build(0, QStringLiteral("##")), code)) return false;
    db::Recordset picked = Open(build(1, code));
    if (picked.Eof()) {
        // The list offered a code the exact look-up does not know: nothing was found.
        ItemNotFound();
        return false;
    }
    copy(picked);
    return true;
}

bool ValidateByProcedure(const QString& procedure, const QString& caption, const QString& text,
                         const CopyRow& copy) {
    const BuildStatement build = [&procedure](int mode, const QString& t) {
        if (mode == 0) return procedure + QStringLiteral(" '0','##'");
        // arg() works on the literal alone, so a "%1" in the text stays as typed. Mode 1 with
        // O'Neil ends in '1','O''Neil'.
        return procedure + QStringLiteral(" '%1','").arg(mode) + db::Escape(t) + QStringLiteral("'");
    };
    return ValidateInSteps(build, caption, text, copy);
}

bool ValidateThroughList(const QString& search, const QString& caption, const QString& text,
                         const QString& listQuery, const std::function<QString(const QString&)>& exact,
                         const QString& codeColumn, const CopyRow& copy) {
    {
        db::Recordset found = Open(search);
        if (found.Eof()) {
            ItemNotFound();
            return false;
        }
    }
    QString code;
    if (!PickCode(caption, text, listQuery, code)) return false;
    db::Recordset picked = Open(exact(code));
    while (!picked.Eof()) {
        // The look-up may return several rows, so the first whose code equals the chosen one, in
        // either case, is taken.
        if (picked.Text(codeColumn).compare(code, Qt::CaseInsensitive) == 0) {
            copy(picked);
            return true;
        }
        picked.MoveNext();
    }
    ItemNotFound();
    return false;
}

}  // namespace modLookup
