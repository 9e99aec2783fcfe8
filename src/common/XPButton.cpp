/*
 * Draws a button into the image face_ and turns mouse, keyboard and shortcut input into signals.
 * Redraw() composes the face from the enabled, pressed, hover and focus state, and paintEvent only
 * copies the finished image, so a state change shows only after a Redraw. A mouse press goes
 * through pressed() and its release through clicked(), which emits Click for the left button
 * alone; Space and Enter click on release, if their press was seen here. buttonDown_, hover_,
 * focused_ and lastKeyDown_ carry the state between events.
 */
#include "common/XPButton.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>

#include <cmath>

namespace {

// Drawing in the button's pixel conventions: a line from A towards B leaves B itself
// unpainted; a wider line is a band of that many pixels centred on the line.
void hline(QImage& img, int x0, int x1, int y, const QColor& c, int width = 1) {
    // x1 is left out: 0 to 75 paints columns 0 to 74. An even width reaches one row further up
    // than down: y 3 with width 4 fills rows 1 to 4.
    if (x1 <= x0) return;
    // Each helper opens its own painter, and an image takes one active painter at a time, so
    // callers must not hold one open.
    QPainter p(&img);
    p.fillRect(QRect(x0, y - width / 2, x1 - x0, width), c);
}

void vline(QImage& img, int x, int y0, int y1, const QColor& c, int width = 1) {
    if (y1 <= y0) return;
    QPainter p(&img);
    p.fillRect(QRect(x - width / 2, y0, width, y1 - y0), c);
}

void pixel(QImage& img, int x, int y, const QColor& c) {
    // On a very small button the corner positions can fall outside the image; those are skipped.
    if (x >= 0 && y >= 0 && x < img.width() && y < img.height()) img.setPixelColor(x, y, c);
}

void frameRect(QImage& img, const QColor& c) {
    const int w = img.width();
    const int h = img.height();
    QPainter p(&img);
    p.fillRect(QRect(0, 0, w, 1), c);
    p.fillRect(QRect(0, h - 1, w, 1), c);
    p.fillRect(QRect(0, 0, 1, h), c);
    p.fillRect(QRect(w - 1, 0, 1, h), c);
}

// The twelve corner pixels shared by the frame and the disabled look.
void cornerPixels(QImage& img, const QColor& outer, const QColor& inner) {
    const int w = img.width();
    const int h = img.height();
    pixel(img, 0, 1, outer);
    pixel(img, 1, 0, outer);
    pixel(img, 1, 1, inner);
    pixel(img, w - 2, 0, outer);
    pixel(img, w - 1, 1, outer);
    pixel(img, w - 2, 1, inner);
    pixel(img, 0, h - 2, outer);
    pixel(img, 1, h - 1, outer);
    pixel(img, 1, h - 2, inner);
    pixel(img, w - 1, h - 2, outer);
    pixel(img, w - 2, h - 1, outer);
    pixel(img, w - 2, h - 2, inner);
}

// A running gradient colour. add() does not clamp, so each loop must stop before a component
// leaves 0 to 255.
struct Rgb {
    int r, g, b;
    QColor color() const { return QColor(r, g, b); }
    void add(int dr, int dg, int db) {
        r += dr;
        g += dg;
        b += db;
    }
};

// Code of the single button that caused an event; mouseButtonsCode below gives the sum for all
// buttons held, so left and right together are 3.
int mouseButtonCode(Qt::MouseButton b) {
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

int mouseButtonsCode(Qt::MouseButtons b) {
    int code = 0;
    if (b & Qt::LeftButton) code |= 1;
    if (b & Qt::RightButton) code |= 2;
    if (b & Qt::MiddleButton) code |= 4;
    return code;
}

// Shift 1, Control 2 and Alt 4 add up: Control with Shift gives 3.
int shiftCode(Qt::KeyboardModifiers m) {
    int code = 0;
    if (m & Qt::ShiftModifier) code |= 1;
    if (m & Qt::ControlModifier) code |= 2;
    if (m & Qt::AltModifier) code |= 4;
    return code;
}

// The desktop runtime's key code of a key.
int keyCode(const QKeyEvent* e) {
    const int k = e->key();
    const bool keypad = e->modifiers() & Qt::KeypadModifier;
    // Digits and letters have the same value in Qt as in the result, but keypad digits move up:
    // keypad 5 gives 96 + 5 = 101. In the same way F5 gives 112 + 4 = 116.
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return keypad ? 96 + (k - Qt::Key_0) : k;
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return k;
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return 112 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Asterisk: return keypad ? 106 : 56;
    case Qt::Key_Plus: return keypad ? 107 : 187;
    case Qt::Key_Minus: return keypad ? 109 : 189;
    case Qt::Key_Period: return keypad ? 110 : 190;
    case Qt::Key_Slash: return keypad ? 111 : 191;
    case Qt::Key_Comma: return 188;
    // Qt's remaining special keys have values far above 255 and report 0.
    default: return k < 256 ? k : 0;
    }
}

}  // namespace

XPButton::XPButton(QWidget* parent) : XPButton(QString(), parent) {}

XPButton::XPButton(const QString& caption, QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt sends moves only while a button is held, and hovering would go
    // unnoticed.
    setMouseTracking(true);
    // Tells Qt not to erase the background first; the image covers the whole widget, so this
    // avoids flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
    caption_ = caption;
    updateAccessKey();
}

QSize XPButton::sizeHint() const { return {75, 23}; }

void XPButton::setCaption(const QString& caption) {
    caption_ = caption;
    Redraw(0);
    updateAccessKey();
}

void XPButton::setForeColor(const QColor& color) {
    foreColor_ = color;
    Redraw(0);
}

// "&Save" gives 's' and "R&&D &Go" gives 'g'; "A && B" and a caption ending in its only ampersand
// give none.
QChar XPButton::AccessKeyOf(const QString& caption) {
    if (caption.size() <= 1) return {};
    const qsizetype first = caption.indexOf(u'&');
    if (first < 0 || first == caption.size() - 1) return {};
    if (caption.at(first + 1) != u'&') return caption.at(first + 1).toLower();
    // A doubled ampersand shows one; the next single one marks the key.
    const qsizetype next = caption.indexOf(u'&', first + 2);
    if (next < 0 || next == caption.size() - 1 || caption.at(next + 1) == u'&') return {};
    return caption.at(next + 1).toLower();
}

void XPButton::updateAccessKey() {
    if (shortcutId_ != 0) {
        // The old shortcut is released first, or the previous caption's letter would go on
        // reaching this button. An id of 0 means none is held.
        releaseShortcut(shortcutId_);
        shortcutId_ = 0;
    }
    accessKey_ = AccessKeyOf(caption_);
    if (!accessKey_.isNull())
        shortcutId_ = grabShortcut(QKeySequence(QStringLiteral("Alt+") + accessKey_.toUpper()));
}

// ---- drawing --------------------------------------------------------------------------------

void XPButton::drawNormalFace(QImage& img) const {
    const int w = img.width();
    const int h = img.height();
    // Each row is one step darker until blue reaches 229. At height 23 the rows 3 to 20 run from
    // blue 253 to 236.
    Rgb c{255, 255, 253};
    for (int y = 3; y <= h - 3; ++y) {
        hline(img, 0, w - 1, y, c.color());
        if (c.b >= 230) c.add(-1, -1, -1);
    }
    // The three lower lines shade the bottom edge and paint over the gradient, so they come after
    // the loop.
    hline(img, 0, w - 1, h - 2, QColor(214, 208, 197));
    hline(img, 0, w - 1, h - 3, QColor(226, 223, 214));
    hline(img, 0, w - 1, h - 4, QColor(236, 235, 230));
}

void XPButton::drawPressedFace(QImage& img) const {
    const int w = img.width();
    const int h = img.height();
    // Bands four rows thick, stepped by four, join without gaps: y 3 covers rows 1 to 4, y 7 rows
    // 5 to 8. The lines after them darken the top and lighten the bottom, for a sunken look.
    for (int y = 3; y <= h - 2; y += 4)
        hline(img, 0, w - 1, y, y == 3 ? QColor(226, 225, 218) : QColor(225, 224, 217), 4);
    hline(img, 0, w - 1, 1, QColor(209, 204, 192));
    hline(img, 0, w - 1, 2, QColor(220, 216, 207));
    hline(img, 0, w - 1, h - 3, QColor(234, 233, 227));
    hline(img, 0, w - 1, h - 2, QColor(242, 241, 238));
}

void XPButton::drawFrame(QImage& img) const {
    // The frame comes first, as the corner pixels replace parts of it to round the corners.
    frameRect(img, QColor(0, 60, 116));
    cornerPixels(img, QColor(122, 149, 168), QColor(37, 87, 131));
}

void XPButton::drawHoverRing(QImage& img) const {
    const int w = img.width();
    const int h = img.height();
    hline(img, 2, w - 2, 1, QColor(255, 240, 207));
    hline(img, 1, w - 1, 2, QColor(253, 216, 137));
    // The outer sides, columns 1 and w - 2, darken by row. Blue falls by 7 from 154 and stops at
    // 42, so no component goes below 0.
    Rgb c{254, 223, 154};
    for (int y = 2; y <= h - 3; ++y) {
        vline(img, 1, y, y + 1, c.color());
        vline(img, w - 2, y, y + 1, c.color());
        if (c.b >= 49) c.add(-1, -3, -7);
    }
    // The inner sides stop at blue 49. The bottom line after the loop takes the colour reached
    // there, so the ring closes without a step.
    Rgb d{252, 210, 121};
    for (int y = 3; y <= h - 3; ++y) {
        vline(img, 2, y, y + 1, d.color());
        vline(img, w - 3, y, y + 1, d.color());
        if (d.b >= 57) d.add(-1, -4, -8);
    }
    hline(img, 3, w - 1, h - 3, d.color());
    hline(img, 2, w - 2, h - 2, QColor(229, 151, 0));
}

void XPButton::drawFocusRing(QImage& img) const {
    const int w = img.width();
    const int h = img.height();
    hline(img, 2, w - 2, 1, QColor(206, 231, 251));
    hline(img, 1, w - 1, 2, QColor(188, 212, 246));
    Rgb c{186, 211, 246};
    for (int y = 3; y <= h - 4; ++y) {
        // Width 2 makes these bands cover columns 1 and 2 on the left, and w - 3 and w - 2 on the
        // right.
        vline(img, 2, y, y + 1, c.color(), 2);
        vline(img, w - 2, y, y + 1, c.color(), 2);
        if (c.b >= 228) c.add(-4, -3, -1);
    }
    hline(img, 1, w - 2, h - 3, c.color());
    pixel(img, 2, h - 2, QColor(77, 125, 193));
    hline(img, 3, w - 3, h - 2, QColor(97, 125, 229));
    pixel(img, w - 3, h - 2, QColor(77, 125, 193));
}

void XPButton::drawDisabled(QImage& img) const {
    const int w = img.width();
    const int h = img.height();
    {
        // The block ends this painter before frameRect opens its own on the same image.
        QPainter p(&img);
        p.fillRect(QRect(0, 0, w, h), QColor(245, 244, 234));
    }
    frameRect(img, QColor(201, 199, 186));
    cornerPixels(img, QColor(216, 213, 199), QColor(216, 213, 199));
    const QColor soft(234, 233, 222);
    pixel(img, 1, 2, soft);
    pixel(img, 2, 1, soft);
    pixel(img, w - 3, 1, soft);
    pixel(img, w - 2, 2, soft);
    pixel(img, 1, h - 3, soft);
    pixel(img, 2, h - 2, soft);
    pixel(img, w - 2, h - 3, soft);
    pixel(img, w - 3, h - 2, soft);
}

void XPButton::drawCaption(QImage& img) const {
    if (caption_.isEmpty()) return;
    const int w = img.width();
    const int h = img.height();
    QPainter p(&img);
    p.setFont(font());
    const int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic;
    // The wrapped text is measured with the flags used to draw it, then centred by hand. At height
    // 28 with text 15 high, top is 6.5 rounded to 7 and bottom 21.5 rounded to 22.
    const int t = p.boundingRect(QRect(0, 0, w, h), flags, caption_).height();
    const int top = static_cast<int>(std::lround(h / 2.0 - t / 2.0));
    const int bottom = static_cast<int>(std::lround(h / 2.0 + t / 2.0));
    QColor color;
    // The disabled grey wins over the hover colour.
    if (!isEnabled()) color = QColor(161, 161, 146);
    else color = hover_ ? foreHover_ : foreColor_;
    p.setPen(color);
    p.drawText(QRect(0, top, w, bottom - top), flags, caption_);
}

// The whole button less its four corner pixels.
void XPButton::applyRegion() {
    // Redraw comes here on each state change, but the mask depends on the size alone and is
    // rebuilt only when that differs.
    if (regionSize_ == size()) return;
    regionSize_ = size();
    const int w = width();
    const int h = height();
    QRegion region(0, 0, w, h);
    region -= QRegion(0, 0, 1, 1);
    region -= QRegion(w - 1, 0, 1, 1);
    region -= QRegion(0, h - 1, 1, 1);
    region -= QRegion(w - 1, h - 1, 1, 1);
    setMask(region);
}

// Disabled wins over pressed, and pressed over the normal face; on the normal face hover hides the
// focus ring. The pressed look needs both the argument and buttonDown_ at 1, so a right-button
// press draws the normal face.
void XPButton::Redraw(int pressed) {
    const int w = width();
    const int h = height();
    if (w <= 0 || h <= 0) return;
    if (face_.size() != size()) {
        face_ = QImage(w, h, QImage::Format_RGB32);
        const double dotsPerMeter = 39.3701;
        // Gives the image the widget's resolution, so point-sized fonts come out the same: 96 dots
        // per inch becomes 3780 per metre.
        face_.setDotsPerMeterX(static_cast<int>(std::lround(logicalDpiX() * dotsPerMeter)));
        face_.setDotsPerMeterY(static_cast<int>(std::lround(logicalDpiY() * dotsPerMeter)));
    }
    // Wipes the previous look. The normal face starts at row 3, so this colour shows through above
    // it.
    face_.fill(palette().color(QPalette::Base));
    if (!isEnabled()) {
        drawDisabled(face_);
    } else if (pressed == 1 && buttonDown_ == 1) {
        drawPressedFace(face_);
        drawFrame(face_);
    } else {
        drawNormalFace(face_);
        if (hover_) drawHoverRing(face_);
        else if (focused_) drawFocusRing(face_);
        // Drawn after the face, which paints from column 0 and would cover the left edge.
        drawFrame(face_);
    }
    drawCaption(face_);
    applyRegion();
    update();
}

void XPButton::paintEvent(QPaintEvent*) {
    // Covers a paint that arrives before a face of the present size exists.
    if (face_.size() != size()) Redraw(0);
    QPainter p(this);
    p.drawImage(0, 0, face_);
}

// ---- events ---------------------------------------------------------------------------------

void XPButton::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Redraw(0);
}

void XPButton::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Redraw(0);
}

void XPButton::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    switch (event->type()) {
    // The image holds the old look, font and colours, so each of these changes has to rebuild it.
    case QEvent::EnabledChange:
    case QEvent::FontChange:
    case QEvent::PaletteChange: Redraw(0); break;
    default: break;
    }
}

bool XPButton::event(QEvent* e) {
    if (e->type() == QEvent::Shortcut && static_cast<QShortcutEvent*>(e)->shortcutId() == shortcutId_) {
        PressAccessKey();
        return true;
    }
    return QWidget::event(e);
}

void XPButton::PressAccessKey() {
    if (!isEnabled()) return;
    // Stands in for a left press, without which clicked() would return early.
    buttonDown_ = 1;
    clicked();
}

void XPButton::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    focused_ = true;
    // A key pressed before the button had the focus is not the button's: the release of the
    // Enter that moved the focus here (from a box before it) presses nothing.
    lastKeyDown_ = 0;
    if (isEnabled()) {
        // Lets Space or Enter show the pressed face, which Redraw draws only while this is 1.
        buttonDown_ = 1;
        Redraw(0);
    }
}

void XPButton::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    focused_ = false;
    Redraw(0);
}

void XPButton::pressed(int button, int shift, float x, float y) {
    emit MouseDown(button, shift, x, y);
    // Set before Redraw, which reads it to choose the face. MouseDown handlers run earlier and so
    // still see the old face.
    buttonDown_ = button;
    Redraw(1);
}

void XPButton::clicked() {
    if (buttonDown_ != 1) return;
    // The raised face is prepared before the Click handlers run, as they may take long or open a
    // dialog.
    Redraw(0);
    emit Click();
}

void XPButton::mousePressEvent(QMouseEvent* event) {
    if (!isEnabled()) return;
    afterDoubleClick_ = false;
    const QPointF pos = event->position();
    pressed(mouseButtonCode(event->button()), shiftCode(event->modifiers()), static_cast<float>(pos.x()),
            static_cast<float>(pos.y()));
}

// Qt sends press, release, double-click, release. The second press arrives here, so a quick
// double-click gives two MouseDown and two MouseUp but one Click. Other buttons count as an
// ordinary press.
void XPButton::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!isEnabled()) return;
    if (event->button() != Qt::LeftButton || buttonDown_ != 1) {
        mousePressEvent(event);
        return;
    }
    // The second press of a double-click: a press at (0, 0); its release clicks no more.
    pressed(1, 0, 0.0f, 0.0f);
    afterDoubleClick_ = true;
}

void XPButton::mouseReleaseEvent(QMouseEvent* event) {
    int button = mouseButtonCode(event->button());
    int shift = shiftCode(event->modifiers());
    float x = static_cast<float>(event->position().x());
    float y = static_cast<float>(event->position().y());
    emit MouseUp(button, shift, x, y);
    Redraw(0);
    const bool doubleClick = afterDoubleClick_;
    afterDoubleClick_ = false;
    // Releasing outside the button cancels the click; MouseUp has been emitted by then in either
    // case.
    if (event->button() == Qt::LeftButton && !doubleClick && rect().contains(event->position().toPoint()))
        clicked();
}

void XPButton::mouseMoveEvent(QMouseEvent* event) {
    int button = mouseButtonsCode(event->buttons());
    int shift = shiftCode(event->modifiers());
    float x = static_cast<float>(event->position().x());
    float y = static_cast<float>(event->position().y());
    // A bare move or a left-button drag can change the hover look; with other buttons held the
    // move is only reported.
    if (button == 0 || button == 1) {
        const bool over = rect().contains(event->position().toPoint());
        if (!over) {
            if (insideLatch_ == 0) return;
            Redraw(0);
        } else {
            if (insideLatch_ == 1) return;
            insideLatch_ = 1;
            // The first bare move inside turns hover on, and MouseOver goes out before that
            // event's MouseMove.
            if (button == 0 && !hover_) {
                hover_ = true;
                insideLatch_ = 0;
                Redraw(0);
                emit MouseOver();
            } else if (button == 1) {
                // On only for this one drawing, so that the caption takes the hover colour on the
                // pressed face.
                hover_ = true;
                Redraw(1);
                hover_ = false;
            }
        }
    }
    emit MouseMove(button, shift, x, y);
}

void XPButton::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    // MouseOut is sent only when hover was on.
    if (!hover_) return;
    hover_ = false;
    insideLatch_ = 0;
    Redraw(0);
    emit MouseOut();
}

void XPButton::keyPressEvent(QKeyEvent* event) {
    int code = keyCode(event);
    int shift = shiftCode(event->modifiers());
    lastKeyDown_ = code;
    // Pressing just changes the face; Click waits for the release.
    if (code == 32 || code == 13) Redraw(1);
    emit KeyDown(code, shift);
    const QString text = event->text();
    if (!text.isEmpty()) {
        int ascii = text.at(0).unicode();
        emit KeyPress(ascii);
    }
    // The arrows move the focus once the key's own events are through: Left and Right to the
    // next control, Up and Down to the previous one.
    const int arrow = keyCode(event);
    if (arrow == 37 || arrow == 39) focusNextChild();
    else if (arrow == 38 || arrow == 40) focusPreviousChild();
    // Space, Enter and the arrows are the button's own; every other key (Esc above all) goes
    // on to the window, whose cancel or close runs as from any other control.
    else if (code != 32 && code != 13) event->ignore();
}

void XPButton::keyReleaseEvent(QKeyEvent* event) {
    // Auto-repeat sends releases while the key is still held. Skipping them leaves one Click, at
    // the real release.
    if (event->isAutoRepeat()) return;
    int code = keyCode(event);
    int shift = shiftCode(event->modifiers());
    const bool own = (code == 13 && lastKeyDown_ == 13) || (code == 32 && lastKeyDown_ == 32);
    // Each press clicks once: a later release without its own press (the one that moved the
    // focus here, on a dialog shown again) clicks nothing.
    if (code == lastKeyDown_) lastKeyDown_ = 0;
    if (own) {
        Redraw(0);
        // Also resets the state after an earlier right-button press, so the next Space or Enter
        // shows the pressed face again.
        buttonDown_ = 1;
        emit Click();
    }
    emit KeyUp(code, shift);
}

// The parent owns the button. The fixed 90 by 28 size overrides the smaller size hint, so dialog
// buttons match.
XPButton* DialogButton(const QString& caption, const char* name, QWidget* parent) {
    auto* b = new XPButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setFixedSize(90, 28);
    return b;
}

// The leading stretch takes up the spare width and pushes the buttons right, in list order. The
// row has no parent yet, so the caller must add it to a layout.
QHBoxLayout* RightAlignedButtons(std::initializer_list<QWidget*> buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QWidget* b : buttons) row->addWidget(b);
    return row;
}
