// Runs the application's main thread beside the GUI thread, the way the
// process would start it, and tells the GUI thread (through its event
// loop, never by waiting) when it has returned and with which exit code.
#pragma once

#include <atomic>
#include <memory>

#include <QObject>

#include "platform/base/BaseTypes.h"
#include "platform/win/ApplicationRunner.h"

class ApplicationHost : public QObject {
    Q_OBJECT

public:
    explicit ApplicationHost(ApplicationEntry entry, QObject* parent = nullptr);
    ~ApplicationHost() override;

    // Starts the main thread; false when it could not be started.
    bool start();
    bool ended() const;
    int exitCode() const;

    // Stack of the application's main thread.
    static constexpr ULONG MAIN_STACK = 1024 * 1024;

signals:
    // The application's main routine returned (queued to the GUI thread).
    void finished(int code);

private:
    struct Shared;
    static void threadMain(void* shared);

    std::shared_ptr<Shared> shared_;
};
