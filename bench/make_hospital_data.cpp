// make_hospital_data [options] <folder>
// Builds the hospital-size data set of the benchmarks in <folder>, unless the folder already
// holds a complete set of the same sizes made from the program's present schema.
//   --patients=N  --receipts=N  (smaller sets for a quick look; the defaults are the
//   hospital's: 200,000 patients, 1,000,000 receipts with 3,000,000 lines)
//   --check       only says whether the folder holds a complete set (exit status 0 when it does)

#include "HospitalDataGenerator.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

namespace {

int Usage() {
    std::fprintf(stderr, "usage: make_hospital_data [--patients=N] [--receipts=N] [--check] <folder>\n");
    return 2;
}

bool ReadCount(const std::string& arg, const char* prefix, int& value) {
    const std::string p(prefix);
    if (arg.rfind(p, 0) != 0) return false;
    value = std::atoi(arg.c_str() + p.size());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    HospitalDataGenerator::Sizes sizes;
    QString folder;
    bool checkOnly = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (ReadCount(arg, "--patients=", sizes.patients) || ReadCount(arg, "--receipts=", sizes.receipts)) continue;
        if (arg == "--check") {
            checkOnly = true;
        } else if (arg.rfind("--", 0) == 0 || !folder.isEmpty()) {
            return Usage();
        } else {
            folder = QString::fromLocal8Bit(argv[i]);
        }
    }
    if (folder.isEmpty() || sizes.patients < 1 || sizes.receipts < 2) return Usage();

    QElapsedTimer timer;
    timer.start();
    HospitalDataGenerator generator(folder, sizes, [&timer](const QString& text) {
        std::printf("[%6.1f s] %s\n", timer.elapsed() / 1000.0, qPrintable(text));
        std::fflush(stdout);
    });
    const bool complete = generator.IsComplete();
    if (checkOnly) {
        std::printf("%s\n", complete ? "complete" : "missing or incomplete");
        return complete ? 0 : 1;
    }
    if (complete) {
        std::printf("The hospital data set in %s is complete; nothing to do.\n", qPrintable(folder));
        return 0;
    }
    try {
        generator.Build();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_hospital_data: %s\n", e.what());
        return 1;
    }
    return 0;
}
