#pragma once

// A control array: controls of one kind that share a name and are told apart by an Index
// (lblLabel(0), lblLabel(1), ...). Indexes need not start at 0 nor be contiguous. The array
// does not own the controls; a control destroyed elsewhere drops out of it.

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QVariant>

#include <stdexcept>

namespace ui {

template <typename T>
class ControlArray {
public:
    // Adds (or replaces) the control at `index`; the control's "Index" property is set.
    void add(int index, T* control) {
        if (!control) return;
        control->setProperty("Index", index);
        items_.insert(index, QPointer<T>(control));
    }
    void remove(int index) { items_.remove(index); }

    // The control at `index`; throws std::out_of_range when there is none, as the runtime
    // refuses an index it does not hold.
    T* operator[](int index) const { return at(index); }
    T* operator()(int index) const { return at(index); }
    T* at(int index) const {
        const auto it = items_.constFind(index);
        if (it == items_.constEnd() || it.value().isNull())
            throw std::out_of_range("control array index out of range");
        return it.value().data();
    }
    bool contains(int index) const {
        const auto it = items_.constFind(index);
        return it != items_.constEnd() && !it.value().isNull();
    }

    int Count() const {
        int n = 0;
        for (const auto& p : items_)
            if (!p.isNull()) ++n;
        return n;
    }
    int LBound() const { return items_.isEmpty() ? 0 : items_.firstKey(); }
    int UBound() const { return items_.isEmpty() ? -1 : items_.lastKey(); }

    // The Index of a control of the array, or -1.
    int indexOf(const QObject* control) const {
        for (auto it = items_.constBegin(); it != items_.constEnd(); ++it)
            if (it.value().data() == control) return it.key();
        return -1;
    }
    // The Index a control was given when it was added, or -1.
    static int Index(const QObject* control) {
        const QVariant v = control ? control->property("Index") : QVariant();
        return v.isValid() ? v.toInt() : -1;
    }

    // Calls f(index, control) for each live control in index order.
    template <typename F>
    void forEach(F&& f) const {
        for (auto it = items_.constBegin(); it != items_.constEnd(); ++it)
            if (!it.value().isNull()) f(it.key(), it.value().data());
    }

private:
    QMap<int, QPointer<T>> items_;
};

}  // namespace ui
