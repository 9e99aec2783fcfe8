#pragma once

// The TR posting window open as the demo cashier, its receipt shown through the report viewer
// from the demo site's documents, and the PR number typed into it by keys.

#include "CorrectionsFixture.h"

#include "corrections/frmTRPosting.h"

#include "platform/ui/MsgBox.h"

#include <QLineEdit>
#include <QTest>

#include <memory>

class TRPostingWindowTest : public CorrectionsTest {
protected:
    void SetUp() override {
        CorrectionsTest::SetUp();
        session::Current().DirectPrint = false;
        session::Current().ReportFolder = QStringLiteral(DROVANEL_SOURCE_DIR "/reports/Reports_DEMO");
        window = std::make_unique<frmTRPosting>();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override {
        window.reset();
        CorrectionsTest::TearDown();
    }
    // The PR number box emptied, `typed` typed and left with Enter.
    void Leave(const QString& typed) {
        window->txtPRNumber->setFocus();
        window->txtPRNumber->clear();
        QTest::keyClicks(window->txtPRNumber, typed);
        QTest::keyClick(window->txtPRNumber, Qt::Key_Return);
    }

    ui::ScriptedBoxes boxes;
    std::unique_ptr<frmTRPosting> window;
};
