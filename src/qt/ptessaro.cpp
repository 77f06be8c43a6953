// Program entry: brings Qt up in German, creates the main window and runs until it is
// closed; then ends, within a second, even where Qt's own shutdown stalls.
#include "translation.h"
#include "utessaro.h"

#include <QApplication>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// While it lives, the process ends with the given code once the time is up. Qt 6.4 on
// Wayland can wait forever on its way out for a thread that reads the display's events;
// the window is gone then, so nobody could see or end the process left behind.
class ExitDeadline {
public:
    ExitDeadline(std::chrono::milliseconds time, int code)
        : watcher_([this, time, code] {
              std::unique_lock lock(mutex_);
              if (!done_.wait_for(lock, time, [this] { return finished_; }))
                  std::_Exit(code);
          })
    {
    }
    ~ExitDeadline()
    {
        {
            std::lock_guard lock(mutex_);
            finished_ = true;
        }
        done_.notify_one();
        watcher_.join();
    }

    ExitDeadline(const ExitDeadline&) = delete;
    ExitDeadline& operator=(const ExitDeadline&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::thread watcher_;  // last: starts once the rest is there
};

}  // namespace

int main(int argc, char* argv[])
{
    // Sizes follow the monitor's resolution exactly, also at fractional scales.
    QApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    auto app = std::make_unique<QApplication>(argc, argv);
    installGermanTranslation(*app);

    int result = 0;
    {
        TForm1 form;
        Form1 = &form;
        form.show();
        result = QApplication::exec();
        Form1 = nullptr;
    }
    // The window and its texts are gone; Qt closes its connection to the desktop.
    const ExitDeadline deadline(std::chrono::milliseconds(500), result);
    app.reset();
    return result;
}
