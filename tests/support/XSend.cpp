#include "XSend.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

// Xlib last: its macros (None, Bool, Status...) would clash with the names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <X11/extensions/XTest.h>

namespace support {

namespace {

// One list at a time on the sender's connection, from whichever thread plays the keys.
std::mutex& SenderMutex() {
    static std::mutex m;
    return m;
}

// The sender's connection (null until its first use), and the X errors the server reported on
// it. Errors on any other connection of the process go to the handler that was there before.
std::atomic<Display*> sDisplay{nullptr};
std::atomic<int> sErrors{0};
std::atomic<unsigned char> sLastError{0};
XErrorHandler sPreviousHandler = nullptr;

int OnXError(Display* display, XErrorEvent* error) {
    if (display == sDisplay.load()) {
        sErrors.fetch_add(1);
        sLastError.store(error->error_code);
        return 0;
    }
    return sPreviousHandler ? sPreviousHandler(display, error) : 0;
}

// Opens the connection at the first use; "" when it is there with the XTEST extension.
QString Connect() {
    if (sDisplay.load()) return QString();
    Display* display = XOpenDisplay(nullptr);
    if (!display) return QStringLiteral("no connection to the X display \"%1\"").arg(qEnvironmentVariable("DISPLAY"));
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
        XCloseDisplay(display);
        return QStringLiteral("the X server has no XTEST extension");
    }
    sDisplay.store(display);
    sPreviousHandler = XSetErrorHandler(OnXError);
    return QString();
}

// The server's keyboard map: for each key code its key symbols, level by level.
class KeyMap {
public:
    explicit KeyMap(Display* display) {
        XDisplayKeycodes(display, &min_, &max_);
        KeySym* syms = XGetKeyboardMapping(display, KeyCode(min_), max_ - min_ + 1, &perCode_);
        if (syms) {
            syms_.assign(syms, syms + (max_ - min_ + 1) * perCode_);
            XFree(syms);
        }
    }

    // The key of `sym` and whether Shift is held for it: a key with it on its first level,
    // else one with it on its shifted level (the first such key code).
    bool Find(KeySym sym, KeyCode* code, bool* shift) const {
        if (sym == NoSymbol) return false;
        for (int level = 0; level < 2; ++level)
            for (int c = min_; c <= max_; ++c)
                if (Level(c, level) == sym) {
                    *code = KeyCode(c);
                    *shift = level == 1;
                    return true;
                }
        return false;
    }

private:
    // The symbol of a key's level in its first group, as the core protocol reads the map: a
    // key with one symbol has it on both levels, the lower and upper case of a letter.
    KeySym Level(int code, int level) const {
        if (perCode_ <= 0 || syms_.empty()) return NoSymbol;
        const KeySym* row = &syms_[std::size_t(code - min_) * std::size_t(perCode_)];
        const KeySym first = row[0];
        const KeySym second = perCode_ > 1 ? row[1] : NoSymbol;
        if (second != NoSymbol) return level == 0 ? first : second;
        KeySym lower = NoSymbol, upper = NoSymbol;
        XConvertCase(first, &lower, &upper);
        return level == 0 ? lower : upper;
    }

    int min_ = 0, max_ = -1, perCode_ = 0;
    std::vector<KeySym> syms_;
};

// What the list asks the server to make, read before any of it is sent.
struct Action {
    enum Kind { Chord, Motion, Click } kind;
    std::vector<KeyCode> keys = {};  // Chord: pressed in this order, released in the reverse
    int a = 0, b = 0;                // Motion: x, y; Click: button
};

KeySym ModifierSym(const QString& name) {
    const QString n = name.toLower();
    if (n == QLatin1String("shift")) return XK_Shift_L;
    if (n == QLatin1String("ctrl") || n == QLatin1String("control")) return XK_Control_L;
    if (n == QLatin1String("alt")) return XK_Alt_L;
    if (n == QLatin1String("meta")) return XK_Meta_L;
    if (n == QLatin1String("super")) return XK_Super_L;
    return NoSymbol;
}

// The symbol of a character typed.
KeySym CharSym(char32_t c) {
    if (c == U'\r' || c == U'\n') return XK_Return;
    if (c == U'\t') return XK_Tab;
    if ((c >= 0x20 && c <= 0x7e) || (c >= 0xa0 && c <= 0xff)) return KeySym(c);
    if (c < 0x20 || c == 0x7f) return NoSymbol;
    return KeySym(0x01000000u | c);
}

class Reader {
public:
    Reader(const QStringList& args, const KeyMap& map, KeyCode shift) : args_(args), map_(map), shift_(shift) {}

    // The actions of the whole list; "" when it could be read.
    QString Read(std::vector<Action>* out) {
        while (i_ < args_.size()) {
            const QString command = args_[i_++];
            QString failure;
            if (command == QLatin1String("key")) failure = Keys(out);
            else if (command == QLatin1String("type")) failure = Type(out);
            else if (command == QLatin1String("mousemove")) failure = MouseMove(out);
            else if (command == QLatin1String("click")) failure = ClickButton(out);
            else failure = QStringLiteral("no command \"%1\"").arg(command);
            if (!failure.isEmpty()) return failure;
        }
        return QString();
    }

private:
    // A command takes no options: a time between keys ("--delay MS") is none of the sender's.
    QString Options() {
        if (i_ < args_.size() && args_[i_].startsWith(QLatin1String("--")))
            return QStringLiteral("no option \"%1\"").arg(args_[i_]);
        return QString();
    }

    // The key of a symbol, Shift before it when the map has it on the shifted level and the
    // chord does not hold Shift already.
    bool Add(KeySym sym, std::vector<KeyCode>* chord) {
        KeyCode code = 0;
        bool shifted = false;
        if (!map_.Find(sym, &code, &shifted)) return false;
        if (shifted && std::find(chord->begin(), chord->end(), shift_) == chord->end()) {
            if (!shift_) return false;
            chord->push_back(shift_);
        }
        chord->push_back(code);
        return true;
    }

    QString Keys(std::vector<Action>* out) {
        if (QString f = Options(); !f.isEmpty()) return f;
        if (i_ >= args_.size()) return QStringLiteral("key without a key name");
        for (; i_ < args_.size(); ++i_) {
            Action chord{Action::Chord};
            for (const QString& name : args_[i_].split(QLatin1Char('+'))) {
                KeySym sym = ModifierSym(name);
                if (sym == NoSymbol) sym = XStringToKeysym(name.toLatin1().constData());
                if (sym == NoSymbol && name.size() == 1) sym = CharSym(name.at(0).unicode());
                if (!Add(sym, &chord.keys))
                    return QStringLiteral("no key for \"%1\" (in \"%2\")").arg(name, args_[i_]);
            }
            out->push_back(std::move(chord));
        }
        return QString();
    }

    QString Type(std::vector<Action>* out) {
        if (QString f = Options(); !f.isEmpty()) return f;
        for (; i_ < args_.size(); ++i_)
            for (const char32_t c : args_[i_].toUcs4()) {
                Action chord{Action::Chord};
                if (!Add(CharSym(c), &chord.keys))
                    return QStringLiteral("no key for the character U+%1 typed").arg(uint(c), 4, 16, QLatin1Char('0'));
                out->push_back(std::move(chord));
            }
        return QString();
    }

    QString MouseMove(std::vector<Action>* out) {
        bool okX = false, okY = false;
        const int x = i_ < args_.size() ? args_[i_++].toInt(&okX) : 0;
        const int y = i_ < args_.size() ? args_[i_++].toInt(&okY) : 0;
        if (!okX || !okY) return QStringLiteral("mousemove without a point");
        out->push_back({Action::Motion, {}, x, y});
        return QString();
    }

    QString ClickButton(std::vector<Action>* out) {
        bool ok = false;
        const int button = i_ < args_.size() ? args_[i_++].toInt(&ok) : 0;
        if (!ok || button < 1 || button > 5) return QStringLiteral("click without a button");
        out->push_back({Action::Click, {}, button});
        return QString();
    }

    const QStringList& args_;
    const KeyMap& map_;
    const KeyCode shift_;
    qsizetype i_ = 0;
};

// The keys a chord holds down, released in the reverse order of their press when it ends,
// whatever ended it.
class Held {
public:
    explicit Held(Display* display) : display_(display) {}
    ~Held() { ReleaseAll(); }
    void Press(KeyCode code) {
        XTestFakeKeyEvent(display_, code, True, CurrentTime);
        down_.push_back(code);
    }
    void ReleaseAll() {
        while (!down_.empty()) {
            XTestFakeKeyEvent(display_, down_.back(), False, CurrentTime);
            down_.pop_back();
        }
    }

private:
    Display* display_;
    std::vector<KeyCode> down_;
};

}  // namespace

QString XSend::Run(const QStringList& args, const std::function<QString()>& pace) {
    const std::lock_guard<std::mutex> lock(SenderMutex());
    if (QString failure = Connect(); !failure.isEmpty()) return failure;
    Display* display = sDisplay.load();

    // The map is read again for every list: a key sender sees the map the server has now.
    const KeyMap map(display);
    KeyCode shift = 0;
    bool shiftShifted = false;
    if (!map.Find(XK_Shift_L, &shift, &shiftShifted) || shiftShifted) shift = 0;
    std::vector<Action> actions;
    if (QString failure = Reader(args, map, shift).Read(&actions); !failure.isEmpty()) return failure;

    const int errorsBefore = sErrors.load();
    const auto refused = [errorsBefore] {
        return sErrors.load() == errorsBefore
                   ? QString()
                   : QStringLiteral("the X server refused the events (error %1)").arg(int(sLastError.load()));
    };
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const Action& action = actions[i];
        switch (action.kind) {
            case Action::Chord: {
                // Before a key that follows others: the server has made theirs (and answered),
                // then the caller's pace waits for what it needs before this key goes.
                if (pace && i > 0) {
                    XSync(display, False);
                    if (QString failure = refused(); !failure.isEmpty()) return failure;
                    if (QString failure = pace(); !failure.isEmpty()) return failure;
                }
                Held held(display);
                for (const KeyCode code : action.keys) held.Press(code);
                held.ReleaseAll();
                break;
            }
            case Action::Motion:
                XTestFakeMotionEvent(display, DefaultScreen(display), action.a, action.b, CurrentTime);
                break;
            case Action::Click:
                XTestFakeButtonEvent(display, unsigned(action.a), True, CurrentTime);
                XTestFakeButtonEvent(display, unsigned(action.a), False, CurrentTime);
                break;
        }
    }
    // Back once the server has handled every request sent (and so made every event).
    XSync(display, False);
    return refused();
}

}  // namespace support
