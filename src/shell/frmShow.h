#pragma once

// The banner shown once the shift is accepted: a picture that stays until the program ends.
// It sits on the main window's backdrop (the area that holds the child windows), so the
// entry windows open over it rather than under it. Whenever it is shown or its area changes
// size it centres itself horizontally, with its lower edge on the area's middle line; shown
// without an area it does the same on the screen. While a child window overlaps it, it paints
// nothing, so no part of it shows beside or around the child window.

#include <QWidget>

class frmShow : public QWidget {
    Q_OBJECT
public:
    explicit frmShow(QWidget* parent = nullptr);

    // The placement rule: horizontally centred, lower edge on the middle line of the
    // backdrop (or of the screen).
    void PlaceOnScreen();

    // Whether a child window of the backdrop overlaps the banner (it then shows nothing).
    bool IsCovered() const { return covered_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void UpdateCover();
    bool covered_ = false;
};
