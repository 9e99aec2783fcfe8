#pragma once

// The banner shown once the shift is accepted: a picture window that stays open until the
// program ends. Whenever it is shown or activated it centres itself horizontally, with its
// lower edge on the screen's middle line.

#include <QWidget>

class frmShow : public QWidget {
    Q_OBJECT
public:
    explicit frmShow(QWidget* parent = nullptr);

    // The placement rule: horizontally centred, lower edge on the screen's middle line.
    void PlaceOnScreen();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
