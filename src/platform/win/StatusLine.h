// The status line of a frame window: a line of text and a progress in
// percent that the view shows at the foot of the frame. A frame whose
// client holds frames of its own shows the progress of the active one.
#pragma once

#include "platform/win/WinTypes.h"

// No progress to show.
constexpr LONG STATUS_NO_PROGRESS = -1;

// Sets the frame's status text; FALSE when hwnd is no frame.
BOOL WinSetStatusText(HWND frame, PCSZ text);
// Shows NOTE in the frame's status line over its text for DURATIONMS
// milliseconds; a later note replaces it. FALSE when hwnd is no frame.
BOOL WinSetStatusNote(HWND frame, PCSZ note, ULONG durationMs);
// Sets the frame's progress: 0 … 100, or STATUS_NO_PROGRESS; other values
// are refused with FALSE.
BOOL WinSetStatusProgress(HWND frame, LONG percent);
// The frame's status text as the line shows it now (a note while it lasts),
// cut to bufferLength − 1 characters; its length.
LONG WinQueryStatusText(HWND frame, LONG bufferLength, PSZ buffer);
// The frame's own progress (STATUS_NO_PROGRESS for none or no frame).
LONG WinQueryStatusProgress(HWND frame);
// The progress the frame's status line shows: that of the active frame in
// its client when the client has one, the frame's own otherwise.
LONG WinQueryShownProgress(HWND frame);
