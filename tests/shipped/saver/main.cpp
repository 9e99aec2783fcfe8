// shipped_saver <data folder> <saver id> <receipts>
// Saves that many receipts of its own assessments on the demo cashier's series "S", each time
// taking the series' counter from 1 on without looking first, as two workstations that both
// believe a number is free: a number already on file is refused by the database, and the save
// moves on to the next one. Prints "saved <number>" and "taken <number>: <error>" lines, then
// "done"; exits 0 when every receipt was saved, 1 on a failure that is not a taken number.
#include "OrSaveSupport.h"

#include "platform/db/Connection.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: shipped_saver <data folder> <saver id> <receipts>\n");
        return 2;
    }
    const QString folder = args[1];
    const int id = args[2].toInt();
    const int receipts = args[3].toInt();
    try {
        db::Connection save, lookups;
        for (db::Connection* c : {&save, &lookups}) {
            c->Open(db::EmbeddedConnectionString(folder));
            c->SetCommandTimeout(120);
        }
        session::ReceiptCounter counter = 1;
        for (int k = 0; k < receipts; ++k) {
            const orsave::Assessment a =
                orsave::AddAssessment(lookups, QStringLiteral("R%1-%2").arg(id).arg(k, 4, 10, QLatin1Char('0')), 2);
            for (;;) {
                const entry::ReceiptSaveInput in = orsave::ReceiptFor(a, counter);
                const entry::ReceiptSaveResult r = entry::SaveOfficialReceipt(in, save, lookups, {});
                if (r.status == entry::ReceiptSaveResult::Saved) {
                    std::printf("saved %s\n", qPrintable(in.receiptNumber));
                    counter = r.counters.NextORNumber;
                    break;
                }
                if (r.status == entry::ReceiptSaveResult::Refused ||
                    !r.error.Description.contains(QLatin1String("already on file"))) {
                    std::fprintf(stderr, "saver %d: %s %s\n", id, qPrintable(r.refusal),
                                 qPrintable(r.error.Description));
                    return 1;
                }
                std::printf("taken %s: %s\n", qPrintable(in.receiptNumber), qPrintable(r.error.Description));
                counter += 1;
            }
            std::fflush(stdout);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "saver %d: %s\n", id, e.what());
        return 1;
    }
    std::printf("done\n");
    return 0;
}
