// The frame of a calculation thread's run: the picture's size and bitmap,
// progress posts, the stop test, pels with the failure beep, and the one
// end of every calculation.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/win/WinTypes.h"
#include "plot/CalculationEnd.h"
#include "plot/CalculationJob.h"

// The bitmap format a picture takes among the display's: the poorest, or
// the richest for colour pictures and for grey levels (which also mark the
// picture as grey).
enum class PictureColours { Fewest, Most, GreyLevels };

// Whether a calculation may compute on the worker pool and set its pels
// out of their iteration order.
enum class ParallelDrawing { Allowed, OnePelPerCall };

class CalculationThread {
public:
    explicit CalculationThread(CalculationJob& job) : job_(job) {}

    // Gives picture and job the size W × H and creates the picture's bitmap
    // (kept in the job); returns the bitmap's memory presentation space. A
    // size no dialog accepts (below 1 or above 10000 pels, possible only
    // for records made elsewhere) is refused: one beep, nothing drawn, the
    // calculation ended; then there is no presentation space.
    std::optional<HPS> beginPicture(std::int32_t width, std::int32_t height,
                                    PictureColours colours = PictureColours::Fewest);

    // Posts UM_PROGRESS(percent) to the client.
    void postProgress(std::int32_t percent);

    // At the top of a step: posts the counter's percentage when it is due,
    // then moves the counter on.
    template <typename Counter>
    void step(Counter& counter)
    {
        std::int32_t percent;
        if (counter.next(percent))
            postProgress(percent);
        counter.advance();
    }

    // True once the window asked the calculation to stop.
    bool stopRequested() const { return job_.stopRequested == 1; }

    // Units may be computed ahead (on the pool, or on this thread alone when
    // it is the only lane) and their pels set later, unless the bitmap is
    // missing or a test has armed a failure: then every pel is set as it is
    // computed, and each failed one beeps as written.
    static ParallelDrawing parallelDrawing(HPS ps);

    // Says that the working storage of a calculation cannot be had: the
    // box "Not enough memory !" owned by the main window.
    static void showNotEnoughMemory();

    // Sets the pel (x, y) on PS; a failed pel beeps (60 Hz, 100 ms).
    static void setPelOrBeep(HPS ps, std::int32_t x, std::int32_t y);

    // Marks picture and job finished and, when completed, posts
    // UM_CALCDONE, after the window has handled the progress posted (see
    // endCalculation). The job may be released from then on.
    void end(CalculationEnd end);

    // As end, but the flags are set inside the process-wide critical
    // section before UM_CALCDONE is posted.
    void endLocked(CalculationEnd end);

    CalculationJob& job() { return job_; }

private:
    CalculationJob& job_;
};
