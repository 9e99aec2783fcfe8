/*
 * Builds a small notice dialog with a centred message over an OK button and offers two ways to
 * show it. ShowModal() keeps the dialog on the stack and blocks its caller until it closes;
 * ShowModeless() creates it on the heap and returns at once. Both take their text from Message()
 * by way of the constructor.
 */
#include "shell/frmNotBuilt.h"

#include "platform/ui/ModalDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmNotBuilt::frmNotBuilt(const QString& windowName, const QString& caption, QWidget* parent)
    : QDialog(parent) {
    setObjectName(windowName);
    QString title = caption;
    // Each ampersand goes, a doubled one too, and only the ends are trimmed: "A && B " becomes "A
    // B" with two spaces inside.
    title.remove(QLatin1Char('&'));
    setWindowTitle(title.trimmed());

    lblNotBuilt = new QLabel(Message(caption), this);
    lblNotBuilt->setObjectName(QStringLiteral("lblNotBuilt"));
    lblNotBuilt->setAlignment(Qt::AlignCenter);
    lblNotBuilt->setWordWrap(true);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblNotBuilt, 1);
    layout->addLayout(buttons);
    resize(380, 150);
}

QString frmNotBuilt::Message(const QString& caption) {
    QString name = caption;
    name.remove(QLatin1Char('&'));
    return QStringLiteral("\"%1\" is not built yet.").arg(name.trimmed());
}

void frmNotBuilt::ShowModal(QWidget* parent, const QString& windowName, const QString& caption) {
    frmNotBuilt window(windowName, caption, parent);
    ui::ExecModal(window);
}

frmNotBuilt* frmNotBuilt::ShowModeless(QWidget* parent, const QString& windowName, const QString& caption) {
    auto* window = new frmNotBuilt(windowName, caption, parent);
    // The returned pointer dangles once the dialog is closed, so a caller that keeps it needs a
    // QPointer.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}
