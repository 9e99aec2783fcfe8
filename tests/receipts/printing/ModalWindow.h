#pragma once

// Acts on the next modal window the code under test opens (a report viewer shown with exec),
// once it shows, and then closes it, so no test waits on it.

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>

inline void OnNextModalWindow(std::function<void(QDialog&)> act) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        act(*dialog);
        dialog->reject();
    });
    timer->start();
}
