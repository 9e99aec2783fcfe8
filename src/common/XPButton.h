#pragma once

// The owner-drawn push button: a rounded, gradient-filled face in five looks (normal, hover,
// focused, pressed, disabled), a caption that may change colour while the mouse is over it,
// an access key from the caption's ampersand, and events that mirror a standard button's plus
// two for the mouse coming over it and leaving it.
//
// The face is painted line by line on an image of the button with QPainter; the four corner
// pixels are cut off by the widget's mask. Enabled and Font are the widget's own.
//
// Events are signals; arguments passed by reference follow the button's own conventions
// (mouse button 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt; key codes as the
// desktop runtime numbers them: 13 Enter, 32 Space, 37 to 40 the arrows, 112 F1, ...).

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

#include <initializer_list>

class QHBoxLayout;

class XPButton : public QWidget {
    Q_OBJECT
public:
    explicit XPButton(QWidget* parent = nullptr);
    explicit XPButton(const QString& caption, QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    QColor ForeColor() const { return foreColor_; }
    void setForeColor(const QColor& color);
    // The caption colour while the mouse is over the button; shows at the next redraw.
    QColor ForeHover() const { return foreHover_; }
    void setForeHover(const QColor& color) { foreHover_ = color; }

    // The access key of a caption: the lower-case character after its first single
    // ampersand ("&Save" gives 's', "A&&B" none, "&&x&y" gives 'y'); a null QChar when none.
    static QChar AccessKeyOf(const QString& caption);
    QChar AccessKey() const { return accessKey_; }
    // What the access key does when it belongs to this button alone: the button's click.
    void PressAccessKey();

    // The image the button was last drawn on (what the window shows, corners included).
    const QImage& Face() const { return face_; }

    QSize sizeHint() const override;

signals:
    void Click();
    void MouseDown(int& button, int& shift, float& x, float& y);
    void MouseMove(int& button, int& shift, float& x, float& y);
    void MouseUp(int& button, int& shift, float& x, float& y);
    void KeyPress(int& keyAscii);
    void KeyDown(int& keyCode, int& shift);
    void KeyUp(int& keyCode, int& shift);
    void MouseOver();
    void MouseOut();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void Redraw(int pressed);
    void drawNormalFace(QImage& img) const;
    void drawPressedFace(QImage& img) const;
    void drawFrame(QImage& img) const;
    void drawHoverRing(QImage& img) const;
    void drawFocusRing(QImage& img) const;
    void drawDisabled(QImage& img) const;
    void drawCaption(QImage& img) const;
    void applyRegion();
    void updateAccessKey();
    void pressed(int button, int shift, float x, float y);
    void clicked();

    QString caption_;
    QColor foreColor_{0, 0, 0};
    QColor foreHover_{0, 0, 0};
    QChar accessKey_;
    int shortcutId_ = 0;

    QImage face_;
    QSize regionSize_;
    bool hover_ = false;
    int insideLatch_ = 0;
    bool focused_ = false;
    int buttonDown_ = 0;
    int lastKeyDown_ = 0;
    bool afterDoubleClick_ = false;
};

// A small dialog's button: named, 90 x 28.
XPButton* DialogButton(const QString& caption, const char* name, QWidget* parent);
// The buttons at the right of a row, in the order given.
QHBoxLayout* RightAlignedButtons(std::initializer_list<QWidget*> buttons);
