/*
 * Builds a list of calculator executables, a configured one ahead of a fixed list, and starts the
 * first that a caller-supplied function manages to start. Names that lead to no executable file
 * are dropped while the list is built.
 */
#include "shell/DesktopCalculator.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace calculator {

namespace {

// The executable file a name or path stands for, or "".
QString Resolve(const QString& program) {
    const QString trimmed = program.trimmed();
    if (trimmed.isEmpty()) return {};
    // A slash marks a path, checked as it stands; a bare name is searched for on the PATH.
    if (trimmed.contains(QLatin1Char('/'))) {
        const QFileInfo file(trimmed);
        return file.isFile() && file.isExecutable() ? file.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(trimmed);
}

}  // namespace

const QStringList& KnownPrograms() {
    static const QStringList programs = {
        QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),       QStringLiteral("qalculate-qt"),
        QStringLiteral("qalculate-gtk"),    QStringLiteral("mate-calc"),   QStringLiteral("galculator"),
        QStringLiteral("xfce4-calculator"), QStringLiteral("xcalc"),
    };
    return programs;
}

QStringList Candidates(const QString& named) {
    QStringList found;
    auto add = [&found](const QString& program) {
        const QString path = Resolve(program);
        // Comparing resolved paths drops repeats: kcalc named in the setting is not tried a second
        // time from the known list.
        if (!path.isEmpty() && !found.contains(path)) found << path;
    };
    add(named);
    for (const QString& program : KnownPrograms()) add(program);
    return found;
}

QString StartFirst(const QStringList& candidates, const std::function<bool(const QString&)>& start) {
    for (const QString& program : candidates)
        if (start(program)) return program;
    return {};
}

bool StartDetached(const QString& program) { return QProcess::startDetached(program, {}); }

}  // namespace calculator
