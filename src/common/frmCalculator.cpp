/*
 * Shows a calculator and turns clicks, keystrokes and menu choices into calls on one
 * CalculatorEngine, which holds the numbers and the memory. After such a call refresh() copies the
 * engine's display, memory and indicator into read-only fields, so the engine stays the source and
 * the fields merely mirror it. The keyboard is meant to rest on Command1, which lies under the
 * display: eventFilter hands its key presses to handleHolderKey, and focusHolder brings the focus
 * back after other controls were used. The constructor creates the controls before it wires them,
 * and fills them from the engine last.
 */
#include "common/frmCalculator.h"

#include "common/XPButton.h"
#include "platform/ui/AppInfo.h"
#include "platform/ui/ModalDialog.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Twips.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {

const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kDarkRed(192, 0, 0);
const QColor kBlack(0, 0, 0);

// Layout in pixels: keys of 510 x 405 twips in rows 480 twips apart, a display 3450 twips wide
// along the top.
constexpr int kLeft = 12;
constexpr int kKeyW = ui::TwipsToPixels(510);
constexpr int kKeyH = ui::TwipsToPixels(405);
// Columns start 39 pixels apart, so column 5 begins at 12 + 5 * 39 = 207. A key wider than this
// step would overlap its right neighbour.
constexpr int kColStep = 39;
constexpr int kRowStep = ui::TwipsToPixels(480);
constexpr int kDisplayTop = 8;
constexpr int kDisplayW = ui::TwipsToPixels(3450);
constexpr int kDisplayH = 25;
constexpr int kFirstRow = 40;

int keyX(int column) { return kLeft + column * kColStep; }
// Rows count from 1 while columns count from 0: row 1 lies at kFirstRow itself, and row 5 four
// steps below it.
int keyY(int row) { return kFirstRow + (row - 1) * kRowStep; }  // rows 1 to 5

// The window's icon: a small calculator.
QIcon calculatorIcon() {
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(70, 90, 120));
    p.setPen(QColor(30, 40, 60));
    p.drawRoundedRect(QRectF(4.5, 1.5, 23, 29), 3, 3);
    p.setBrush(QColor(200, 220, 190));
    p.drawRect(QRectF(7.5, 4.5, 17, 7));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 240, 235));
    // A 3 x 3 grid of keys. The last one starts at x = 8 + 2 * 6 = 20 and y = 14 + 2 * 5.5 = 25,
    // so its far corner (24, 28.5) still falls inside the body.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) p.drawRect(QRectF(8 + c * 6, 14 + r * 5.5, 4, 3.5));
    return QIcon(pm);
}

// A plain digital-display background, drawn when the look's picture is not there.
QPixmap plainDigitalBackground(const QSize& size) {
    // An empty size would give a null pixmap, which a QPainter cannot draw on, so the window's
    // starting size is used instead.
    QPixmap pm(size.isValid() && !size.isEmpty() ? size : QSize(255, 240));
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, pm.height());
    g.setColorAt(0, QColor(54, 62, 70));
    g.setColorAt(1, QColor(24, 28, 32));
    p.fillRect(pm.rect(), g);
    return pm;
}

}  // namespace

frmCalculator::frmCalculator(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmCalculator"));
    setWindowTitle(QStringLiteral("Calculator   "));
    setWindowIcon(calculatorIcon());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("client"));
    setCentralWidget(central);

    Image1 = new QLabel(central);
    Image1->setObjectName(QStringLiteral("Image1"));
    // Any picture is stretched to the label's size, and the label lets mouse events through, so
    // the background takes no clicks.
    Image1->setScaledContents(true);
    Image1->setAttribute(Qt::WA_TransparentForMouseEvents);

    // The focus holder sits under the display, out of sight: the only tab stop, so it has
    // the keyboard when the window opens; pressing it gives the answer.
    Command1 = new QPushButton(QStringLiteral("Form Set focus"), central);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(kLeft, kDisplayTop, kDisplayW, kDisplayH);
    Command1->setFocusPolicy(Qt::StrongFocus);
    Command1->setAutoDefault(false);
    // The filter sees key presses before the button does, which is how digits typed on a push
    // button reach handleHolderKey.
    Command1->installEventFilter(this);
    // Two ways lead here: Enter, through click() in handleHolderKey, and Space, which
    // handleHolderKey passes on and the button itself treats as a press.
    connect(Command1, &QPushButton::clicked, this, [this] {
        engine_.Equals();
        refresh();
    });

    display = new QLineEdit(QStringLiteral("0"), central);
    display->setObjectName(QStringLiteral("display"));
    display->setGeometry(kLeft, kDisplayTop, kDisplayW, kDisplayH);
    display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    display->setReadOnly(true);
    display->setFocusPolicy(Qt::NoFocus);
    // QLineEdit cuts off text beyond this length, so the limit has to be the engine's own or the
    // field could show less than Display() returns.
    display->setMaxLength(CalculatorEngine::MaxDisplay);
    display->setToolTip(QStringLiteral("Screen"));
    {
        QPalette pal = display->palette();
        pal.setColor(QPalette::Text, QColor(64, 64, 64));
        pal.setColor(QPalette::Base, Qt::white);
        display->setPalette(pal);
    }
    display->installEventFilter(this);

    // The memory field starts hidden and is shown by the Memory menu item. refresh() fills it even
    // while hidden, so it is up to date when it appears.
    tmp = new QLineEdit(central);
    tmp->setObjectName(QStringLiteral("tmp"));
    tmp->setGeometry(kLeft + 2, kDisplayTop + 2, 70, kDisplayH - 4);
    tmp->setReadOnly(true);
    tmp->setFocusPolicy(Qt::NoFocus);
    tmp->setToolTip(QStringLiteral("Memory stores here"));
    tmp->hide();

    lbl_app = new QLineEdit(central);
    lbl_app->setObjectName(QStringLiteral("lbl_app"));
    lbl_app->setGeometry(keyX(0), keyY(1), kKeyW, kKeyH);
    lbl_app->setReadOnly(true);
    lbl_app->setFocusPolicy(Qt::NoFocus);
    lbl_app->setAlignment(Qt::AlignCenter);
    {
        QFont f = lbl_app->font();
        f.setBold(true);
        lbl_app->setFont(f);
        QPalette pal = lbl_app->palette();
        pal.setColor(QPalette::Base, pal.color(QPalette::Button));
        lbl_app->setPalette(pal);
    }
    lbl_app->installEventFilter(this);

    // Row 1: indicator, Backspace, CE, C (right-aligned with the display).
    const int right = kLeft + kDisplayW - 1;
    const int cX = right - 58;
    const int ceX = cX - 4 - 59;
    const int bsX = ceX - 4 - 63;
    cmdbackspace = makeKey(QStringLiteral("cmdbackspace"), QStringLiteral("Backspace"), kRed, kDarkRed, QString(),
                           bsX, keyY(1), 63, kKeyH);
    cmdempty = makeKey(QStringLiteral("cmdempty"), QStringLiteral("CE"), kRed, kDarkRed,
                       QStringLiteral("Clear Empty"), ceX, keyY(1), 59, kKeyH);
    cmdClear = makeKey(QStringLiteral("cmdClear"), QStringLiteral("C"), kRed, kDarkRed, QStringLiteral("Clear All"),
                       cX, keyY(1), 58, kKeyH);

    // Shorthand for keys of standard size on the grid. It captures by reference, so it may only be
    // used while the constructor runs.
    auto key = [&](const char* name, const char* caption, const QColor& fore, const QColor& hover,
                   const QString& tooltip, int column, int row) {
        return makeKey(QLatin1String(name), QLatin1String(caption), fore, hover, tooltip, keyX(column), keyY(row),
                       kKeyW, kKeyH);
    };
    // Rows 2 to 5.
    cmdmc = key("cmdmc", "MC", kRed, kDarkRed, QStringLiteral("Memory Clear"), 0, 2);
    cmdmr = key("cmdmr", "MR", kRed, kDarkRed, QStringLiteral("Paste Memory"), 0, 3);
    cmdms = key("cmdms", "MS", kRed, kDarkRed, QStringLiteral("Memory Select"), 0, 4);
    cmdmemplus = key("cmdmemplus", "M+", kRed, kDarkRed, QStringLiteral("Add Memory"), 0, 5);
    // Grid place of each digit, indexed by the digit: 7 goes to column 1, row 2, and 5 to column
    // 2, row 3. Entry 0 is filler, because the loop starts at 1 and the zero key is made
    // separately.
    const int digitColumn[10] = {0, 1, 2, 3, 1, 2, 3, 1, 2, 3};
    const int digitRow[10] = {0, 4, 4, 4, 3, 3, 3, 2, 2, 2};
    for (int d = 1; d <= 9; ++d) {
        cmd_digits[d] = makeKey(QStringLiteral("cmd_digits(%1)").arg(d), QString::number(d), kBlue, kBlue, QString(),
                                keyX(digitColumn[d]), keyY(digitRow[d]), kKeyW, kKeyH);
    }
    XPButton1cmdzero = key("XPButton1cmdzero", "0", kBlue, kBlack, QString(), 1, 5);
    cmdplusminus = key("cmdplusminus", "+/-", kBlue, kBlack, QStringLiteral("\"+/-\" Plus Minus"), 2, 5);
    cmdpoint = key("cmdpoint", ".", kBlue, kBlack, QStringLiteral("\".\" Point(Decimal) "), 3, 5);
    cmddivide = key("cmddivide", "/", kRed, kDarkRed, QStringLiteral("\"/\" Division"), 4, 2);
    cmdmultiply = key("cmdmultiply", "x", kRed, kDarkRed, QStringLiteral("\"x\" Multiply"), 4, 3);
    cmdminus = key("cmdminus", "-", kRed, kDarkRed, QStringLiteral("\"-\" Minus / Subtract"), 4, 4);
    cmdplus = key("cmdplus", "+", kRed, kDarkRed, QStringLiteral("\"+\" Plus / Addition"), 4, 5);
    cmdsqrt = key("cmdsqrt", "Sqrt", kBlue, kBlack, QStringLiteral("Square Root"), 5, 2);
    cmdpercentage = key("cmdpercentage", "%", kBlue, kBlack, QStringLiteral("Percentage out of 100"), 5, 3);
    cmdreciprocal = key("cmdreciprocal", "1/x", kBlue, kBlack, QStringLiteral("Reciprocal"), 5, 4);
    cmdequal = key("cmdequal", "=", kRed, kDarkRed, QStringLiteral("Equals to./ Answer"), 5, 5);
    {
        QFont zeroFont(QStringLiteral("MS Sans Serif"));
        zeroFont.setPointSizeF(8.25);
        // This replaces the Arial font that makeKey gave the key, so it must come after the key is
        // made.
        XPButton1cmdzero->setFont(zeroFont);
    }

    // What the keys do.
    for (int d = 1; d <= 9; ++d) {
        // d is captured by value, which gives each key its own digit; a reference would dangle
        // once the loop ends.
        connect(cmd_digits[d], &XPButton::Click, this, [this, d] {
            engine_.Digit(d);
            refresh();
        });
    }
    connect(XPButton1cmdzero, &XPButton::Click, this, [this] {
        engine_.Digit(0);
        refresh();
        // makeKey leaves this key out of its MouseUp connection, so the focus is returned here,
        // after the digit is entered.
        focusHolder();
    });
    connect(cmdpoint, &XPButton::Click, this, [this] {
        engine_.Point();
        refresh();
    });
    connect(cmdplusminus, &XPButton::Click, this, [this] {
        engine_.Sign();
        refresh();
    });
    // The engine is told the operation by these strings. The keypad branches in handleHolderKey
    // send the same four, so a change to one must be made in both places.
    const std::pair<XPButton*, const char*> operators[] = {
        {cmddivide, "/"}, {cmdmultiply, "x"}, {cmdminus, "-"}, {cmdplus, "+"}};
    for (const auto& [button, op] : operators) {
        // The lambda keeps its own QString, so it does not depend on the loop's variables after
        // the constructor returns.
        const QString symbol = QLatin1String(op);
        connect(button, &XPButton::Click, this, [this, symbol] {
            engine_.Operator(symbol);
            refresh();
        });
    }
    connect(cmdequal, &XPButton::Click, this, [this] {
        engine_.Equals();
        refresh();
    });
    connect(cmdpercentage, &XPButton::Click, this, [this] {
        engine_.Percent();
        refresh();
    });
    connect(cmdsqrt, &XPButton::Click, this, [this] {
        engine_.Sqrt();
        refresh();
    });
    connect(cmdreciprocal, &XPButton::Click, this, [this] {
        QString tooltip;
        // The display's tooltip changes only when Reciprocal returns true; otherwise the previous
        // one stays.
        if (engine_.Reciprocal(&tooltip)) display->setToolTip(tooltip);
        refresh();
        focusHolder();
    });
    connect(cmdmr, &XPButton::Click, this, [this] {
        engine_.MemoryRecall();
        refresh();
    });
    connect(cmdms, &XPButton::Click, this, [this] {
        storeMemory();
        focusHolder();
    });
    connect(cmdmemplus, &XPButton::Click, this, [this] { storeMemory(); });
    connect(cmdbackspace, &XPButton::Click, this, [this] {
        engine_.Backspace();
        refresh();
    });
    // MC, CE and C act when a mouse button is released on them (not from the keyboard).
    connect(cmdmc, &XPButton::MouseUp, this, [this](int&, int&, float&, float&) {
        focusHolder();
        engine_.MemoryClear();
        refresh();
    });
    connect(cmdempty, &XPButton::MouseUp, this, [this](int&, int&, float&, float&) {
        engine_.ClearEntry();
        refresh();
        focusHolder();
    });
    connect(cmdClear, &XPButton::MouseUp, this, [this](int&, int&, float&, float&) {
        engine_.Clear();
        refresh();
        focusHolder();
    });
    connect(cmdms, &XPButton::MouseMove, this, [this](int&, int&, float&, float&) { focusHolder(); });

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The title moves one character every half second. "Calculator" with its three trailing spaces
    // has 13 characters, so a full round takes 6.5 seconds; the spaces separate the end of the
    // word from its start.
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    Timer1->start();

    buildMenus();

    // The stacking order matters: the picture goes below everything, the focus holder goes under
    // the display that has the same geometry and so covers it, and the memory field goes on top,
    // since it overlaps the display's left end.
    Image1->lower();
    Command1->stackUnder(display);
    tmp->raise();
    // Image1 gets its size only from the Resize branch of eventFilter, so without this filter the
    // background would not fill the client area.
    central->installEventFilter(this);
    // The window is not shown yet; Qt remembers this widget and gives it the keyboard when the
    // window becomes active.
    Command1->setFocus();
    // 3945 x 4035 twips outside: the client area less the frame and the title bar.
    resize(255, 240);
    refresh();
}

// Builds one key, places it and adds the behaviour shared by all keys; what the key does is
// connected by the constructor. The object name matters too: three names are compared below to
// decide who returns the focus, so renaming such a key changes its behaviour.
XPButton* frmCalculator::makeKey(const QString& name, const QString& caption, const QColor& fore,
                                 const QColor& hover, const QString& tooltip, int x, int y, int w, int h) {
    auto* key = new XPButton(caption, centralWidget());
    key->setObjectName(name);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    key->setFont(f);
    key->setForeColor(fore);
    key->setForeHover(hover);
    key->setGeometry(x, y, w, h);
    // No tab stop: a key takes the focus only when clicked, and gives it back.
    key->setFocusPolicy(Qt::ClickFocus);
    // Keys made without a tooltip, such as the digits and Backspace, show their caption instead.
    const QString tip = tooltip.isEmpty() ? caption : tooltip;
    connect(key, &XPButton::MouseOver, key, [key, tip] { key->setToolTip(tip); });
    // Needed for the FocusIn branch of eventFilter, where some keys give the focus back at once.
    key->installEventFilter(this);
    // Releasing a mouse button on a key gives the keyboard back to the window; 0, 1/x and MS
    // give it back their own way.
    if (name != QLatin1String("XPButton1cmdzero") && name != QLatin1String("cmdreciprocal") &&
        name != QLatin1String("cmdms"))
        connect(key, &XPButton::MouseUp, this, [this](int&, int&, float&, float&) { focusHolder(); });
    return key;
}

void frmCalculator::buildMenus() {
    QMenu* edit = menuBar()->addMenu(QStringLiteral("Edit"));
    edit->setObjectName(QStringLiteral("Edit"));
    Copy = edit->addAction(QStringLiteral("Copy"));
    Copy->setObjectName(QStringLiteral("Copy"));
    Copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    Paste = edit->addAction(QStringLiteral("Paste"));
    Paste->setObjectName(QStringLiteral("Paste"));
    Paste->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    edit->addSeparator();
    Exit = edit->addAction(QStringLiteral("Exit"));
    Exit->setObjectName(QStringLiteral("Exit"));
    Exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));

    QMenu* view = menuBar()->addMenu(QStringLiteral("View"));
    view->setObjectName(QStringLiteral("View"));
    standard = view->addAction(QStringLiteral("Standard"));
    standard->setObjectName(QStringLiteral("standard"));
    standard->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    standard->setCheckable(true);
    standard->setChecked(true);
    view->addSeparator();
    memshoworhide = view->addAction(QStringLiteral("Memory"));
    memshoworhide->setObjectName(QStringLiteral("memshoworhide"));
    memshoworhide->setCheckable(true);
    memshoworhide->setChecked(false);
    view->addSeparator();
    backg = view->addAction(QStringLiteral("Insert picture"));
    backg->setObjectName(QStringLiteral("backg"));
    Digital = view->addAction(QStringLiteral("Digital Look"));
    Digital->setObjectName(QStringLiteral("Digital"));
    Digital->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    Default = view->addAction(QStringLiteral("Default Look"));
    Default->setObjectName(QStringLiteral("Default"));
    Default->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));

    connect(Copy, &QAction::triggered, this, [this] {
        // Selecting only highlights the line for the user; the copy below takes the whole text
        // whatever is selected.
        display->selectAll();
        QApplication::clipboard()->clear();
        QApplication::clipboard()->setText(display->text());
    });
    connect(Paste, &QAction::triggered, this, [this] {
        // Paste's result says whether there is anything new to show; on false the fields are left
        // as they are.
        if (engine_.Paste(QApplication::clipboard()->text())) refresh();
    });
    // Exit closes the calculator only; the workstation goes on.
    connect(Exit, &QAction::triggered, this, &QWidget::close);
    // toggled passes the new check state, so the tick in the menu and the field's visibility stay
    // in step.
    connect(memshoworhide, &QAction::toggled, this, [this](bool on) { tmp->setVisible(on); });
    connect(backg, &QAction::triggered, this, [this] {
        QFileDialog dialog(this);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilter(QStringLiteral("Bitmap (*.bmp);;Jpeg (*.jpg);;Gif (*.gif);;All Files (*.*)"));
        // A cancelled choice gives no name, which takes the picture away.
        const bool chosen = ui::ExecModal(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
        InsertPicture(chosen ? dialog.selectedFiles().constFirst() : QString());
    });
    connect(Digital, &QAction::triggered, this, &frmCalculator::DigitalLook);
    connect(Default, &QAction::triggered, this, &frmCalculator::DefaultLook);
}

// Copies the engine's state into the window. Nothing here is told when the engine changes, so each
// handler that changes it must call this afterwards, or the old value stays on screen.
void frmCalculator::refresh() {
    display->setText(engine_.Display());
    tmp->setText(engine_.Memory());
    lbl_app->setText(engine_.Indicator());
    QPalette pal = lbl_app->palette();
    switch (engine_.IndicatorTextColor()) {
    case CalculatorEngine::IndicatorColor::Red: pal.setColor(QPalette::Text, kRed); break;
    case CalculatorEngine::IndicatorColor::Black: pal.setColor(QPalette::Text, kBlack); break;
    // Taking the window's own text colour undoes a red or black left by an earlier call, because
    // the palette is carried over from one refresh to the next.
    case CalculatorEngine::IndicatorColor::Default:
        pal.setColor(QPalette::Text, palette().color(QPalette::Text));
        break;
    }
    lbl_app->setPalette(pal);
    if (engine_.OperatorUsed()) lbl_app->setToolTip(QStringLiteral("operator been used"));
}

void frmCalculator::focusHolder() { Command1->setFocus(Qt::OtherFocusReason); }

// MS and M+: the display text goes to the clipboard and into the memory.
void frmCalculator::storeMemory() {
    display->selectAll();
    // The clipboard is shared with the whole desktop, so storing to memory also replaces whatever
    // the user had copied before.
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    clipboard->setText(engine_.Display());
    engine_.MemoryStore();
    refresh();
}

void frmCalculator::Timer1_Timer() {
    const QString title = windowTitle();
    // Turns "Calculator   " into "alculator   C". The size test keeps at(0) off an empty title,
    // and a single character would have nowhere to move.
    if (title.size() > 1) setWindowTitle(title.mid(1) + title.at(0));
}

// A null pixmap empties the label, which is how the callers take a picture away.
void frmCalculator::setBackground(const QPixmap& picture) { Image1->setPixmap(picture); }

// Sets black text on white. The constructor starts with dark grey text, so the display looks
// slightly darker once this has run.
void frmCalculator::whiteDisplay() {
    QPalette pal = display->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    display->setPalette(pal);
}

void frmCalculator::InsertPicture(const QString& fileName) {
    if (fileName.isEmpty()) {
        setBackground(QPixmap());
        whiteDisplay();
        return;
    }
    // A single read() returns the first frame, so an animated GIF shows as a still picture.
    QImageReader reader(fileName);
    const QImage picture = reader.read();
    // The check comes before anything is changed, so after the message the earlier background and
    // display colours are still in place.
    if (picture.isNull()) {
        ui::MsgBox(QStringLiteral("It's Not a picture"), ui::vbExclamation);
        return;
    }
    setBackground(QPixmap::fromImage(picture));
    whiteDisplay();
}

// Changes only the background; unlike the other two looks it leaves the display's colours alone.
void frmCalculator::DigitalLook() {
    const QString path = QDir(ui::AppPath()).filePath(QStringLiteral("backdigital.gif"));
    const QImage picture(path);
    // The substitute is drawn at the present client size. If the window is resized later, Image1
    // stretches it rather than having it drawn again.
    if (picture.isNull()) setBackground(plainDigitalBackground(centralWidget()->size()));
    else setBackground(QPixmap::fromImage(picture));
}

// Has the same effect as InsertPicture with an empty name.
void frmCalculator::DefaultLook() {
    whiteDisplay();
    setBackground(QPixmap());
}

// ---- focus and keyboard ---------------------------------------------------------------------

bool frmCalculator::handleHolderKey(QKeyEvent* event) {
    const int k = event->key();
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    if (k >= Qt::Key_0 && k <= Qt::Key_9) {
        // Qt numbers the digit keys consecutively, so Key_7 - Key_0 gives 7.
        engine_.Digit(k - Qt::Key_0);
    } else if (keypad && (k == Qt::Key_Period || k == Qt::Key_Comma)) {
        engine_.Point();
    } else if (keypad && k == Qt::Key_Slash) {
        engine_.Operator(QStringLiteral("/"));
    } else if (keypad && k == Qt::Key_Asterisk) {
        // The key is an asterisk, but the engine is given "x", the same string the on-screen key
        // sends.
        engine_.Operator(QStringLiteral("x"));
    } else if (keypad && k == Qt::Key_Minus) {
        engine_.Operator(QStringLiteral("-"));
    } else if (keypad && k == Qt::Key_Plus) {
        engine_.Operator(QStringLiteral("+"));
    } else if (k == Qt::Key_Backspace) {
        engine_.Backspace();
    } else if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        Command1->click();  // Enter presses the focus holder: the answer
        // Returns before the refresh() below, because the click has already run the holder's
        // handler, which refreshes.
        return true;
    } else {
        // Unhandled keys go on to the button and from there to the window.
        return false;
    }
    refresh();
    return true;
}

// One filter serves the client area, the focus holder, the display, the indicator and all keys, so
// each branch first checks which object it was called for. Returning false lets the event continue
// to its target; only the holder's key presses can be swallowed here.
bool frmCalculator::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == centralWidget() && type == QEvent::Resize) {
        Image1->setGeometry(centralWidget()->rect());  // the background covers the client area
        return false;
    }
    if (watched == Command1 && type == QEvent::KeyPress) return handleHolderKey(static_cast<QKeyEvent*>(event));
    if ((watched == display || watched == lbl_app) &&
        (type == QEvent::MouseButtonPress || type == QEvent::FocusIn)) {
        // Clicking the display or the indicator must not take the keyboard away, or typed digits
        // would no longer reach the holder.
        focusHolder();
        return false;
    }
    if (type == QEvent::FocusIn) {
        // These three keys pass the focus on as soon as they receive it, without waiting for the
        // mouse button to be released.
        if (watched == XPButton1cmdzero || watched == cmdreciprocal || watched == cmdmultiply) focusHolder();
    }
    return QMainWindow::eventFilter(watched, event);
}

// Key releases that reach the window itself (no control has the keyboard).
void frmCalculator::keyReleaseEvent(QKeyEvent* event) {
    QWidget* focus = QApplication::focusWidget();
    // A button ignores the release of a digit key, and Qt then offers it to the parent widgets up
    // to this window. Without this test a digit typed on the holder would be entered twice, first
    // on the press by handleHolderKey and again here on the release.
    if (focus != nullptr && focus != this) {
        QMainWindow::keyReleaseEvent(event);
        return;
    }
    const int k = event->key();
    if (k == Qt::Key_Backspace) {
        engine_.Backspace();
        refresh();
    } else if (k >= Qt::Key_0 && k <= Qt::Key_9) {
        engine_.AppendDigit(k - Qt::Key_0);
        refresh();
    } else {
        QMainWindow::keyReleaseEvent(event);
    }
}

void frmCalculator::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Centres the window on its first showing only, so a window that was moved, closed and shown
    // again stays where the user put it.
    if (!centred_) {
        centred_ = true;
        // With an available area of 1920 x 1040 at the origin and a window of 255 x 240, the
        // centres are (959, 519) and (127, 119), so the window moves to (832, 400).
        if (const QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    }
}
