#include "plot/PictureExport.h"

#include <cstring>
#include <memory>
#include <vector>

#include "platform/base/ReleaseRetry.h"
#include "platform/dos/DosApi.h"
#include "platform/gpi/GpiApi.h"
#include "platform/win/WinApi.h"
#include "plot/ExportFile.h"
#include "plot/PlotWindow.h"
#include "plot/SaveFileName.h"
#include "resources/dlg.h"
#include "plot/PlotHost.h"

namespace {

// 14 bytes of file header, 40 of information header and two colours of 4 bytes each: 14 + 40 + 8 =
// 62, which is also the offset of the first row.
constexpr ULONG BMP_HEADER_SIZE = 62;

// Memory from the platform's allocator, given back when it goes.
struct PlatformFree {
    void operator()(void* memory) const { platformFree(memory); }
};
using PlatformBuffer = std::unique_ptr<void, PlatformFree>;

void errorBox(const char* text)
{
    WinMessageBox(HWND_DESKTOP, plotHost().mainFrame(), text, "ERROR", 0, MB_ENTER);
}

// Stores the low byte first whatever the machine's own order, as BMP requires: 62 becomes 3E 00.
void put16(BYTE* at, ULONG value)
{
    at[0] = static_cast<BYTE>(value);
    at[1] = static_cast<BYTE>(value >> 8);
}

void put32(BYTE* at, ULONG value)
{
    put16(at, value & 0xFFFF);
    put16(at + 2, value >> 16);
}

// File header, information header and the two-colour table of a one-bit
// picture: colour 0 black, colour 1 white.
std::vector<BYTE> bmpHeader(LONG width, LONG height)
{
    std::vector<BYTE> header(BMP_HEADER_SIZE, 0);
    header[0] = 'B';
    header[1] = 'M';
    put32(&header[10], BMP_HEADER_SIZE);
    put32(&header[14], 40);
    put32(&header[18], static_cast<ULONG>(width));
    put32(&header[22], static_cast<ULONG>(height));
    put16(&header[26], 1);
    put16(&header[28], 1);
    // Bytes 54 to 57 are colour 0 and stay zero, which is black; 58 to 60 are the blue, green and
    // red of colour 1.
    header[58] = 255;
    header[59] = 255;
    header[60] = 255;
    return header;
}

bool writeAll(HFILE file, const BYTE* data, ULONG size)
{
    ULONG written = 0;
    // DosWrite can report NO_ERROR after writing less than asked, as on a full disk, so the count
    // is compared too.
    return DosWrite(file, data, size, &written) == NO_ERROR && written == size;
}

// Closes the file, again when the close failed before it took the handle,
// so that a failing close leaves no handle open.
void closeFile(HFILE file)
{
    releaseRetrying([file] { return DosClose(file) != ERROR_INVALID_HANDLE; });
}

// Creates the file only if it is new, then opens it for writing; false
// (after the message) when either step fails.
bool openNewFile(const char* name, HFILE* file)
{
    ULONG action = 0;
    const ULONG mode = OPEN_ACCESS_WRITEONLY | OPEN_SHARE_DENYNONE;
    if (DosOpen(name, file, &action, 0, FILE_NORMAL, OPEN_ACTION_FAIL_IF_EXISTS | OPEN_ACTION_CREATE_IF_NEW, mode,
                nullptr) != NO_ERROR) {
        plotHost().showMessage(plotHost().mainFrame(), IDMSG_CANNOT_OPEN_OUTPUT, MB_ERROR, Alarm::Off);
        return false;
    }
    closeFile(*file);
    if (DosOpen(name, file, &action, 0, FILE_NORMAL, OPEN_ACTION_OPEN_IF_EXISTS | OPEN_ACTION_CREATE_IF_NEW, mode,
                nullptr) != NO_ERROR) {
        plotHost().showMessage(plotHost().mainFrame(), IDMSG_CANNOT_OPEN_OUTPUT, MB_ERROR, Alarm::Off);
        return false;
    }
    return true;
}

enum class RowsWritten { All, WriteFailed, ReadFailed };

// Writes the rows bottom up, each complemented; stops at the first row
// that cannot be read from the bitmap or written.
RowsWritten writeRows(HFILE file, const PlotPicture& picture, BYTE* row, ULONG rowBytes, BITMAPINFO2* info)
{
    for (LONG y = 0; y < picture.height; ++y) {
        std::memset(row, 0, rowBytes);
        if (GpiQueryBitmapBits(picture.memoryPS, y, 1, row, info) != 1)
            return RowsWritten::ReadFailed;
        for (ULONG i = 0; i < rowBytes; ++i)
            row[i] = static_cast<BYTE>(~row[i]);
        if (!writeAll(file, row, rowBytes))
            return RowsWritten::WriteFailed;
    }
    return RowsWritten::All;
}

}  // namespace

int copyPictureToClipboard(PlotWindow& window)
{
    PlotPicture& picture = *window.picture;
    LONG width = picture.width;
    LONG height = picture.height;
    BITMAPINFOHEADER2 header{};
    header.cbFix = sizeof header;
    header.cx = static_cast<ULONG>(width);
    header.cy = static_cast<ULONG>(height);
    header.cPlanes = static_cast<USHORT>(picture.formatPlanes);
    header.cBitCount = static_cast<USHORT>(picture.formatBitCount);
    HBITMAP copy = GpiCreateBitmap(picture.memoryPS, &header, 0, nullptr, nullptr);
    if (!copy) {
        errorBox("Error GpiCreateBitmap !");
        return 0;
    }
    // From here until the original is selected again, anything drawn through memoryPS would land
    // in the copy.
    HBITMAP original = GpiSetBitmap(picture.memoryPS, copy);
    if (original == HBM_ERROR) {
        errorBox("Error GpiSetBitmap !");
        GpiDeleteBitmap(copy);
        return 0;
    }
    POINTL points[3] = {{0, 0}, {width, height}, {0, 0}};
    if (GpiWCBitBlt(picture.memoryPS, original, 3, points, ROP_NOTSRCCOPY, BBO_IGNORE) == GPI_ERROR) {
        // The original goes back before the copy is deleted, because a bitmap that is still
        // selected cannot be deleted.
        GpiSetBitmap(picture.memoryPS, original);
        errorBox("Error GpiWCBitBlt !");
        GpiDeleteBitmap(copy);
        return 0;
    }
    GpiSetBitmap(picture.memoryPS, original);
    HAB hab = plotHost().anchorBlock();
    WinOpenClipbrd(hab);
    // Once the clipboard accepts the bitmap the system owns it, so it is deleted here only when it
    // was refused.
    if (!WinSetClipbrdData(hab, copy, CF_BITMAP, CFI_HANDLE))
        GpiDeleteBitmap(copy);
    WinCloseClipbrd(hab);
    return 1;
}

int savePictureAsBmp(PlotWindow& window)
{
    PlotPicture& picture = *window.picture;
    if (picture.planes * picture.bitCount != 1) {
        DosBeep(60, 100);
        return 0;
    }
    ULONG rowBytes = ((picture.bitCount * static_cast<ULONG>(picture.width.load()) + 31) / 32) * picture.planes * 4;
    char name[CCHMAXPATH] = {};
    if (!askSaveFileName(name, "*.bmp"))
        return 0;
    if (isPngFileName(name))
        return savePictureAsPngFile(picture, name);
    // The buffers come before the file, so a shortage leaves no file behind.
    PlatformBuffer row(platformAlloc(rowBytes));
    PlatformBuffer info(platformAlloc(sizeof(BITMAPINFO2) + sizeof(RGB2)));
    if (!row || !info) {
        DosBeep(60, 100);
        return 0;
    }
    HFILE file = 0;
    if (!openNewFile(name, &file))
        return 0;
    std::vector<BYTE> header = bmpHeader(picture.width, picture.height);
    if (!writeAll(file, header.data(), BMP_HEADER_SIZE)) {
        errorBox("Fehler beim Schreiben !");
        closeFile(file);
        return 0;
    }
    auto* bits = static_cast<BITMAPINFO2*>(info.get());
    bits->cbFix = sizeof(BITMAPINFOHEADER2);
    bits->cPlanes = 1;
    bits->cBitCount = 1;
    const RowsWritten rows = writeRows(file, picture, static_cast<BYTE*>(row.get()), rowBytes, bits);
    if (rows != RowsWritten::All)
        errorBox("Fehler beim Schreiben !");
    closeFile(file);
    // A picture that could not be read is not saved: the rows before the
    // failed one go with the file.
    if (rows == RowsWritten::ReadFailed) {
        DosDelete(name);
        return 0;
    }
    return 1;
}
