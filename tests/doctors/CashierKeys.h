#pragma once

// The keys the doctors' windows' tests press as a cashier does.

#include "support/AccessKeys.h"

#include <QDate>
#include <QDateEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace cashierkeys {

// A date typed into a date box: the box entered (its month selected), then the digits only;
// each part full moves on to the next (a stroke typed as well would skip one part more).
inline void TypeDate(QDateEdit* box, const QDate& day) {
    box->setFocus();
    QTest::keyClicks(box, day.toString(QStringLiteral("MMddyyyy")));
    EXPECT_EQ(box->date(), day) << box->objectName().toStdString();
}

// An access key pressed on a window, its button's click let finish.
inline void AltKey(QWidget* window, Qt::Key key) {
    QTest::keyClick(window, key, Qt::AltModifier);
    support::LetAccessKeyClicksFinish();
}

}  // namespace cashierkeys
