#pragma once

// Acts on the modal dialogs a test's code opens with exec(): whenever a new modal window is
// active, the handler registered for its object name runs once on it (filling fields,
// pressing buttons). Message boxes are answered by ui::ScriptedBoxes instead.

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <map>
#include <vector>

class ModalDriver : public QObject {
public:
    using Handler = std::function<void(QWidget* dialog)>;

    ModalDriver() {
        timer_.setInterval(5);
        connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
        timer_.start();
    }

    // Runs `handler` on each new modal window named `objectName`, in the order they appear.
    void On(const QString& objectName, Handler handler) { handlers_[objectName].push_back(std::move(handler)); }

    // Names of the modal windows seen, in order.
    const QStringList& Seen() const { return seen_; }

private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        for (const QPointer<QWidget>& done : done_)
            if (done == modal) return;
        done_.push_back(modal);
        seen_ << modal->objectName();
        auto it = handlers_.find(modal->objectName());
        if (it == handlers_.end() || it->second.empty()) return;
        Handler handler = std::move(it->second.front());
        it->second.erase(it->second.begin());
        handler(modal);
    }

    QTimer timer_;
    std::map<QString, std::vector<Handler>> handlers_;
    std::vector<QPointer<QWidget>> done_;
    QStringList seen_;
};
