// Kernel services: threads, timing and sound, the critical section, process
// exit, memory and files. Each call reports failure through its APIRET the
// way the platform does, and each can be made to fail by FaultInjector under
// its own name ("alloc" for memory).
#pragma once

#include <cstddef>

#include "platform/base/BaseTypes.h"

// DosWaitThread options.
constexpr ULONG DCWW_WAIT = 0;
constexpr ULONG DCWW_NOWAIT = 1;

// DosExit actions.
constexpr ULONG EXIT_THREAD = 0;
constexpr ULONG EXIT_PROCESS = 1;

// DosExitList order codes (low byte; the high byte is an ordering hint).
constexpr ULONG EXLST_ADD = 1;
constexpr ULONG EXLST_REMOVE = 2;
constexpr ULONG EXLST_EXIT = 3;

// Reason passed to exit-list routines when the process ends normally.
constexpr ULONG TC_EXIT = 0;

// DosOpen flags: what to do when the file exists (low nibble) and when it
// does not (high nibble).
constexpr ULONG OPEN_ACTION_FAIL_IF_EXISTS = 0x0000;
constexpr ULONG OPEN_ACTION_OPEN_IF_EXISTS = 0x0001;
constexpr ULONG OPEN_ACTION_REPLACE_IF_EXISTS = 0x0002;
constexpr ULONG OPEN_ACTION_FAIL_IF_NEW = 0x0000;
constexpr ULONG OPEN_ACTION_CREATE_IF_NEW = 0x0010;

// DosOpen mode: access (low bits) and sharing. Sharing modes are accepted
// but not enforced; POSIX has no mandatory share locks.
constexpr ULONG OPEN_ACCESS_READONLY = 0x0000;
constexpr ULONG OPEN_ACCESS_WRITEONLY = 0x0001;
constexpr ULONG OPEN_ACCESS_READWRITE = 0x0002;
constexpr ULONG OPEN_SHARE_DENYREADWRITE = 0x0010;
constexpr ULONG OPEN_SHARE_DENYWRITE = 0x0020;
constexpr ULONG OPEN_SHARE_DENYREAD = 0x0030;
constexpr ULONG OPEN_SHARE_DENYNONE = 0x0040;

// Action reported by DosOpen.
constexpr ULONG FILE_EXISTED = 1;
constexpr ULONG FILE_CREATED = 2;
constexpr ULONG FILE_TRUNCATED = 3;

// File attributes.
constexpr ULONG FILE_NORMAL = 0;

// DosAllocMem flags. Memory is always committed and zero-filled.
constexpr ULONG PAG_READ = 1;
constexpr ULONG PAG_WRITE = 2;
constexpr ULONG PAG_COMMIT = 0x10;

// Error codes.
constexpr APIRET ERROR_FILE_NOT_FOUND = 2;
constexpr APIRET ERROR_ACCESS_DENIED = 5;
constexpr APIRET ERROR_INVALID_HANDLE = 6;
constexpr APIRET ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr APIRET ERROR_WRITE_FAULT = 29;
constexpr APIRET ERROR_INVALID_PARAMETER = 87;
constexpr APIRET ERROR_OPEN_FAILED = 110;
constexpr APIRET ERROR_NOT_OWNER = 288;
constexpr APIRET ERROR_THREAD_NOT_TERMINATED = 294;
constexpr APIRET ERROR_INVALID_THREADID = 309;

// ---- Threads ----

// Starts start(arg) on a new thread whose stack is at least stackSize bytes
// (raised to 1 MiB and to whole pages). Returns the thread's id, or 0 when
// the thread could not be started (fault name "beginThread").
TID beginThread(void (*start)(void*), ULONG stackSize, void* arg);

// Waits for thread *tid to end (DCWW_WAIT) or only checks (DCWW_NOWAIT).
// NO_ERROR once it has ended, ERROR_THREAD_NOT_TERMINATED when DCWW_NOWAIT
// finds it running, ERROR_INVALID_THREADID for an id beginThread never
// returned or for the calling thread itself.
APIRET DosWaitThread(TID* tid, ULONG option);

// Sleeps for ms milliseconds; 0 gives up the rest of the time slice.
APIRET DosSleep(ULONG ms);

// Sounds a tone: records it, hands it to the sound sink and takes its
// duration unless beep timing is instant.
APIRET DosBeep(ULONG frequency, ULONG duration);

// Enters / leaves the process-wide recursive critical section. Leaving
// without having entered on this thread returns ERROR_NOT_OWNER.
APIRET DosEnterCritSec();
APIRET DosExitCritSec();

// ---- Process exit ----

// Adds (EXLST_ADD) or removes (EXLST_REMOVE) an exit-list routine;
// EXLST_EXIT is a routine saying it has finished.
APIRET DosExitList(ULONG orderCode, void (*routine)(ULONG));

// Runs every registered exit routine once, in registration order, passing
// reason, and empties the list. Called by the runtime when the program ends.
void runExitList(ULONG reason);

// EXIT_PROCESS records result as the exit code, runs the exit list and calls
// the process-exit hook, if any; without a hook it returns NO_ERROR so the
// caller can unwind. EXIT_THREAD is not supported (ERROR_INVALID_PARAMETER).
APIRET DosExit(ULONG action, ULONG result);

// True once DosExit(EXIT_PROCESS) was called; stores its code in *code.
bool processExitRequested(ULONG* code);
void resetProcessExit();
// Sets the routine DosExit(EXIT_PROCESS) calls last; nullptr for none.
void setProcessExitHook(void (*hook)(ULONG code));

// ---- Memory ----

// Allocates size zeroed bytes into *p. ERROR_NOT_ENOUGH_MEMORY on failure
// (fault name "alloc") and above what the machine can give, ERROR_INVALID_PARAMETER for size 0 or null p.
APIRET DosAllocMem(PVOID* p, ULONG size, ULONG flags);
// Frees memory from DosAllocMem; ERROR_INVALID_PARAMETER for anything else.
APIRET DosFreeMem(PVOID p);

// Zeroed allocation for the layer's own objects and the calculations'
// working storage; nullptr on failure (fault name "alloc") and for a size
// above what the machine can give (MachineMemory::availableBytes). Release with
// platformFree.
void* platformAlloc(std::size_t size);
void platformFree(void* p);

// ---- Files ----

// Opens or creates name according to openFlags and openMode and stores the
// handle in *file and what happened (FILE_EXISTED / FILE_CREATED /
// FILE_TRUNCATED) in *action. A created or replaced file gets initialSize
// bytes. ERROR_OPEN_FAILED when the file exists or is missing against the
// flags, ERROR_ACCESS_DENIED when permissions forbid it.
APIRET DosOpen(PCSZ name, HFILE* file, ULONG* action, ULONG initialSize, ULONG attribute,
               ULONG openFlags, ULONG openMode, PVOID reserved);

// Writes all count bytes of buffer; *written gets the bytes written.
// ERROR_WRITE_FAULT when the file cannot take them.
APIRET DosWrite(HFILE file, const void* buffer, ULONG count, ULONG* written);

// Closes a handle from DosOpen; ERROR_INVALID_HANDLE for any other. The
// handle is released whatever else the answer is; after
// ERROR_INVALID_HANDLE a handle from DosOpen is still open.
APIRET DosClose(HFILE file);

// Removes the file name. ERROR_FILE_NOT_FOUND when there is none,
// ERROR_ACCESS_DENIED when permissions forbid it or name is a directory.
APIRET DosDelete(PCSZ name);

// Handles from DosOpen not yet closed (for checks that nothing is left).
std::size_t dosOpenFileCount();
