#include "platform/db/DbError.h"
#include "platform/db/embedded/DataFolder.h"
#include "platform/ui/AppInfo.h"
#include "shell/CashierProgram.h"

#include <QApplication>
#include <QCoreApplication>

#include <cstdio>
#include <cstring>

namespace {

// drovanel --backup <data folder> <copy folder>: a consistent copy of an embedded data folder,
// also while the program saves in it.
int Backup(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: drovanel --backup <data folder> <copy folder>\n");
        return 2;
    }
    try {
        db::embedded::BackupDataFolder(args[2], args[3]);
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Description()));
        return 1;
    }
    std::printf("The data folder \"%s\" was copied into \"%s\".\n", qPrintable(args[2]), qPrintable(args[3]));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--backup") == 0) return Backup(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(ui::AppTitle());
    return RunCashierProgram();
}
