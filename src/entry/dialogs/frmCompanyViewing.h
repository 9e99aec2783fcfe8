#pragma once

// "Company Viewing": a read-only list of company accounts searched by name. It opens with
// the list of an empty search; Enter in the search box, or the search button, lists the
// companies of the text typed. The OR window's F5 calls Show(); it returns nothing.

#include <QDialog>

class ctlGrid;
class QLabel;
class QLineEdit;
class QToolButton;

class frmCompanyViewing : public QDialog {
    Q_OBJECT
public:
    explicit frmCompanyViewing(QWidget* parent = nullptr);

    // The one dialog of the run, created on first use.
    static frmCompanyViewing& Instance();

    // Loads the list afresh (empty search box) and shows the dialog modally.
    void Show();

    // Lists the companies of the search box's text.
    void Search();

    QLineEdit* txtSearch = nullptr;
    QToolButton* cmdSearch = nullptr;
    QLabel* lblHint = nullptr;
    ctlGrid* grdCompany = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
