/*
 * Finds a plot window by its title and checks its picture's size or pels, or writes pels to a
 * file. The expectations poll, and pictureWait tells them whether a mismatch can still change or
 * is final, which lets a wrong picture fail early. The dumps go through lookOnce and take what is
 * there. dump-picture reads the picture's bitmap, dump-window the surface of the client, and both
 * hand a PelGrid to BitmapGrid::write.
 */
#include "scenario/PictureVerbs.h"

#include "platform/gpi/GpiApi.h"
#include "platform/gpi/Surface.h"
#include "scenario/BitmapGrid.h"
#include "scenario/PelValue.h"
#include "scenario/ScenarioContext.h"

void PictureVerbs::addTo(VerbTable& table)
{
    table.add({"expect-picture", "TITLE CX CY", 3, 3, VerbTiming::Started, expectPicture});
    table.add({"expect-pel", "TITLE X Y VALUE", 4, 4, VerbTiming::Started, expectPel});
    table.add({"dump-picture", "TITLE FILE", 2, 2, VerbTiming::Started, dumpPicture});
    table.add({"dump-window", "TITLE FILE", 2, 2, VerbTiming::Started, dumpWindow});
}

VerbResult PictureVerbs::expectPicture(ScenarioContext& context, const VerbArguments& args)
{
    LONG cx = 0;
    LONG cy = 0;
    if (!args.integer(1, &cx) || !args.integer(2, &cy))
        return args.wrongArguments();
    // The window and its picture are looked up afresh on each look, so no handle is kept from one
    // look to the next.
    return context.poll([&] {
        return context.onWindow(args[0], [&](const PlotWindowInfo& window) {
            std::optional<PictureInfo> picture = context.inspector().picture(window.frame);
            if (!picture)
                return VerbResult::seen("no picture");
            // The size alone decides, so this can pass while the pels are still being calculated.
            if (picture->width == cx && picture->height == cy)
                return VerbResult::pass();
            return VerbResult::settledWhen(
                pictureWait(*picture),
                VerbResult::seen(std::to_string(picture->width) + " x " + std::to_string(picture->height)));
        });
    });
}

// The raw pel of the picture's bitmap, compared as PelValue says.
VerbResult PictureVerbs::expectPel(ScenarioContext& context, const VerbArguments& args)
{
    LONG x = 0;
    LONG y = 0;
    std::optional<PelValue> wanted = PelValue::parse(args[3]);
    if (!args.integer(1, &x) || !args.integer(2, &y) || !wanted)
        return args.wrongArguments();
    return context.poll([&] {
        return context.onWindow(args[0], [&](const PlotWindowInfo& window) {
            std::optional<PictureInfo> picture = context.inspector().picture(window.frame);
            LONG cx = 0, cy = 0, planes = 0, bitCount = 0;
            // The order matters: each test guards the one after it, and the last fills in the size
            // and bit count used below.
            if (!picture || !picture->bitmap || !gpiBitmapSize(picture->bitmap, &cx, &cy, &planes, &bitCount))
                return VerbResult::seen("the picture is not ready");
            // Must stay ahead of the pel read. Taken afterwards, a calculation that ended between
            // the two would make an outdated pel count as final.
            const VerbWait wait = pictureWait(*picture);
            // A value such as 5 cannot occur in a one-bit picture. Even so the line gives up only
            // once the picture is settled.
            if (!wanted->fits(bitCount))
                return VerbResult::settledWhen(wait, VerbResult::fail("a one-bit picture has only the pels 0 and 1"));
            ULONG raw = gpiBitmapPel(picture->bitmap, x, y);
            // Sorted out before matches, which would otherwise take the marker for a real pel.
            if (raw == GPI_NO_PEL)
                return VerbResult::settledWhen(wait,
                                               VerbResult::seen("no pel there in the " + std::to_string(cx) + " x " +
                                                                std::to_string(cy) + " picture"));
            if (wanted->matches(raw, bitCount))
                return VerbResult::pass();
            return VerbResult::settledWhen(wait, VerbResult::seen(PelValue::describe(raw, bitCount)));
        });
    });
}

// A picture whose calculation has finished and whose thread has ended no
// longer changes, so an expectation about it need not wait. Taken before
// the pels are read, so pels read after it are final.
VerbWait PictureVerbs::pictureWait(const PictureInfo& picture)
{
    // The finished flag alone is not enough: with a calculation thread that still runs the answer
    // is Retry. A thread number of 0 means there is none to wait for.
    if (picture.finished && (picture.calcThread == 0 || AppInspector::threadEnded(picture.calcThread)))
        return VerbWait::Settled;
    return VerbWait::Retry;
}

// Does not ask pictureWait, so a picture in the middle of its calculation is written as it stands;
// an expectation placed before this line can wait for the pels that matter.
VerbResult PictureVerbs::dumpPicture(ScenarioContext& context, const VerbArguments& args)
{
    return context.lookOnce([&] {
        return context.onWindow(args[0], [&](const PlotWindowInfo& window) {
            std::optional<PictureInfo> picture = context.inspector().picture(window.frame);
            // No picture, no bitmap and a bitmap that cannot be read all end as an empty grid, and
            // so in the same message.
            std::optional<PelGrid> grid =
                picture && picture->bitmap ? BitmapGrid::read(picture->bitmap) : std::nullopt;
            if (!grid)
                return VerbResult::seen("the picture is not ready");
            return BitmapGrid::write(args[1], *grid);
        });
    });
}

VerbResult PictureVerbs::dumpWindow(ScenarioContext& context, const VerbArguments& args)
{
    return context.lookOnce([&] {
        return context.onWindow(args[0], [&](const PlotWindowInfo& window) {
            // The shared pointer keeps the surface alive until the snapshot is taken, even if the
            // window lets go of it meanwhile.
            std::shared_ptr<Surface> surface = context.inspector().surface(window.client);
            if (!surface)
                return VerbResult::seen("the client has no surface");
            PelGrid grid;
            grid.kind = PelKind::Rgb;
            // One call yields the pels and their width and height, so the three agree with each
            // other.
            grid.pels = surface->snapshot(&grid.width, &grid.height);
            return BitmapGrid::write(args[1], grid);
        });
    });
}
