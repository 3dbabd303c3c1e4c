/*
 * Checks the size of the clipboard's bitmap and dumps its pels to a file. Both verbs ask the
 * driver for the bitmap within the look itself, so they judge what the clipboard holds at that
 * moment; the dump goes on through BitmapGrid, which reads and then writes.
 */
#include "scenario/ClipboardVerbs.h"

#include "platform/gpi/GpiApi.h"
#include "scenario/BitmapGrid.h"
#include "scenario/ScenarioContext.h"

void ClipboardVerbs::addTo(VerbTable& table)
{
    table.add({"expect-clipboard", "CX CY", 2, 2, VerbTiming::Started, expectClipboard});
    table.add({"dump-clipboard", "FILE", 1, 1, VerbTiming::Started, dumpClipboard});
}

VerbResult ClipboardVerbs::expectClipboard(ScenarioContext& context, const VerbArguments& args)
{
    LONG cx = 0;
    LONG cy = 0;
    if (!args.integer(0, &cx) || !args.integer(1, &cy))
        return args.wrongArguments();
    return context.poll([&] {
        HBITMAP bitmap = context.driver().clipboardBitmap();
        LONG width = 0, height = 0, planes = 0, bitCount = 0;
        // The size is asked for only when there is a handle; a handle whose size cannot be read
        // counts as no bitmap.
        if (!bitmap || !gpiBitmapSize(bitmap, &width, &height, &planes, &bitCount))
            return VerbResult::seen("no bitmap on the clipboard");
        if (width == cx && height == cy)
            return VerbResult::pass();
        return VerbResult::seen("a bitmap of " + std::to_string(width) + " x " + std::to_string(height));
    });
}

// PBM for a one-bit bitmap, PPM for a colour one, top row first.
VerbResult ClipboardVerbs::dumpClipboard(ScenarioContext& context, const VerbArguments& args)
{
    return context.lookOnce([&] {
        HBITMAP bitmap = context.driver().clipboardBitmap();
        // BitmapGrid::read also gives none when a pel cannot be read, so the message below covers
        // that case too.
        std::optional<PelGrid> grid = bitmap ? BitmapGrid::read(bitmap) : std::nullopt;
        if (!grid)
            return VerbResult::seen("no bitmap on the clipboard");
        return BitmapGrid::write(args[0], *grid);
    });
}
