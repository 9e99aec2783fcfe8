// db_bench [--data=<hospital data folder>] [Google Benchmark options]
// The data layer's benchmarks. Those over the hospital-size data set skip when the folder does
// not hold one (bench/make-hospital-data builds it).

#include "BenchData.h"
#include "HospitalDataGenerator.h"

#include <QGuiApplication>
#include <QFile>

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

int main(int argc, char** argv) {
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--data=", 7) == 0)
            bench_data::SetHospitalFolder(QString::fromLocal8Bit(argv[i] + 7));
        else
            args.push_back(argv[i]);
    }
    int count = int(args.size());
    // A GUI application (offscreen) for the fonts and the PDF writer of the document benchmark.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(count, args.data());

    if (bench_data::HospitalReady()) {
        QFile marker(HospitalDataGenerator::MarkerFile(bench_data::HospitalFolder()));
        if (marker.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : marker.readAll().split('\n')) {
                const int space = line.lastIndexOf(' ');
                if (space > 0 && !line.startsWith("schema") && !line.startsWith("Drovanel"))
                    benchmark::AddCustomContext("data: " + line.left(space).toStdString(), line.mid(space + 1).toStdString());
            }
        }
    }
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
