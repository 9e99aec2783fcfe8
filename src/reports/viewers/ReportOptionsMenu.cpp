/*
 * Builds the Options menu and hands back pointers to its parts for the window to connect.
 */
#include "reports/viewers/ReportOptionsMenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

ReportOptionsMenu ReportOptionsMenu::AddTo(QMenuBar* bar) {
    ReportOptionsMenu menu;
    // The bar owns the menu and the menu owns its actions, so the returned pointers must not be
    // used after the bar is gone.
    menu.mnuOptions = bar->addMenu(QStringLiteral("&Options"));
    menu.mnuOptions->setObjectName(QStringLiteral("mnuOptions"));
    menu.mnuExit = menu.mnuOptions->addAction(QStringLiteral("Exit"));
    menu.mnuExit->setObjectName(QStringLiteral("mnuExit"));
    menu.mnuExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    menu.mnuViewDetails = menu.mnuOptions->addAction(QStringLiteral("View OR in detailed format"));
    menu.mnuViewDetails->setObjectName(QStringLiteral("mnuViewDetails"));
    menu.mnuViewDetails->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    return menu;
}
