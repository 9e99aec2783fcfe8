#pragma once

// What the receipt-number windows (frmPrincipalOR, frmReceiptEntry) share: a picture at the
// left, a bold prompt over the number box (both a fifth larger than the window's font; the box
// takes capitals), and "&View" and "&Close" at the bottom right. Enter moves the focus on, as
// in the other entry windows.

#include <QDialog>
#include <QStyle>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

class ReceiptNumberWindow : public QDialog {
    Q_OBJECT
public:
    // Controls, with the system's names.
    QLabel* Label1 = nullptr;  // the prompt
    QPushButton* cmdView = nullptr;
    QPushButton* cmdClose = nullptr;
    QLabel* Picture1 = nullptr;

protected:
    ReceiptNumberWindow(const QString& name, const QString& title, QStyle::StandardPixmap picture,
                        const QString& prompt, const QString& boxName, int maxLength,
                        QWidget* parent);

    QLineEdit* numberBox() const { return numberBox_; }
    QVBoxLayout* entryColumn() const { return entryColumn_; }  // prompt and box, rows may follow
    QHBoxLayout* buttonRow() const { return buttonRow_; }

private:
    QLineEdit* numberBox_ = nullptr;
    QVBoxLayout* entryColumn_ = nullptr;
    QHBoxLayout* buttonRow_ = nullptr;
};
