// The entry check every platform call passes through. It knows nothing of
// who listens: the thread registry installs its activity note and, in test
// builds, the fault injector installs its check, each once at start-up.
#pragma once

// Notes that the calling thread made the platform call CALL.
using CallObserver = void (*)(const char* call);
// True when the platform call CALL must fail this time.
using CallFaultCheck = bool (*)(const char* call);

// True while some failure is armed.
using CallFaultsArmed = bool (*)();

void installCallObserver(CallObserver observer);
void installCallFaultCheck(CallFaultCheck check, CallFaultsArmed armed);

// Entry check used by every platform call: notes the calling thread's
// activity and returns true when the call must fail.
bool platformCallFails(const char* call);

// True while a failure is armed (tests only); calculations then keep to
// the path that makes one call per pel, so every failure shows as written.
bool platformCallsMayFail();
