// The three windows of one knowledge point (the viewer ErrorViewForm, the redo
// paper ErrorWorkForm and the answers window erranswer) opened over a
// question database whose bank and error book hold 1,000, 4,000 and 16,000
// items and entries, with the lookup indexes the program adds on open and
// without them (as installed before: the error book's unique key alone).
//
// The bank has papers of 40 choice items and 10 fill-in items of two blanks
// each, as many papers as make the entries' number; every item is in the
// error book, spread over 47 knowledge points, so the point opened holds about
// a 47th of the entries, choice and fill-in ones mixed. A window's time is its
// construction, which reads everything it shows from the database; drawing is
// left out, being the same either way.
#include "errorbook/ErrorViewForm.h"
#include "errorbook/ErrorWorkForm.h"
#include "errorbook/erranswer.h"
#include "fakes/FakeDialogs.h"
#include "fakes/FakeSkinPictures.h"
#include "fakes/FakeWindows.h"
#include "platform/Database.h"
#include "platform/UserSettings.h"
#include "state/GerneralModule.h"
#include "state/PenItems.h"
#include "state/QuestionIndexes.h"
#include "state/TarvoConfig.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <stdexcept>

namespace {

constexpr int kChoices = 40;
constexpr int kFillIns = 10;
constexpr int kBlanks = 2;
constexpr int kPoints = 47;

QString pointName(int k)
{
    return QStringLiteral("知识点%1").arg(k);
}

void run(platform::Database& db, const QString& sql, const QVariantList& params = {})
{
    const auto r = db.exec(sql, params);
    if (!r)
        throw std::runtime_error(r.error().message.toStdString());
}

// A program state over a fresh program folder and a database of `entries`
// items and entries, made with the tables of the installation.
struct Book {
    QTemporaryDir dir;
    fakes::FakeDialogs dialogs;
    platform::UserSettings settings{dir.filePath(QStringLiteral("Vizur.ini"))};
    std::unique_ptr<state::GerneralModule> module;
    fakes::FakeSkinPictures pictures;
    FakeWindows windows;
    int pointEntries = 0;

    Book(int entries, bool indexed)
    {
        const QString prog = dir.filePath(QStringLiteral("Tarvo"));
        QDir().mkpath(prog);
        const auto config = state::tarvoConfig(prog);
        module = std::make_unique<state::GerneralModule>(config, state::tarvoPaths(prog, config), dialogs,
                                                         settings);
        auto opened =
            platform::Database::openOrCreate(dir.filePath(QStringLiteral("q.mdb")), QStringLiteral("plumbo"));
        if (!opened)
            throw std::runtime_error(opened.error().message.toStdString());
        platform::Database& db = *opened.value();
        fill(db, entries);
        if (indexed)
            platform::addLookupIndexes(db, state::questionIndexes());
        else
            run(db, QStringLiteral("CREATE UNIQUE INDEX TWO_C_ERROR_KEY ON TWO_C_ERROR (TH, TY, XH)"));
        const auto counted =
            db.query(QStringLiteral("SELECT COUNT(*) FROM TWO_C_ERROR WHERE POINT = ?"), {pointName(0)});
        pointEntries = int(counted->front().value(0).toLongLong());
        module->SubjectCode = QStringLiteral("T");
        module->PenPaperCount = qint16(entries / (kChoices + kFillIns));
        module->FillYearPaperNames();
        module->CurrentPoint = pointName(0);
        module->DbConnection = std::move(opened.value());
    }

    static void fill(platform::Database& db, int entries)
    {
        run(db, QStringLiteral("CREATE TABLE TWO_C_XZT (TH INTEGER, XH INTEGER, lx TEXT, TM TEXT, DA TEXT, "
                               "FZ INTEGER, PX TEXT, KS INTEGER, POINT TEXT)"));
        run(db, QStringLiteral("CREATE TABLE DA (TH INTEGER, XH INTEGER, lx TEXT, da TEXT, FZ TEXT, "
                               "XZT_XH INTEGER)"));
        run(db, QStringLiteral("CREATE TABLE TWO_C_ERROR (TH INTEGER, TY INTEGER, XH INTEGER, POINT TEXT)"));
        // Texts of a written item's usual length.
        const QString stem =
            QStringLiteral("以下叙述中正确的是：程序设计语言的语法规则规定了标识符的构成与用法，")
                .repeated(4);
        const QString options =
            QStringLiteral("\r\nA）甲种说法\r\nB）乙种说法\r\nC）丙种说法\r\nD）丁种说法");
        const QString analysis = QStringLiteral("本题考查的知识点是标识符的构成规则与作用域。").repeated(3);
        const platform::Status filled = db.transaction([&](platform::Database& d) -> platform::Status {
            const int papers = entries / (kChoices + kFillIns);
            int serial = 0;
            for (int th = 1; th <= papers; ++th) {
                int key = kChoices;
                for (int xh = 1; xh <= kChoices + kFillIns; ++xh, ++serial) {
                    const bool choice = xh <= kChoices;
                    const QString point = pointName(serial % kPoints);
                    const QString kind = choice ? state::choiceKind() : state::blankKind();
                    run(d,
                        QStringLiteral("INSERT INTO TWO_C_XZT (TH, XH, lx, TM, DA, FZ, PX, KS, POINT) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        {th, xh, kind, QString::number(xh) + stem + (choice ? options : QString()),
                         choice ? QStringLiteral("B") : QStringLiteral("答案"), 2, analysis,
                         choice ? QVariant() : QVariant(kBlanks), point});
                    if (choice) {
                        run(d,
                            QStringLiteral(
                                "INSERT INTO DA (TH, XH, lx, da, FZ, XZT_XH) VALUES (?, ?, ?, ?, ?, ?)"),
                            {th, xh, kind, QStringLiteral("B"), QStringLiteral("2"), QVariant()});
                    } else {
                        for (int b = 0; b < kBlanks; ++b) {
                            run(d,
                                QStringLiteral(
                                    "INSERT INTO DA (TH, XH, lx, da, FZ, XZT_XH) VALUES (?, ?, ?, ?, ?, ?)"),
                                {th, ++key, kind, QStringLiteral("空%1").arg(key), QStringLiteral("2"), xh});
                        }
                    }
                    run(d, QStringLiteral("INSERT INTO TWO_C_ERROR (TH, TY, XH, POINT) VALUES (?, ?, ?, ?)"),
                        {th, choice ? 1 : 2, xh, point});
                }
            }
            return {};
        });
        if (!filled)
            throw std::runtime_error(filled.error().message.toStdString());
    }
};

// One book per size and variant, made on first use.
Book& book(int entries, bool indexed)
{
    static std::map<std::pair<int, bool>, std::unique_ptr<Book>> books;
    auto& b = books[{entries, indexed}];
    if (!b)
        b = std::make_unique<Book>(entries, indexed);
    return *b;
}

template <typename Window> void openWindow(benchmark::State& state)
{
    Book& b = book(int(state.range(0)), state.range(1) != 0);
    const errorbook::ErrorBookDeps deps{*b.module, b.windows, b.pictures};
    for (auto _ : state) {
        auto window = std::make_unique<Window>(deps);
        benchmark::DoNotOptimize(window.get());
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
    if (!b.dialogs.messages.empty())
        state.SkipWithError("the window reported an error");
    state.counters["point_entries"] = b.pointEntries;
}

void sizes(benchmark::internal::Benchmark* bench)
{
    bench->ArgNames({"entries", "indexed"});
    bench->ArgsProduct({{1000, 4000, 16000}, {0, 1}});
    bench->Unit(benchmark::kMillisecond);
    bench->MinTime(0.2);
}

void ErrorViewForm(benchmark::State& state)
{
    openWindow<errorbook::ErrorViewForm>(state);
}
void ErrorWorkForm(benchmark::State& state)
{
    openWindow<errorbook::ErrorWorkForm>(state);
}
void erranswer(benchmark::State& state)
{
    openWindow<errorbook::erranswer>(state);
}
BENCHMARK(ErrorViewForm)->Apply(sizes);
BENCHMARK(ErrorWorkForm)->Apply(sizes);
BENCHMARK(erranswer)->Apply(sizes);

}  // namespace
