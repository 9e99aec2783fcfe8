#include "shell/AccessKeyOrder.h"

#include "common/XPButton.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QTimer>
#include <QToolBar>

#include <functional>
#include <vector>

namespace {

// A control the letter belongs to.
struct Owner {
    QPointer<QWidget> focus;    // where the focus goes when the window's own controls share the letter
    std::function<void()> run;  // what the key does
    bool now = false;           // a move of the focus, made at once (as the label's key always was)
};

bool Shown(const QWidget* w) { return w && w->isVisible() && w->isEnabled(); }

bool Marks(const QString& caption, const QKeySequence& chord) {
    return caption.contains(u'&') && QKeySequence::mnemonic(caption) == chord;
}

// The controls of the window open inside the main window that take `chord`: buttons, captions of
// a box, the owner-drawn buttons, the window's own menu bar and its shortcuts.
std::vector<Owner> WindowOwners(QWidget* pane, const QKeySequence& chord) {
    std::vector<Owner> owners;
    for (QWidget* w : pane->findChildren<QWidget*>()) {
        if (!Shown(w)) continue;
        if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (Marks(button->text(), chord))
                owners.push_back({button, [b = QPointer<QAbstractButton>(button)] {
                                      if (b && b->isEnabled()) b->animateClick();
                                  }});
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            QWidget* buddy = label->buddy();
            if (Shown(buddy) && Marks(label->text(), chord))
                owners.push_back({buddy, [b = QPointer<QWidget>(buddy)] {
                                      if (b) b->setFocus(Qt::ShortcutFocusReason);
                                  },
                                  true});
        } else if (auto* xp = qobject_cast<XPButton*>(w)) {
            if (!xp->AccessKey().isNull() && QKeySequence(QStringLiteral("Alt+") + xp->AccessKey().toUpper()) == chord)
                owners.push_back({xp, [b = QPointer<XPButton>(xp)] {
                                      if (b) b->PressAccessKey();
                                  }});
        } else if (auto* bar = qobject_cast<QMenuBar*>(w)) {
            for (QAction* menu : bar->actions())
                if (menu->isVisible() && menu->isEnabled() && Marks(menu->text(), chord))
                    owners.push_back({bar, [b = QPointer<QMenuBar>(bar), menu] {
                                          if (b) b->setActiveAction(menu);
                                      }});
        }
    }
    for (QShortcut* shortcut : pane->findChildren<QShortcut*>()) {
        auto* parent = qobject_cast<QWidget*>(shortcut->parent());
        if (shortcut->isEnabled() && Shown(parent) && shortcut->keys().contains(chord))
            owners.push_back({parent, [s = QPointer<QShortcut>(shortcut)] {
                                  if (s) emit s->activated();
                              }});
    }
    return owners;
}

// The menus of the bar that take `chord`, in the bar's order: the menu opens with its first item
// marked, as the key opens it; an item of the bar without a menu is run.
std::vector<Owner> MenuBarOwners(QMenuBar* bar, const QKeySequence& chord) {
    std::vector<Owner> owners;
    for (QAction* item : bar->actions()) {
        if (!item->isVisible() || !item->isEnabled() || !Marks(item->text(), chord)) continue;
        owners.push_back({bar, [b = QPointer<QMenuBar>(bar), a = QPointer<QAction>(item)] {
                              if (!b || !a) return;
                              QMenu* menu = a->menu();
                              if (!menu) {
                                  a->trigger();
                                  return;
                              }
                              b->setActiveAction(a);
                              for (QAction* first : menu->actions()) {
                                  if (first->isSeparator() || !first->isVisible() || !first->isEnabled()) continue;
                                  menu->setActiveAction(first);
                                  break;
                              }
                          }});
    }
    return owners;
}

// The toolbar's buttons that take `chord` (a toolbar button shows its caption without the key).
std::vector<Owner> ToolbarOwners(QToolBar* toolbar, const QKeySequence& chord) {
    std::vector<Owner> owners;
    for (QAction* action : toolbar->actions()) {
        QWidget* button = toolbar->widgetForAction(action);
        if (!Shown(button) || !action->isEnabled() || !Marks(action->text(), chord)) continue;
        owners.push_back({button, [a = QPointer<QAction>(action)] {
                              if (a && a->isEnabled()) a->trigger();
                          }});
    }
    return owners;
}

bool LetterOrDigit(int key) { return (key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9); }

}  // namespace

AccessKeyOrder::AccessKeyOrder(QMainWindow* window, QToolBar* toolbar)
    : QObject(window), window_(window), toolbar_(toolbar) {}

AccessKeyOrder* AccessKeyOrder::Install(QMainWindow* window, QToolBar* toolbar) {
    auto* order = new AccessKeyOrder(window, toolbar);
    qApp->installEventFilter(order);
    return order;
}

bool AccessKeyOrder::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const int combination = key->keyCombination().toCombined();
    if (type == QEvent::KeyPress) {
        // The key press that follows a key taken here: its action ran, nothing more to do.
        if (taken_ == 0 || combination != taken_) return false;
        taken_ = 0;
        return true;
    }
    taken_ = 0;
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier || !LetterOrDigit(key->key())) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !window_ || widget->window() != window_ || !window_->isActiveWindow()) return false;
    if (QApplication::activePopupWidget() || QApplication::activeModalWidget()) return false;

    const QKeySequence chord(QKeyCombination(Qt::AltModifier, Qt::Key(key->key())));
    // The window inside the main window that has the focus (the others' keys are not theirs now).
    QWidget* focus = QApplication::focusWidget();
    QMdiSubWindow* inside = nullptr;
    for (QWidget* w = focus; w && w != window_ && !inside; w = w->parentWidget()) inside = qobject_cast<QMdiSubWindow*>(w);
    const std::vector<Owner> own = inside && inside->widget() ? WindowOwners(inside->widget(), chord) : std::vector<Owner>{};
    const std::vector<Owner> bar = MenuBarOwners(window_->menuBar(), chord);
    const std::vector<Owner> tool = toolbar_ ? ToolbarOwners(toolbar_, chord) : std::vector<Owner>{};

    // Which wins: the window's own control, else the menu bar's first, else the toolbar's.
    const std::vector<Owner>* winners = nullptr;
    if (!own.empty() && !bar.empty()) winners = &own;
    else if (own.empty() && bar.size() >= 2) winners = &bar;
    else if (own.empty() && bar.empty() && !tool.empty()) winners = &tool;
    // Else one control alone holds the letter (or the window's own controls share it): its key
    // works as it always did.
    if (!winners) return false;

    key->accept();
    taken_ = combination;
    if (winners->size() > 1 && winners == &own) {
        // The window's own controls share the letter: the focus goes on to the next of them.
        size_t next = 0;
        for (size_t i = 0; i < own.size(); ++i)
            if (own[i].focus == focus) next = (i + 1) % own.size();
        if (own[next].focus) own[next].focus->setFocus(Qt::ShortcutFocusReason);
        return true;
    }
    const Owner& winner = winners->front();
    if (winner.now) winner.run();
    else QTimer::singleShot(0, this, winner.run);
    return true;
}
