#pragma once

// What the window-rendering tools share (they are not tests): a demo data folder opened as the
// session of a logged-in cashier, and the steps that show a window, type into a box and save
// the window's picture.

#include "platform/db/embedded/DataFolder.h"
#include "platform/runtime/Clock.h"
#include "platform/suite/clsCurrentUser.h"
#include "session/Session.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <cstdio>
#include <memory>

namespace render {

// A picture that could not be written; the tool's exit status says so.
inline bool failed = false;

inline void Save(QWidget& window, const QDir& dir, const QString& name) {
    QApplication::processEvents();
    const QString path = dir.filePath(name);
    if (!window.grab().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        failed = true;
        return;
    }
    std::printf("%s\n", qPrintable(path));
}

inline void Show(QWidget& window) {
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) std::fprintf(stderr, "the window did not become active\n");
}

inline void Leave(QLineEdit* box, const QString& typed) {
    box->setFocus();
    box->clear();
    QTest::keyClicks(box, typed);
    QTest::keyClick(box, Qt::Key_Return);
}

// A new demo folder in `data`, opened for the demo's cashier 2001 on today's collection date.
inline void OpenDemoSession(session::Session& session, const QTemporaryDir& data) {
    const QString folder = data.filePath(QStringLiteral("demo"));
    db::embedded::CreateDatabase(folder, true);
    session.CurrentUser = std::make_shared<suite::clsCurrentUser>();
    session.CurrentUser->OpenConnection(db::EmbeddedConnectionString(folder), true);
    session.CurrentUser->SetIdentity(QStringLiteral("2001"), QStringLiteral("Jose R. Reyes"), QStringLiteral("AS"));
    session.Db = session.CurrentUser->SQLConnection();
    session.Db.SetDefaultDatabase(QStringLiteral("BILLING"));
    session.CollectionDate = rt::Today();
    session.site.SiteCode = QStringLiteral("DEMO");
}

}  // namespace render
