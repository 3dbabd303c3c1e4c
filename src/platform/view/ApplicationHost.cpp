#include "platform/view/ApplicationHost.h"

#include <mutex>

#include "platform/dos/DosApi.h"

// What the main thread shares with the host; it outlives a host destroyed
// while the application still runs.
struct ApplicationHost::Shared {
    ApplicationEntry entry;
    std::mutex lock;
    ApplicationHost* host = nullptr;  // cleared by the host's destructor
    std::atomic<bool> ended{false};
    std::atomic<int> exitCode{0};
};

ApplicationHost::ApplicationHost(ApplicationEntry entry, QObject* parent)
    : QObject(parent), shared_(std::make_shared<Shared>())
{
    shared_->entry = entry;
    shared_->host = this;
}

ApplicationHost::~ApplicationHost()
{
    std::lock_guard<std::mutex> guard(shared_->lock);
    shared_->host = nullptr;
}

bool ApplicationHost::start()
{
    auto* handed = new std::shared_ptr<Shared>(shared_);
    if (beginThread(threadMain, MAIN_STACK, handed) != 0)
        return true;
    delete handed;
    return false;
}

bool ApplicationHost::ended() const
{
    return shared_->ended.load();
}

int ApplicationHost::exitCode() const
{
    return shared_->exitCode.load();
}

// The application's main thread: runs the application, then tells the
// host, if it still exists, on the GUI thread.
void ApplicationHost::threadMain(void* handed)
{
    std::shared_ptr<Shared> shared = *static_cast<std::shared_ptr<Shared>*>(handed);
    delete static_cast<std::shared_ptr<Shared>*>(handed);
    int code = ApplicationRunner::run(shared->entry);
    shared->exitCode = code;
    shared->ended = true;
    std::lock_guard<std::mutex> guard(shared->lock);
    if (ApplicationHost* host = shared->host)
        QMetaObject::invokeMethod(host, [host, code] { emit host->finished(code); }, Qt::QueuedConnection);
}
