#pragma once

// The "OR Cancellation" window as the supervisor uses it, by keys.

#include "corrections/CorrectionRules.h"
#include "corrections/frmORDisplay.h"

#include "platform/suite/clsCurrentUser.h"
#include "platform/ui/MsgBox.h"
#include "session/Session.h"
#include "support/AccessKeys.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace correctiontest {

// The supervisor 2001 (rights "AS", access code 2001) cancels `number`: the number, Enter
// (Yes to a question), the reason "WRONG PAYOR", Alt+O ("Cancel &OR"), Yes. What was said stays
// in `boxes`.
inline void CancelByKeys(ui::ScriptedBoxes& boxes, const QString& number) {
    session::Current().CurrentUser->SetIdentity(QStringLiteral("2001"), QStringLiteral("Supervisor"), QStringLiteral("A"));
    corrections::CorrectionServices services;
    services.askAccessCode = [] { return QStringLiteral("2001"); };
    services.userRights = [] { return QStringLiteral("AS"); };
    auto window = std::make_unique<frmORDisplay>(services);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    boxes.answer(ui::vbYes);
    window->txtORNumber->setFocus();
    window->txtORNumber->clear();
    QTest::keyClicks(window->txtORNumber, number);
    QTest::keyClick(window->txtORNumber, Qt::Key_Return);
    ASSERT_EQ(window->Loaded(), number) << boxes.prompts().join(u'|').toStdString();
    window->txtReasonForORCancellation->setFocus();
    QTest::keyClicks(window->txtReasonForORCancellation, QStringLiteral("WRONG PAYOR"));
    boxes.answer(ui::vbYes);
    QTest::keyClick(window->txtReasonForORCancellation, Qt::Key_O, Qt::AltModifier);
    support::LetAccessKeyClicksFinish();
}

}  // namespace correctiontest
