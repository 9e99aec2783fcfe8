#pragma once

// The on-screen calculator: a display line, an indicator box, 27 owner-drawn keys, a menu
// with copy, paste, a memory view and three background looks, and a title that scrolls. The
// arithmetic and memory are CalculatorEngine's; the window shows them, keeps the keyboard on
// its hidden focus holder and handles the looks. It is a self-contained window: the program
// starts the system's own calculator instead of opening it.

#include "common/CalculatorEngine.h"

#include <QMainWindow>

#include <array>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class XPButton;

class frmCalculator : public QMainWindow {
    Q_OBJECT
public:
    explicit frmCalculator(QWidget* parent = nullptr);

    const CalculatorEngine& engine() const { return engine_; }

    // One tick of the title scroll: the title's first character moves to its end.
    void Timer1_Timer();
    // The background picture from a file; an empty name clears it. A file that is no
    // picture is reported ("It's Not a picture") and changes nothing.
    void InsertPicture(const QString& fileName);
    // The "Digital Look" background: "backdigital.gif" from the program's folder, or a plain
    // display background drawn in its place when the file is missing or unreadable.
    void DigitalLook();
    void DefaultLook();

    // The controls, named as the window names them.
    QLineEdit* display = nullptr;
    QLineEdit* tmp = nullptr;
    QLineEdit* lbl_app = nullptr;
    QPushButton* Command1 = nullptr;
    QLabel* Image1 = nullptr;
    QTimer* Timer1 = nullptr;
    std::array<XPButton*, 10> cmd_digits{};  // 1 to 9 (index 0 unused)
    XPButton* XPButton1cmdzero = nullptr;
    XPButton* cmdpoint = nullptr;
    XPButton* cmdplusminus = nullptr;
    XPButton* cmddivide = nullptr;
    XPButton* cmdmultiply = nullptr;
    XPButton* cmdminus = nullptr;
    XPButton* cmdplus = nullptr;
    XPButton* cmdequal = nullptr;
    XPButton* cmdpercentage = nullptr;
    XPButton* cmdsqrt = nullptr;
    XPButton* cmdreciprocal = nullptr;
    XPButton* cmdmc = nullptr;
    XPButton* cmdmr = nullptr;
    XPButton* cmdms = nullptr;
    XPButton* cmdmemplus = nullptr;
    XPButton* cmdbackspace = nullptr;
    XPButton* cmdempty = nullptr;
    XPButton* cmdClear = nullptr;

    QAction* Copy = nullptr;
    QAction* Paste = nullptr;
    QAction* Exit = nullptr;
    QAction* standard = nullptr;
    QAction* memshoworhide = nullptr;
    QAction* backg = nullptr;
    QAction* Digital = nullptr;
    QAction* Default = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    XPButton* makeKey(const QString& name, const QString& caption, const QColor& fore, const QColor& hover,
                      const QString& tooltip, int x, int y, int w, int h);
    void buildMenus();
    void refresh();
    void focusHolder();
    void storeMemory();
    void setBackground(const QPixmap& picture);
    void whiteDisplay();
    bool handleHolderKey(QKeyEvent* event);

    CalculatorEngine engine_;
    bool centred_ = false;
};
