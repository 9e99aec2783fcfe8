// Renders the owner-drawn button in its five looks, the editable grid with its editor open
// and the calculator window (default and digital look) to PNG files, on whatever platform Qt runs (offscreen in CI).
// Usage: render_controls <output folder>

#include "common/XPButton.h"
#include "common/ctlGrid.h"
#include "common/ctlGridModel.h"
#include "common/frmCalculator.h"

#include <QApplication>
#include <QDir>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTableView>
#include <QVBoxLayout>

#include <cstdio>

namespace {

// Reports a written path on stdout and a failure on stderr, and leaves it to the caller whether to
// go on.
bool save(const QPixmap& pm, const QDir& dir, const QString& name) {
    const QString path = dir.filePath(name);
    if (!pm.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// The five looks side by side, each at its own size and enlarged four times beneath, so the
// single pixels of the rings and corners can be judged.
QPixmap renderButtonLooks() {
    struct Look {
        const char* name;
        const char* caption;
    };
    const Look looks[] = {{"normal", "F1"}, {"hover", "F2"}, {"focused", "F&3 Save"}, {"pressed", "F12"},
                          {"disabled", "F4"}};
    const QSize size(75, 23);
    const int scale = 4;
    const int gap = 16;
    // Each look takes 75 * 4 + 16 = 316 pixels of width, so the sheet is 316 * 5 + 16 = 1596 wide
    // and 23 * 5 + 16 * 4 = 179 high.
    QPixmap sheet((size.width() * scale + gap) * 5 + gap, size.height() * (scale + 1) + gap * 4);
    sheet.fill(QColor(236, 233, 216));
    QPainter p(&sheet);
    QFont label(QStringLiteral("Arial"), 9);
    p.setFont(label);
    int x = gap;
    for (const Look& look : looks) {
        // A new host for each look keeps a hover, focus or press from carrying over to the next
        // one. The button is a child of the host and is deleted with it at the end of the pass.
        QWidget host;
        host.resize(size + QSize(10, 10));
        QPalette pal = host.palette();
        pal.setColor(QPalette::Window, Qt::white);
        host.setPalette(pal);
        auto* b = new XPButton(QString::fromLatin1(look.caption), &host);
        b->setGeometry(5, 5, size.width(), size.height());
        b->setForeColor(QColor(0, 0, 0));
        b->setForeHover(QColor(0, 0, 255));
        host.show();
        const QString name = QString::fromLatin1(look.name);
        // States are set by sending events straight to the button, so the result depends neither
        // on a real pointer nor on an active window. "normal" matches no branch and stays as
        // created.
        if (name == QLatin1String("hover")) {
            QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), QPointF(10, 10), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QCoreApplication::sendEvent(b, &move);
        } else if (name == QLatin1String("focused")) {
            QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
            QCoreApplication::sendEvent(b, &in);
        } else if (name == QLatin1String("pressed")) {
            // No release follows, so the button is still held down when its face is read.
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(b, &press);
        } else if (name == QLatin1String("disabled")) {
            b->setEnabled(false);
        }
        // The face as the window shows it: the cut corners take the host's background.
        QImage shown(size, QImage::Format_RGB32);
        // Starts from the sheet's own colour, so pixels left out by the mask blend into the sheet.
        shown.fill(QColor(236, 233, 216));
        const QRegion mask = b->mask();
        // An empty mask means the button has no cut shape, and then every pixel is copied.
        // Otherwise only pixels inside the mask are taken from the face.
        for (int yy = 0; yy < size.height(); ++yy)
            for (int xx = 0; xx < size.width(); ++xx)
                if (mask.isEmpty() || mask.contains(QPoint(xx, yy))) shown.setPixel(xx, yy, b->Face().pixel(xx, yy));
        p.setPen(Qt::black);
        p.drawText(QPoint(x, gap - 4), name);
        p.drawImage(QPoint(x, gap), shown);
        // The enlarged copy starts at y = 16 * 2 + 23 = 55, one gap below the small one. Smooth
        // scaling is not switched on, so each pixel becomes a plain 4 by 4 block.
        p.drawImage(QRect(x, gap * 2 + size.height(), size.width() * scale, size.height() * scale), shown);
        x += size.width() * scale + gap;
    }
    return sheet;
}

// Fills a small grid, opens its editor on the empty last row and grabs the whole window, so
// heading, data and editor appear in one picture.
QPixmap renderGrid() {
    QWidget window;
    window.setWindowTitle(QStringLiteral("Credit memo lines"));
    auto* layout = new QVBoxLayout(&window);
    auto* grid = new ctlGrid(&window);
    layout->addWidget(grid);
    window.resize(640, 240);

    grid->setCols(6);
    // Row 0 holds the headings, rows 1 to 3 the data, and row 4 stays empty for the open editor.
    grid->setRows(5);
    const char* headings[] = {"#", "Item Code", "Description", "Qty", "Amount", "Date"};
    const int widths[] = {450, 1500, 3000, 900, 1500, 1500};
    for (int c = 0; c < 6; ++c) {
        grid->SetText(0, c, QString::fromLatin1(headings[c]));
        grid->SetColWidth(c, widths[c]);
    }
    // The column numbers follow the headings above: 1 is the item code, 2 the description, 3 the
    // quantity, 4 the amount and 5 the date. A change in the order of the headings has to be
    // repeated here.
    grid->SetColumnBrowse(1, true);
    grid->SetColumnFilter(1, ctlGridModel::FilterUpperCase);
    grid->SetColumnLock(2, true);
    grid->SetColumnFilter(3, ctlGridModel::FilterUnsigned);
    grid->SetColumnFilter(4, ctlGridModel::FilterSigned);
    grid->SetColumnFilter(5, ctlGridModel::FilterDate);
    const char* rows[][5] = {{"LAB0012", "COMPLETE BLOOD COUNT", "1", "350.00", "03/14/2024"},
                             {"XRY0101", "CHEST X-RAY PA VIEW", "1", "1,250.00", "03/14/2024"},
                             {"PHA2040", "PARACETAMOL 500MG TAB", "20", "90.00", "03/15/2024"}};
    // Shifted by one both ways to skip the heading row and the "#" column: rows[0][0] goes to row
    // 1, column 1.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c) grid->SetText(r + 1, c + 1, QString::fromLatin1(rows[r][c]));
    // The window is shown and its events are run before the editor opens, so that the cells
    // already have their final places.
    window.show();
    window.activateWindow();
    QApplication::processEvents();
    // The editor open on the item code of the fourth row, part of a code typed.
    grid->setRow(4);
    grid->setCol(1);
    grid->ShowEntry(QStringLiteral("ER0"));
    // Removes the selection so the typed text is pictured without a highlight.
    grid->txtEntry()->deselect();
    QApplication::processEvents();
    return window.grab();
}

// Uses a fresh calculator for each picture, so nothing entered for one look shows up in the other.
QPixmap renderCalculator(bool digital) {
    frmCalculator calc;
    if (digital) calc.DigitalLook();
    calc.show();
    QApplication::processEvents();
    // Enters 12 + 3, stores the 3 in memory and presses equals.
    for (XPButton* key : {calc.cmd_digits[1], calc.cmd_digits[2], calc.cmdplus, calc.cmd_digits[3], calc.cmdms,
                          calc.cmdequal}) {
        // Both halves of the click are sent; a press alone would leave the key down. The positions
        // are local to the key, as the events bypass the window system.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(key, &press);
        QCoreApplication::sendEvent(key, &release);
    }
    // A move without a button leaves the 5 key in its hover look, so the picture shows that state
    // beside the normal keys.
    QMouseEvent move(QEvent::MouseMove, QPointF(8, 8), QPointF(8, 8), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(calc.cmd_digits[5], &move);
    QApplication::processEvents();
    return calc.grab();
}

}  // namespace

int main(int argc, char** argv) {
    // Must come before QApplication is built, since the platform is chosen there. A platform
    // already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("build/screenshots"));
    // mkpath creates missing parent folders and also succeeds when the folder already exists.
    if (!QDir().mkpath(dir.path())) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(dir.path()));
        return 1;
    }
    bool ok = save(renderButtonLooks(), dir, QStringLiteral("xpbutton_looks.png"));
    // The save stands left of the &&, so each picture is still attempted after an earlier one
    // failed, and one failure is enough for exit code 1.
    ok = save(renderGrid(), dir, QStringLiteral("ctlgrid_editor.png")) && ok;
    ok = save(renderCalculator(false), dir, QStringLiteral("calculator.png")) && ok;
    ok = save(renderCalculator(true), dir, QStringLiteral("calculator_digital.png")) && ok;
    return ok ? 0 : 1;
}
