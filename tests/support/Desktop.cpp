#include "Desktop.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QDebug>
#include <QEventLoop>
#include <QPointer>
#include <QResizeEvent>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <xcb/xcb.h>

namespace support {

namespace {

// Longer than this for one round trip: the server, the window manager or the application hung
// (a test that goes on after it fails on what it then sees).
constexpr std::chrono::seconds kRoundTripLimit{60};

// The buttons an access key holds down in the windows shown (each one's click comes when its
// 100 ms timer fires).
std::vector<QAbstractButton*> ButtonsDown() {
    std::vector<QAbstractButton*> down;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible()) continue;
        for (QAbstractButton* button : top->findChildren<QAbstractButton*>())
            if (button->isDown()) down.push_back(button);
    }
    return down;
}

// Buttons held down, watched until they are let go: a button lets go by its released() signal
// (its timer's click, a focus lost, the button disabled, Escape on it) or is destroyed; either
// wakes the waiter, which looks again. Shared by the GUI thread, which watches, and the thread
// that waits (the GUI thread itself, or the one that sends keys).
class ButtonRelease : public std::enable_shared_from_this<ButtonRelease> {
public:
    // On the GUI thread: whether a button is down; each one down wakes the waiter when it lets
    // go. The connections of the look before end.
    bool WatchDown() {
        delete context_.data();
        const std::vector<QAbstractButton*> down = ButtonsDown();
        if (down.empty()) return false;
        // A child of the application: gone with it if the wait's end never came to the GUI thread.
        context_ = new QObject(QCoreApplication::instance());
        const std::weak_ptr<ButtonRelease> self = weak_from_this();
        const auto letGo = [self] {
            if (const auto release = self.lock()) release->LetGo();
        };
        for (QAbstractButton* button : down) {
            QObject::connect(button, &QAbstractButton::released, context_.data(), letGo);
            QObject::connect(button, &QObject::destroyed, context_.data(), letGo);
        }
        return true;
    }
    // On the GUI thread, once the wait is over with a button still down: its release is no longer
    // watched.
    void EndWatch() {
        delete context_.data();
        onGui = nullptr;
    }

    quint64 LetGoCount() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return letGo_;
    }
    // Off the GUI thread: waits until a button let go after `seen` (true), or `abandon` turned
    // true or the deadline passed (false).
    bool WaitLetGo(quint64 seen, const std::atomic<bool>* abandon, std::chrono::steady_clock::time_point deadline) {
        std::unique_lock<std::mutex> lock(mutex_);
        while (letGo_ == seen) {
            if ((abandon && *abandon) || std::chrono::steady_clock::now() >= deadline) return false;
            // Woken at once by a button let go; the slice only looks at `abandon` again.
            changed_.wait_for(lock, std::chrono::milliseconds(20));
        }
        return true;
    }

    // GUI thread only: called when a button lets go (ends the GUI thread's own wait).
    std::function<void()> onGui;

private:
    void LetGo() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            ++letGo_;
        }
        changed_.notify_all();
        if (onGui) onGui();
    }

    QPointer<QObject> context_;  // GUI thread only: the receiver of the last look's connections
    std::mutex mutex_;
    std::condition_variable changed_;
    quint64 letGo_ = 0;  // under mutex_
};

// How a wait for the buttons held down by access keys ended.
enum class Buttons { NoneDown, LetGo, StillDown };

// Waits until no button is held down by its access key: each one's click has come (and what the
// click opened, a box, may be up). Woken by the buttons themselves, never by a time; a button
// still down after the round trip limit (or `abandon` turned true) is StillDown.
Buttons WaitButtonsUp(bool onGui, const std::atomic<bool>* abandon) {
    const auto release = std::make_shared<ButtonRelease>();
    const auto deadline = std::chrono::steady_clock::now() + kRoundTripLimit;
    bool wasDown = false;
    bool up = false;
    if (onGui) {
        // The event loop runs meanwhile (the button's timer is the GUI thread's).
        QEventLoop loop;
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
        limit.start(std::chrono::duration_cast<std::chrono::milliseconds>(kRoundTripLimit));
        release->onGui = [&loop] { loop.quit(); };
        while (true) {
            if (!release->WatchDown()) {
                up = true;
                break;
            }
            wasDown = true;
            if (std::chrono::steady_clock::now() >= deadline) break;
            loop.exec();  // until a button watched lets go, or the limit
        }
        release->EndWatch();
    } else {
        // From the key thread: the GUI thread looks and watches; this thread waits until a button
        // it watched let go, then has it look again (a box the click opens is answered from here,
        // so the GUI thread cannot wait itself).
        while (true) {
            const quint64 seen = release->LetGoCount();
            if (!OnGuiThread([release] { return release->WatchDown(); }, abandon)) {
                up = !(abandon && *abandon);
                break;
            }
            wasDown = true;
            if (!release->WaitLetGo(seen, abandon, deadline)) break;
        }
        if (!up) (void)OnGuiThread([release] { release->EndWatch(); return true; }, abandon);
    }
    if (!up) {
        if (!(abandon && *abandon)) qWarning() << "CatchUp: a button held down by its access key never clicked";
        return Buttons::StillDown;
    }
    return wasDown ? Buttons::LetGo : Buttons::NoneDown;
}

// A window of the application's own that is never shown: the other end of the round trips.
//
// The application's round trip: the window's size is changed by a request on the application's
// own X connection. The server handles requests in order, so its answer (the window's new size)
// comes after every event the server made before: the keys and clicks XSend sent (XSend
// returns only once the server handled its requests, and the server makes the events of those
// keys as it handles them), the window manager's answers. The application reads its events in
// that order and hands them on in that order: the new size reaches the window (a resize event)
// only after every key event before it went to its widget and was handled there, modal
// windows' loops included.
//
// The window manager's round trip: the manager is asked for the window's frame extents; it
// handles its events in order and its answer (the extents set as a property of the window)
// comes after whatever it did about the events before (a window mapped or closed and the focus
// given on, a click it held before passing it on).
class Beacon final : public QWindow, public QAbstractNativeEventFilter {
public:
    Beacon() {
        // Never managed by the window manager (override-redirect), never mapped.
        setFlags(Qt::ToolTip);
        setGeometry(0, 0, 1, 1);
        create();
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        connection_ = x11 ? x11->connection() : nullptr;
        id_ = xcb_window_t(winId());
        if (!connection_) return;
        if (auto* geometry = xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, id_), nullptr)) {
            root_ = geometry->root;
            std::free(geometry);
        }
        requestExtents_ = Atom("_NET_REQUEST_FRAME_EXTENTS");
        extents_ = Atom("_NET_FRAME_EXTENTS");
        managerAnswers_ = ManagerSupports(requestExtents_);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~Beacon() override {
        if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    bool Usable() const { return connection_ != nullptr && root_ != 0; }

    // The application's round trip; `wait` blocks until the condition given holds.
    template <class Wait>
    bool ApplicationRoundTrip(Wait wait) {
        quint32 mine = 0;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            mine = ++sizesAsked_ % kSizes;
            // Width and height both 1..1000: a million sizes in turn, each unlike the last.
            const uint32_t values[] = {1 + mine % 1000, 1 + mine / 1000};
            xcb_configure_window(connection_, id_, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
            xcb_flush(connection_);
        }
        return wait([this, mine] { return (sizeSeen_ + kSizes - mine) % kSizes < kSizes / 2; });
    }

    // The window manager's round trip (none where the manager does not answer the request).
    template <class Wait>
    bool ManagerRoundTrip(Wait wait) {
        if (!managerAnswers_) return true;
        quint64 mine = 0;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            mine = ++extentsAsked_;
            xcb_client_message_event_t request;
            std::memset(&request, 0, sizeof request);
            request.response_type = XCB_CLIENT_MESSAGE;
            request.format = 32;
            request.window = id_;
            request.type = requestExtents_;
            xcb_send_event(connection_, 0, root_, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                           reinterpret_cast<const char*>(&request));
            xcb_flush(connection_);
        }
        return wait([this, mine] { return extentsAnswered_ >= mine; });
    }

    // Waits on a thread other than the GUI thread (while the GUI thread runs an event loop).
    bool WaitOffGui(const std::function<bool()>& reached, const std::atomic<bool>* abandon) {
        const auto deadline = std::chrono::steady_clock::now() + kRoundTripLimit;
        std::unique_lock<std::mutex> lock(mutex_);
        while (!reached()) {
            if ((abandon && *abandon) || std::chrono::steady_clock::now() >= deadline) return false;
            // Woken at once by the answer; the slice only looks at `abandon` again.
            changed_.wait_for(lock, std::chrono::milliseconds(20));
        }
        return true;
    }

    // Waits on the GUI thread: its events run meanwhile, and the answer ends the wait at once.
    bool WaitOnGui(const std::function<bool()>& reached) {
        const auto holds = [this, &reached] {
            const std::lock_guard<std::mutex> lock(mutex_);
            return reached();
        };
        if (holds()) return true;
        QEventLoop loop;
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
        limit.start(std::chrono::duration_cast<std::chrono::milliseconds>(kRoundTripLimit));
        std::function<void()> look = [&] {
            if (holds()) loop.quit();
        };
        guiWaiters_.push_back(&look);
        loop.exec();
        guiWaiters_.erase(std::find(guiWaiters_.begin(), guiWaiters_.end(), &look));
        return holds();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        const QSize s = event->size();
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            sizeSeen_ = (quint32(s.width() - 1) + 1000u * quint32(s.height() - 1)) % kSizes;
        }
        Changed();
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
        const auto* property = static_cast<const xcb_property_notify_event_t*>(message);
        if (property->window != id_ || property->atom != extents_) return false;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            ++extentsAnswered_;
        }
        Changed();
        return false;
    }

private:
    static constexpr quint32 kSizes = 1000000;

    void Changed() {
        changed_.notify_all();
        const std::vector<std::function<void()>*> waiters = guiWaiters_;
        for (auto* look : waiters) (*look)();
    }

    xcb_atom_t Atom(const char* name) const {
        xcb_atom_t atom = XCB_ATOM_NONE;
        if (auto* reply = xcb_intern_atom_reply(
                connection_, xcb_intern_atom(connection_, 0, uint16_t(std::strlen(name)), name), nullptr)) {
            atom = reply->atom;
            std::free(reply);
        }
        return atom;
    }

    // Whether the window manager names the request among those it answers.
    bool ManagerSupports(xcb_atom_t request) const {
        bool found = false;
        const xcb_atom_t supported = Atom("_NET_SUPPORTED");
        if (auto* reply = xcb_get_property_reply(
                connection_, xcb_get_property(connection_, 0, root_, supported, XCB_ATOM_ATOM, 0, 4096), nullptr)) {
            const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
            const int n = xcb_get_property_value_length(reply) / int(sizeof(xcb_atom_t));
            for (int i = 0; i < n && !found; ++i) found = atoms[i] == request;
            std::free(reply);
        }
        return found;
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t id_ = 0;
    xcb_window_t root_ = 0;
    xcb_atom_t requestExtents_ = XCB_ATOM_NONE;
    xcb_atom_t extents_ = XCB_ATOM_NONE;
    bool managerAnswers_ = false;

    std::mutex mutex_;
    std::condition_variable changed_;
    quint32 sizesAsked_ = 0;  // under mutex_
    quint32 sizeSeen_ = 0;
    quint64 extentsAsked_ = 0;
    quint64 extentsAnswered_ = 0;
    std::vector<std::function<void()>*> guiWaiters_;  // GUI thread only
};

Beacon* g_beacon = nullptr;

bool OnGuiThreadNow() { return QThread::currentThread() == QCoreApplication::instance()->thread(); }

// The beacon, made on the GUI thread the first time it is needed (nullptr off the desktop).
Beacon* TheBeacon(const std::atomic<bool>* abandon) {
    static std::atomic<Beacon*> made{nullptr};
    if (Beacon* b = made.load()) return b;
    const auto make = [] {
        if (!g_beacon && OnDesktop()) {
            g_beacon = new Beacon();
            if (!g_beacon->Usable()) {
                delete g_beacon;
                g_beacon = nullptr;
                return false;
            }
            // Gone with the application, before its platform is.
            qAddPostRoutine([] {
                delete g_beacon;
                g_beacon = nullptr;
            });
        }
        return g_beacon != nullptr;
    };
    if (OnGuiThreadNow())
        make();
    else
        (void)OnGuiThread(make, abandon);
    made = g_beacon;
    return g_beacon;
}

}  // namespace

bool WaitOnGuiThread(const std::function<bool()>& condition, int ms, const std::atomic<bool>* abandon) {
    // Shared by the GUI thread, which looks, and this thread, which waits. The GUI thread looks
    // under the mutex and never once the wait is over: the condition may refer to what the
    // waiter's caller holds.
    struct Watch {
        std::mutex mutex;
        std::condition_variable changed;
        bool holds = false;  // under mutex
        bool over = false;   // under mutex
        QMetaObject::Connection idle;  // GUI thread only
    };
    const auto watch = std::make_shared<Watch>();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    const auto look = [watch, condition] {
        const std::lock_guard<std::mutex> lock(watch->mutex);
        if (watch->over || watch->holds) return;
        if (condition()) {
            watch->holds = true;
            watch->changed.notify_all();
        }
    };
    (void)OnGuiThread(
        [watch, look] {
            look();
            QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
            if (dispatcher)
                watch->idle = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher, look,
                                               Qt::DirectConnection);
            return true;
        },
        abandon);
    bool holds = false;
    {
        std::unique_lock<std::mutex> lock(watch->mutex);
        while (!watch->holds && !(abandon && *abandon) && std::chrono::steady_clock::now() < deadline)
            // Woken at once when it holds; the slice only looks at `abandon` again.
            watch->changed.wait_for(lock, std::chrono::milliseconds(20));
        holds = watch->holds;
        watch->over = true;
    }
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [watch] { QObject::disconnect(watch->idle); }, Qt::QueuedConnection);
    return holds;
}

bool HoldsDisplayFocus(QWidget& window) {
    QWidget* top = window.window();
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!OnDesktop() || !connection || !top->windowHandle()) return QApplication::activeWindow() == top;
    bool holds = false;
    if (auto* reply = xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr)) {
        holds = reply->focus == xcb_window_t(top->winId());
        std::free(reply);
    }
    return holds;
}

bool CatchUp(const std::atomic<bool>* abandon) {
    const bool onGui = OnGuiThreadNow();
    Beacon* beacon = TheBeacon(abandon);
    // What the handlers posted (a zero timer, a queued call) and what that posted in turn.
    const auto postedRun = [&]() -> bool {
        if (onGui) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents();
            return true;
        }
        for (int i = 0; i < 2; ++i) {
            const bool ran = OnGuiThread([] { return true; }, abandon);
            if (!ran) return false;
        }
        return true;
    };
    if (!beacon) {
        // Offscreen: no server between the keys and the widgets.
        if (onGui) QApplication::processEvents();
        return postedRun();
    }
    const auto wait = [&](std::function<bool()> reached) {
        return onGui ? beacon->WaitOnGui(reached) : beacon->WaitOffGui(reached, abandon);
    };
    for (int round = 0; round < 100; ++round) {
        // The manager's answers to what came before (a click it held, a window closed), the
        // application's handling of them, and once more: what the application did about them
        // (a box shown, the focus asked for) answered by the manager and handled in turn.
        for (int i = 0; i < 2; ++i)
            if (!beacon->ManagerRoundTrip(wait) || !beacon->ApplicationRoundTrip(wait)) return false;
        if (!postedRun()) return false;
        // A button held down by its access key clicks when its timer fires: once it has, what
        // the click did is caught up with in turn.
        switch (WaitButtonsUp(onGui, abandon)) {
            case Buttons::NoneDown:
                return !(abandon && *abandon);
            case Buttons::LetGo:
                continue;
            case Buttons::StillDown:
                return false;
        }
    }
    return false;
}

}  // namespace support
