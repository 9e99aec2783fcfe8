#pragma once

// The credit-memo window open in its cancel mode as the demo user with the rights "AS": the
// posted receipt's picker takes the line of the item `pick` (or is cancelled without one), and
// the documents the window shows are kept in `shown`.

#include "CreditMemoFixture.h"

#include "creditmemo/frmCreditMemo.h"

#include "common/ctlGrid.h"
#include "platform/suite/clsCurrentUser.h"
#include "platform/ui/MsgBox.h"
#include "reports/commands/ReportRequest.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

class CreditMemoWindowTest : public CreditMemoTest {
protected:
    void SetUp() override {
        CreditMemoTest::SetUp();
        session::Current().CurrentUser->SetIdentity(QStringLiteral("1001"), QStringLiteral("Demo User"), QStringLiteral("A"));
        OpenWindow();
    }
    // A window opened afresh (after the one before it is closed).
    void OpenWindow() {
        frmCreditMemo::Services services;
        services.userRights = [this] { return rights; };
        services.runPicker = [this](frmPostedOR& p) {
            ++pickerRuns;
            if (runPicker) {
                runPicker(p);
                return;
            }
            p.LoadPostedLines();
            pickerRows = p.flexORDetails->rowCount();
            pickerTotal = p.lblTotal->text();
            if (pick.isEmpty()) {
                p.cmdCancel_Click();
                return;
            }
            for (int r = 0; r < p.flexORDetails->rowCount(); ++r)
                if (p.flexORDetails->item(r, 4)->text() == pick) p.flexORDetails->setCurrentCell(r, 1);
            p.cmdSelect_Click();
        };
        services.showReport = [this](const ReportRequest& r) {
            shown.push_back(r);
            return true;
        };
        window = std::make_unique<frmCreditMemo>(services);
        window->CancelMode = true;
        window->txtORNumber->setReadOnly(false);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override {
        window.reset();
        CreditMemoTest::TearDown();
    }
    void TypeAndEnter(const QString& typed) {
        window->txtORNumber->setFocus();
        window->txtORNumber->clear();
        QTest::keyClicks(window->txtORNumber, typed);
        QTest::keyClick(window->txtORNumber, Qt::Key_Return);
    }
    QString Cell(int row, int col) const { return window->grdCreditMemo->GetText(row, col); }
    // Confirms a quantity in QTY. RET. of a row, as the grid stores it.
    void Confirm(int row, const QString& quantity) {
        window->grdCreditMemo->setRow(row);
        window->grdCreditMemo->setCol(creditmemo::colQtyRet);
        window->grdCreditMemo->SetText(row, creditmemo::colQtyRet, quantity);
        window->grdCreditMemo_EntryCommitted();
    }
    void Pick(int row, const QString& item) {
        pick = item;
        if (row >= window->grdCreditMemo->Rows()) window->grdCreditMemo->setRows(row + 1);
        window->grdCreditMemo->setRow(row);
        window->grdCreditMemo->setCol(creditmemo::colItem);
        window->grdCreditMemo_BrowseClick();
    }
    void Collector() {
        window->txtCollectorID->setText(QStringLiteral("1001"));
        window->SearchCollector();
    }

    ui::ScriptedBoxes boxes;
    std::unique_ptr<frmCreditMemo> window;
    QString rights = QStringLiteral("AS");
    QString pick;
    std::function<void(frmPostedOR&)> runPicker;  // the picker run by the test itself
    int pickerRows = 0;
    int pickerRuns = 0;
    QString pickerTotal;
    std::vector<ReportRequest> shown;
};
