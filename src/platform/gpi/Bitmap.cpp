/*
 * Guards selection and deletion with the same mutex that lock() passes to PelAccess. A bitmap can
 * be marked deleted only while unselected, and can't be selected after that.
 */
#include "platform/gpi/Bitmap.h"

Bitmap::Bitmap(HBITMAP handle, LONG cx, LONG cy, LONG bitCount)
    : handle_(handle), cx_(cx), cy_(cy), bitCount_(bitCount), pels_(cx, cy, bitCount, 0)
{
}

bool Bitmap::select(HPS ps)
{
    std::lock_guard<std::mutex> guard(mutex_);
    if (deleted_ || (selectedIn_ != NULLHANDLE && selectedIn_ != ps))
        return false;
    selectedIn_ = ps;
    return true;
}

void Bitmap::deselect(HPS ps)
{
    std::lock_guard<std::mutex> guard(mutex_);
    // Deselecting from a space that doesn't hold the bitmap changes nothing.
    if (selectedIn_ == ps)
        selectedIn_ = NULLHANDLE;
}

HPS Bitmap::selectedIn() const
{
    std::lock_guard<std::mutex> guard(mutex_);
    return selectedIn_;
}

bool Bitmap::markDeleted()
{
    std::lock_guard<std::mutex> guard(mutex_);
    if (selectedIn_ != NULLHANDLE)
        return false;
    deleted_ = true;
    return true;
}
