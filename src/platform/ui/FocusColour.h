#pragma once

// The focused field of an entry window is shown cyan (0, 255, 255) and returns to its own
// colour when it loses the focus. Installed once per window; text boxes, combo boxes, spin and
// date boxes and multi-line boxes take part, except the fields excluded.

#include <QColor>
#include <QHash>
#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QSet>

class QWidget;

namespace ui {

inline const QColor kFocusColour(0, 255, 255);

class FocusColour : public QObject {
    Q_OBJECT
public:
    static FocusColour* install(QWidget* window);

    void exclude(QWidget* field);
    void include(QWidget* field);

    // Colours a field as focused (true) or gives it its own colour back (false); the windows
    // use it for fields they colour themselves.
    static void paint(QWidget* field, bool focused);

    // The colour number of a field as text: state 1 the focus colour (cyan, &HFFFF00), any
    // other state the system's window colour (&H80000005, a negative 32-bit number).
    static QString Number(int state);

private:
    explicit FocusColour(QWidget* window);
    QWidget* fieldOf(QWidget* focusWidget) const;
    void onFocusChanged(QWidget* old, QWidget* now);

    QPointer<QWidget> window_;
    QSet<QWidget*> excluded_;
    QPointer<QWidget> painted_;  // the field shown in the focus colour
};

}  // namespace ui
