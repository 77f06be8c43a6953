// Times Tessaro's window with large student texts: pasting into the text field until it
// is painted again, and the prompt button until the prompt is on the clipboard; checks
// that the clipboard holds the text byte for byte and notes the peak memory. Each text
// runs in a process of its own (this program starts itself), so peaks do not mix.
#include "utessaro.h"

#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsBetween(Clock::time_point start, Clock::time_point end)
{
    return std::chrono::duration<double, std::milli>(end - start).count();
}

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;  // kilobytes on Linux
}

const char* const kSentences[] = {
    "Die Schülerin schreibt über Äpfel, Birnen und Öl, die im Süden wachsen.",
    "Größere Übungen fördern Maß und Fleiß, sagt der Schüler in seiner Erörterung.",
    "Außerdem müssen wir überlegen, ob Hausaufgaben wirklich nötig sind.",
    "Zum Schluss möchte ich betonen, dass Übung den Meister macht – oder nicht?",
};

// A student text of about bytes UTF-8 bytes: numbered lines of German sentences
// separated by "\n", or, with oneLine, the sentences one after the other on one line.
QString studentText(std::size_t bytes, bool oneLine)
{
    std::string text;
    text.reserve(bytes + 200);
    for (std::size_t i = 0; text.size() < bytes; ++i) {
        if (oneLine) {
            text += kSentences[i % 4];
            text += ' ';
        } else {
            text += std::to_string(i + 1) + ". ";
            text += kSentences[i % 4];
            text += ' ';
            text += kSentences[(i + 1) % 4];
            text += '\n';
        }
    }
    if (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return QString::fromStdString(text);
}

// The system clipboard, with the moment each write returned noted.
class TimedClipboard final : public Clipboard {
public:
    bool setText(const QString& text) override
    {
        const bool copied = system_.setText(text);
        returnedAt = Clock::now();
        lastResult = copied;
        ++writes;
        return copied;
    }
    void releaseSelection() override { system_.releaseSelection(); }

    Clock::time_point returnedAt;
    bool lastResult = false;
    int writes = 0;

private:
    SystemClipboard system_;
};

// The application, noting every paint of any widget and how long the event loop is
// held by each event it delivers (the window cannot react meanwhile).
class WatchedApplication final : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        if (depth_ > 0)
            return QApplication::notify(receiver, event);
        ++depth_;
        const Clock::time_point start = Clock::now();
        const bool result = QApplication::notify(receiver, event);
        const double milliseconds = millisecondsBetween(start, Clock::now());
        --depth_;
        longestMs = std::max(longestMs, milliseconds);
        busyMs += milliseconds;
        return result;
    }

    void resetTimes()
    {
        longestMs = 0;
        busyMs = 0;
    }

    long paints = 0;
    double longestMs = 0;  // the longest single delivery since resetTimes()
    double busyMs = 0;     // all deliveries since resetTimes()

private:
    int depth_ = 0;
};

// Processes events until the window has painted and then stayed idle for 300 ms;
// returns the moment its last paint was done (or start, if it never painted).
Clock::time_point settle(const WatchedApplication& app, Clock::time_point start)
{
    Clock::time_point lastPaintDone = start;
    Clock::time_point lastActivity = Clock::now();
    bool painted = false;
    const Clock::time_point deadline = start + std::chrono::seconds(300);
    while (Clock::now() < deadline) {
        const long before = app.paints;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        const Clock::time_point now = Clock::now();
        if (app.paints != before) {
            painted = true;
            lastPaintDone = now;
            lastActivity = now;
        } else if (now - lastActivity > std::chrono::milliseconds(300) && painted) {
            break;
        }
        if (!painted && now - lastActivity > std::chrono::seconds(5))
            break;
    }
    return lastPaintDone;
}

// What another program gets when it pastes from the clipboard, as UTF-8 bytes.
QByteArray clipboardAsOthersSeeIt()
{
    QProcess xclip;
    QEventLoop loop;
    QObject::connect(&xclip, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&xclip, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    xclip.start(QStringLiteral("xclip"),
                {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard"),
                 QStringLiteral("-target"), QStringLiteral("UTF8_STRING")});
    // Our own event loop has to run meanwhile: this process is the one that answers.
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    loop.exec();
    if (xclip.state() != QProcess::NotRunning) {
        xclip.kill();
        xclip.waitForFinished();
        return {};
    }
    return xclip.exitCode() == 0 ? xclip.readAllStandardOutput() : QByteArray();
}

// One text in this process: prints its figures as one line of numbers for the parent.
int measureOne(int argc, char* argv[], bool oneLine, double megabytes)
{
    QApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    WatchedApplication app(argc, argv);
    // No blinking caret while timing: its repaints would look like the window still being
    // at work. It is switched on afterwards to see what it costs.
    QApplication::setCursorFlashTime(0);

    const QString text = studentText(static_cast<std::size_t>(megabytes * 1024 * 1024), oneLine);
    const QString expectedEnd = QStringLiteral("Es folgt nun der zu bewertende Text: ") +
                                QString(text).replace(QLatin1Char('\n'), QLatin1String("\r\n"));

    auto clipboardOwned = std::make_unique<TimedClipboard>();
    TimedClipboard& clipboard = *clipboardOwned;
    TForm1 form(std::move(clipboardOwned));
    auto* memo = form.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    auto* button = form.findChild<QPushButton*>(QStringLiteral("PromptButton"));
    if (!memo || !button) {
        std::fprintf(stderr, "Memo1 or PromptButton not found\n");
        return 1;
    }
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        std::fprintf(stderr, "the window was not shown\n");
        return 1;
    }
    form.activateWindow();
    memo->setFocus();
    settle(app, Clock::now());

    QGuiApplication::clipboard()->setText(text);
    QCoreApplication::processEvents();
    const double peakBefore = peakMegabytes();

    // Paste, as Ctrl+V does, until the field has laid out and painted the text.
    const Clock::time_point pasteStart = Clock::now();
    memo->paste();
    const Clock::time_point pasteReturned = Clock::now();
    const Clock::time_point pastePainted = settle(app, pasteReturned);
    const double peakAfterPaste = peakMegabytes();
    const bool pastedWhole = memo->document()->characterCount() - 1 == text.size();

    // The pasted text sitting in the field, with the caret blinking as usual: how long
    // the longest event holds the window, and how much of the time it is busy.
    const int idleMs = 3000;
    QApplication::setCursorFlashTime(1000);
    memo->clearFocus();
    memo->setFocus();
    const long paintsBeforeIdle = app.paints;
    app.resetTimes();
    {
        QEventLoop idle;
        QTimer::singleShot(idleMs, &idle, &QEventLoop::quit);
        idle.exec();
    }
    const double idleLongest = app.longestMs;
    const double idleBusyShare = app.busyMs / idleMs;
    const long idlePaints = app.paints - paintsBeforeIdle;
    QApplication::setCursorFlashTime(0);
    memo->clearFocus();
    memo->setFocus();
    settle(app, Clock::now());

    // The prompt button until the clipboard's write has returned; the confirmation
    // box is closed as soon as it is open, and the time it was open is left out.
    Clock::time_point boxClosed;
    QTimer closer;
    closer.setInterval(2);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            closer.stop();
            boxClosed = Clock::now();
            box->done(QMessageBox::Ok);
        }
    });
    closer.start();
    const Clock::time_point clickStart = Clock::now();
    button->click();
    const Clock::time_point clearedPainted = settle(app, Clock::now());

    // The copy, byte for byte, inside the program and as another program reads it.
    const QString copied = QGuiApplication::clipboard()->text(QClipboard::Clipboard);
    const QByteArray copiedBytes = copied.toUtf8();
    const bool exactInside = clipboard.writes == 1 && clipboard.lastResult &&
                             copiedBytes == QByteArray::fromStdString(Phrases.PROMPT) &&
                             copiedBytes.endsWith(expectedEnd.toUtf8());
    const QByteArray outside = clipboardAsOthersSeeIt();
    const bool exactOutside = outside == copiedBytes;

    // The peak resident memory of the whole run.
    const double peak = peakMegabytes();

    std::printf("%.1f %.1f %.1f %.1f %ld %.1f %.1f %d %d %d %.1f %.1f %.1f\n",
                millisecondsBetween(pasteStart, pasteReturned),
                millisecondsBetween(pasteStart, pastePainted), idleLongest, idleBusyShare * 100,
                idlePaints,
                millisecondsBetween(clickStart, clipboard.returnedAt),
                millisecondsBetween(boxClosed, clearedPainted),
                pastedWhole ? 1 : 0, exactInside ? 1 : 0, exactOutside ? 1 : 0, peakBefore,
                peakAfterPaste, peak);
    return 0;
}

struct Figures {
    double paste = 0, pastePainted = 0, idleLongest = 0, idleBusyPercent = 0;
    long idlePaints = 0;
    double toClipboard = 0, afterOk = 0;
    int pastedWhole = 0, exactInside = 0, exactOutside = 0;
    double peakBefore = 0, peakAfterPaste = 0, peak = 0;
};

// Runs this program on one text in a child process and reads its figures.
bool runChild(const char* kind, const char* megabytes, Figures& figures)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return false;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        execl("/proc/self/exe", "bench_large_text", kind, megabytes, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    std::string output;
    char buffer[512];
    ssize_t got = 0;
    while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0)
        output.append(buffer, static_cast<std::size_t>(got));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    return std::sscanf(output.c_str(), "%lf %lf %lf %lf %ld %lf %lf %d %d %d %lf %lf %lf",
                       &figures.paste, &figures.pastePainted, &figures.idleLongest,
                       &figures.idleBusyPercent, &figures.idlePaints, &figures.toClipboard,
                       &figures.afterOk, &figures.pastedWhole,
                       &figures.exactInside, &figures.exactOutside, &figures.peakBefore,
                       &figures.peakAfterPaste, &figures.peak) == 13;
}

template <typename Field>
double medianOf(const std::vector<Figures>& runs, Field field)
{
    std::vector<double> values;
    for (const Figures& figures : runs)
        values.push_back(static_cast<double>(figures.*field));
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Prints text padded with spaces to width columns, counting characters, not UTF-8 bytes.
void printCell(const std::string& text, int width, bool alignLeft)
{
    const int columns = static_cast<int>(
        std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
    const std::string padding(static_cast<std::size_t>(std::max(0, width - columns)), ' ');
    std::printf("%s", (alignLeft ? text + padding : padding + text).c_str());
}

template <typename Field>
double extremeOf(const std::vector<Figures>& runs, Field field, bool highest)
{
    double result = static_cast<double>(runs.front().*field);
    for (const Figures& figures : runs) {
        const double value = static_cast<double>(figures.*field);
        result = highest ? std::max(result, value) : std::min(result, value);
    }
    return result;
}

template <typename Field>
bool allOf(const std::vector<Figures>& runs, Field field)
{
    return std::all_of(runs.begin(), runs.end(), [&](const Figures& f) { return f.*field == 1; });
}

}  // namespace

int main(int argc, char* argv[])
{
    // "bench_large_text zeilen|eine-zeile MB" measures one text and prints raw figures;
    // without arguments it runs the standard texts several times and prints the table.
    if (argc == 3) {
        const bool oneLine = std::strcmp(argv[1], "eine-zeile") == 0;
        if (!oneLine && std::strcmp(argv[1], "zeilen") != 0) {
            std::fprintf(stderr, "usage: bench_large_text [zeilen|eine-zeile MB]\n");
            return 2;
        }
        int qtArgc = 1;
        return measureOne(qtArgc, argv, oneLine, std::atof(argv[2]));
    }
    if (argc != 1) {
        std::fprintf(stderr, "usage: bench_large_text [zeilen|eine-zeile MB]\n");
        return 2;
    }

    struct Case {
        const char* name;
        const char* kind;
        const char* megabytes;
    };
    const Case cases[] = {{"10 MB, viele Zeilen", "zeilen", "10"},
                          {"2 MB, eine Zeile", "eine-zeile", "2"}};
    const int runs = 5;

    std::vector<std::vector<Figures>> results(std::size(cases));
    bool allGood = true;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        for (int run = 0; run < runs; ++run) {
            Figures figures;
            if (runChild(cases[i].kind, cases[i].megabytes, figures)) {
                results[i].push_back(figures);
            } else {
                std::printf("%s: Lauf %d gescheitert\n", cases[i].name, run + 1);
                allGood = false;
            }
        }
        if (results[i].empty())
            return 1;
    }

    std::printf("Je Text %d Läufe in eigenen Prozessen: Median (kleinster–größter Wert).\n", runs);
    printCell("", 44, true);
    for (const Case& item : cases)
        printCell(item.name, 23, false);
    std::printf("\n");
    const auto timeRow = [&](const char* label, auto field) {
        printCell(label, 44, true);
        for (const auto& runsOfCase : results) {
            char cell[64];
            std::snprintf(cell, sizeof cell, "%.0f (%.0f-%.0f)", medianOf(runsOfCase, field),
                          extremeOf(runsOfCase, field, false), extremeOf(runsOfCase, field, true));
            printCell(cell, 23, false);
        }
        std::printf("\n");
    };
    const auto checkRow = [&](const char* label, auto field) {
        printCell(label, 44, true);
        for (const auto& runsOfCase : results)
            printCell(allOf(runsOfCase, field) ? "ja" : "NEIN", 23, false);
        std::printf("\n");
    };
    timeRow("Einfügen: paste() selbst (ms)", &Figures::paste);
    timeRow("Einfügen bis neu gemalt (ms)", &Figures::pastePainted);
    timeRow("danach, Cursor blinkt: längste Sperre (ms)", &Figures::idleLongest);
    timeRow("danach, Cursor blinkt: beschäftigt (%)", &Figures::idleBusyPercent);
    timeRow("Knopf: Klick bis setText zurück (ms)", &Figures::toClipboard);
    timeRow("nach OK bis das leere Feld gemalt ist (ms)", &Figures::afterOk);
    checkRow("ganzer Text im Feld", &Figures::pastedWhole);
    checkRow("Zwischenablage exakt (im Programm)", &Figures::exactInside);
    checkRow("Zwischenablage exakt (xclip, UTF-8)", &Figures::exactOutside);
    timeRow("Spitzenspeicher vor dem Einfügen (MB)", &Figures::peakBefore);
    timeRow("Spitzenspeicher nach dem Einfügen (MB)", &Figures::peakAfterPaste);
    timeRow("Spitzenspeicher am Ende (MB)", &Figures::peak);

    std::printf("Die Zwischenablage gehört beim Einfügen dem Programm selbst (kein Transfer über\n"
                "den X-Server). Der Spitzenspeicher vor dem Einfügen enthält die Kopien des Textes,\n"
                "die diese Messung selbst hält.\n");
    std::printf("Ziel: das Fenster friert beim Einfügen und am Knopf nicht länger als 1000 ms ein.\n");
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const double paste = medianOf(results[i], &Figures::pastePainted);
        const double button = medianOf(results[i], &Figures::toClipboard);
        std::printf("  %s: Einfügen %.0f ms, Knopf %.0f ms: %s\n", cases[i].name, paste, button,
                    paste <= 1000 && button <= 1000 ? "erfüllt" : "VERFEHLT");
    }
    return allGood ? 0 : 1;
}
