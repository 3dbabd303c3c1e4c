// axes=1: the PNG holds the plain PNG's picture pel by pel, the rulers'
// lines and ticks at the pels the calculations' tick functions give,
// labels beside their ticks and the caption below; axes=0 is the plain PNG.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <png.h>
#include <set>
#include <string>
#include <vector>

#include "calc/bifurcation/BifurcationRulers.h"
#include "calc/bifurcation/LogisticMapWindow.h"
#include "calc/construction/ConstructionRulers.h"
#include "calc/mandelbrot/MandelbrotRulers.h"
#include "image/AxesImage.h"
#include "image/TextFace.h"
#include "render/AxesOutput.h"
#include "render/RenderAnalysis.h"
#include "render/RenderRun.h"

namespace fs = std::filesystem;

namespace {

// Renders each set of arguments plain, with axes=0 and with axes=1, and checks the framed picture
// against rulers worked out here by the calculations' own ruler functions. The plain picture is
// first searched for inside the framed one, and the place found is the origin from which lines,
// ticks, labels and caption are measured. A case therefore pairs a command line with a function
// that builds the rulers for the same view, and the two have to be changed together. The caption's
// wording is checked apart from this, on the analysis object and without rendering.
struct AxesCase {
    const char* name;
    std::vector<std::string> arguments;
    std::function<FrameRulers()> rulers;
};

void PrintTo(const AxesCase& c, std::ostream* out)
{
    *out << c.name;
}

// Fills a job from parameters that repeat the command line of the two bifurcation cases and takes
// the rulers from its input. If a number here differed from the arguments, the ticks expected
// would belong to another view.
FrameRulers bifurcationCaseRulers(BifurcationShade shade)
{
    LogisticMapJob job;
    LogisticMapTraits::fillJob(LogisticMapParams{.lambdaMin = 2.9L,
                                                 .resolutionX = 301,
                                                 .resolutionY = 157,
                                                 .plotIterations = 250,
                                                 .shade = shade},
                               job);
    return bifurcationRulers(job.input, 301, 157);
}

const AxesCase cases[] = {
    {"OneBitDiagram",
     {"bifurcation", "lambdaMin=2.9", "resolutionX=301", "resolutionY=157", "plotIterations=250"},
     [] { return bifurcationCaseRulers(BifurcationShade::None); }},
    {"GreyShadedDiagram",
     {"bifurcation", "lambdaMin=2.9", "resolutionX=301", "resolutionY=157", "plotIterations=250", "shade=density"},
     [] { return bifurcationCaseRulers(BifurcationShade::Density); }},
    {"ColourMandelbrot",
     {"mandelbrot", "colorMode=0", "xMin=-2.1", "xMax=0.7", "yMin=-1.2", "yMax=1.1", "iterations=150",
      "resolutionX=233", "resolutionY=171"},
     [] {
         // Given by position: x bounds, y bounds, iterations, width and height, as in the
         // arguments above. The size follows once more as the picture the rulers belong to.
         return mandelbrotRulers(MandelbrotViewport{-2.1L, 0.7L, -1.2L, 1.1L, 150, 233, 171}, 233, 171);
     }},
    // Past the long double wall: the rulers come from the exact texts.
    {"DeepMandelbrot",
     {"mandelbrot", "xMin=-0.00000000000000000000000004", "xMax=0.00000000000000000000000006",
      "yMin=0.99999999999999999999999996", "yMax=1.00000000000000000000000006", "resolutionX=151", "resolutionY=121",
      "iterations=1500"},
     [] {
         // The bounds stay texts because the view is 1e-25 high around 1, while 80-bit long
         // doubles near 1 lie about 1e-19 apart: yMin and yMax would both be read as 1.
         const DeepViewport view{.xMin = "-0.00000000000000000000000004",
                                 .xMax = "0.00000000000000000000000006",
                                 .yMin = "0.99999999999999999999999996",
                                 .yMax = "1.00000000000000000000000006",
                                 .iterations = 1500,
                                 .width = 151,
                                 .height = 121};
         return mandelbrotRulers(view, *eightyBitViewport(view), 151, 121);
     }},
    {"ColourConstruction",
     {"construction", "resolutionX=211", "resolutionY=187", "startValues=0.3", "steps=3"},
     [] { return constructionRulers(211, 187); }},
};

// Pels row by row from the top, channels side by side and no padding between rows. A width of 0
// stands for a file that could not be read.
struct Image {
    std::int32_t width = 0;
    std::int32_t height = 0;
    int channels = 1;
    std::vector<png_byte> pels;

    const png_byte* at(std::int32_t x, std::int32_t y) const
    {
        // With 233 columns and 3 channels, the pel at x = 2, y = 1 starts at byte (233 + 2) * 3 =
        // 705. Nothing checks the range, so callers keep x and y inside the picture.
        return pels.data() + (static_cast<std::size_t>(y) * width + x) * channels;
    }
    bool black(std::int32_t x, std::int32_t y) const
    {
        for (int c = 0; c < channels; ++c) {
            if (at(x, y)[c] != 0)
                return false;
        }
        return true;
    }
    // Looser than black(): the first channel below half is enough, so the softened edges of
    // letters count as ink where they are dark.
    bool inked(std::int32_t x, std::int32_t y) const { return at(x, y)[0] < 128; }
};

// The file's colour type from its header, and its pels in that many
// channels (a one-bit file read as levels 0 and 255).
bool isColourFile(const fs::path& path)
{
    // Byte 25 of a PNG is the colour type: 8 bytes of signature, 8 of chunk length and name, 4
    // each of width and height, then the bit depth at 24. The size is tested first so that a
    // shorter file is not read past its end.
    const std::string file = readWholeFile(path);
    return file.size() > 25 && (file[25] & PNG_COLOR_MASK_COLOR);
}

Image readImage(const fs::path& path, int channels)
{
    png_image image{};
    // libpng refuses the image unless the version is set before the first call.
    image.version = PNG_IMAGE_VERSION;
    Image read;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return read;
    // The format is chosen between the two read calls: libpng converts the pels to it, and
    // PNG_IMAGE_SIZE below depends on it.
    image.format = channels == 3 ? PNG_FORMAT_RGB : PNG_FORMAT_GRAY;
    read.pels.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 asks for tightly packed rows, which at() relies on. After a failure an
    // empty Image is returned, not the buffer already sized.
    if (!png_image_finish_read(&image, nullptr, read.pels.data(), 0, nullptr))
        return Image{};
    read.width = static_cast<std::int32_t>(image.width);
    read.height = static_cast<std::int32_t>(image.height);
    read.channels = channels;
    return read;
}

bool holdsAt(const Image& outer, const Image& inner, std::int32_t left, std::int32_t top)
{
    // The row length is taken from the inner image and used on both, so both must have the same
    // number of channels and the inner one must lie wholly inside the outer at this place.
    const std::size_t rowBytes = static_cast<std::size_t>(inner.width) * inner.channels;
    for (std::int32_t y = 0; y < inner.height; ++y) {
        if (!std::equal(inner.at(0, y), inner.at(0, y) + rowBytes, outer.at(left, top + y)))
            return false;
    }
    return true;
}

class RenderAxesTest : public ::testing::TestWithParam<AxesCase> {};

TEST_P(RenderAxesTest, PictureUnchangedInsideItsRulers)
{
    const AxesCase& c = GetParam();
    ScratchFolder folder;
    // Takes the arguments by value, so the output options added here do not reach the case's own
    // list.
    auto withOutput = [&](std::vector<std::string> arguments, const char* file) {
        arguments.insert(arguments.end(), {"-o", file, "--quiet"});
        return runRender(arguments, folder.path());
    };
    ASSERT_EQ(withOutput(c.arguments, "plain.png").status, 0);
    std::vector<std::string> off = c.arguments;
    off.push_back("axes=0");
    ASSERT_EQ(withOutput(off, "off.png").status, 0);
    EXPECT_TRUE(readWholeFile(folder.path() / "off.png") == readWholeFile(folder.path() / "plain.png"))
        << "axes=0 differs from the plain PNG";
    std::vector<std::string> on = c.arguments;
    on.push_back("axes=1");
    const RenderRun run = withOutput(on, "axes.png");
    ASSERT_EQ(run.status, 0) << run.errorOutput;

    // Both files are read in the framed file's channels, so their bytes can be compared directly
    // even where the stored formats differ.
    const int channels = isColourFile(folder.path() / "axes.png") ? 3 : 1;
    EXPECT_EQ(channels == 3, isColourFile(folder.path() / "plain.png")) << "a colour picture framed in colour";
    const Image plain = readImage(folder.path() / "plain.png", channels);
    const Image framed = readImage(folder.path() / "axes.png", channels);
    ASSERT_GT(plain.width, 0);
    ASSERT_GT(framed.width, plain.width);
    ASSERT_GT(framed.height, plain.height);

    // The picture stands at exactly one place, with room for the rulers.
    std::vector<std::pair<std::int32_t, std::int32_t>> places;
    // Every offset at which the picture fits is tried. More than one match, as a blank picture
    // could give, would leave the origin of all later checks open.
    for (std::int32_t top = 0; top + plain.height <= framed.height; ++top) {
        for (std::int32_t left = 0; left + plain.width <= framed.width; ++left) {
            if (holdsAt(framed, plain, left, top))
                places.emplace_back(left, top);
        }
    }
    ASSERT_EQ(places.size(), 1u) << "places of the picture in the framed image";
    const auto [left, top] = places.front();
    const std::int32_t bottom = top + plain.height; // the row under the picture
    // With left greater than the tick length, the tip column left - 1 - kAxisTickLength is at
    // least 0; the next check does the same for the tip row below. The pel reads further down rely
    // on both.
    ASSERT_GT(left, kAxisTickLength);
    ASSERT_GT(framed.height - bottom, kAxisTickLength);

    const FrameRulers rulers = c.rulers();
    ASSERT_FALSE(rulers.horizontal.ticks.empty());
    ASSERT_FALSE(rulers.vertical.ticks.empty());
    // The lines along both edges.
    for (std::int32_t x = 0; x < plain.width; ++x)
        ASSERT_TRUE(framed.black(left + x, bottom)) << "bottom line at column " << x;
    for (std::int32_t y = 0; y < plain.height; ++y)
        ASSERT_TRUE(framed.black(left - 1, top + y)) << "left line at row " << y;

    // Ticks reach out from the lines at the ticks' pels, and nowhere else.
    std::set<std::int32_t> wantColumns;
    for (const RulerTick& tick : rulers.horizontal.ticks) {
        wantColumns.insert(left + tick.pel);
        for (std::int32_t d = 1; d <= kAxisTickLength; ++d)
            EXPECT_TRUE(framed.black(left + tick.pel, bottom + d)) << "tick " << tick.label;
    }
    std::set<std::int32_t> tipColumns;
    for (std::int32_t x = 0; x < framed.width; ++x) {
        // The row of the tick tips is read over the whole image width, so a tick too many shows up
        // as well as a missing one, even outside the picture's columns.
        if (framed.inked(x, bottom + kAxisTickLength))
            tipColumns.insert(x);
    }
    EXPECT_EQ(tipColumns, wantColumns);
    std::set<std::int32_t> wantRows;
    for (const RulerTick& tick : rulers.vertical.ticks) {
        // Vertical ticks count from the bottom while image rows count from the top: in a picture
        // 157 high, pel 0 is row top + 156.
        const std::int32_t row = top + plain.height - 1 - tick.pel;
        wantRows.insert(row);
        for (std::int32_t d = 1; d <= kAxisTickLength; ++d)
            EXPECT_TRUE(framed.black(left - 1 - d, row)) << "tick " << tick.label;
    }
    std::set<std::int32_t> tipRows;
    for (std::int32_t y = top; y < bottom; ++y) {
        if (framed.inked(left - 1 - kAxisTickLength, y))
            tipRows.insert(y);
    }
    EXPECT_EQ(tipRows, wantRows);

    // A label in the box beside or under each tick.
    auto inkIn = [&](std::int32_t x0, std::int32_t x1, std::int32_t y0, std::int32_t y1) {
        // The box is half open and cut to the image, so a label box may hang over the border; a
        // box with nothing left holds no ink.
        for (std::int32_t y = std::max(0, y0); y < std::min(framed.height, y1); ++y) {
            for (std::int32_t x = std::max(0, x0); x < std::min(framed.width, x1); ++x) {
                if (framed.inked(x, y))
                    return true;
            }
        }
        return false;
    };
    const TextFace face(kAxesFontFamily, kAxesFontPels);
    ASSERT_TRUE(face.usable());
    const std::int32_t labelTop = bottom + kAxisTickLength + 1;
    // A bottom label is left out where it would run into the one before.
    for (std::size_t i = 0; i < rulers.horizontal.ticks.size(); ++i) {
        const RulerTick& tick = rulers.horizontal.ticks[i];
        const RulerTick* before = i > 0 ? &rulers.horizontal.ticks[i - 1] : nullptr;
        // Labels are taken as centred on their ticks: widths of 20 and 30 need (20 + 30) / 2 = 25
        // pels between the ticks plus three gaps. Closer ones are not checked. The distance is to
        // the tick just before, whether or not that one was checked.
        if (before &&
            tick.pel - before->pel < (face.advance(tick.label) + face.advance(before->label)) / 2 + 3 * kAxisGap)
            continue;
        // Seven columns around the tick, from 3 before it to 3 after.
        EXPECT_TRUE(inkIn(left + tick.pel - 3, left + tick.pel + 4, labelTop, labelTop + face.lineHeight()))
            << "label " << tick.label;
    }
    for (const RulerTick& tick : rulers.vertical.ticks) {
        const std::int32_t row = top + plain.height - 1 - tick.pel;
        // The box ends just before the column of the tick tips, so the tick's own ink cannot pass
        // for a label.
        EXPECT_TRUE(inkIn(0, left - 1 - kAxisTickLength, row - 3, row + 4)) << "label " << tick.label;
    }
    // The caption on the last line, left of which nothing lies.
    const std::int32_t captionTop = framed.height - kAxisGap - face.lineHeight();
    EXPECT_TRUE(inkIn(0, framed.width, captionTop, framed.height)) << "caption";
    // Two line heights under the ticks are left out of this check; from there down to the caption
    // no ink may lie.
    EXPECT_FALSE(inkIn(0, framed.width, labelTop + 2 * face.lineHeight(), captionTop)) << "between name and caption";
}

INSTANTIATE_TEST_SUITE_P(Pictures, RenderAxesTest, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<AxesCase>& info) { return info.param.name; });

// The caption names every field of the record as applied: the exact text
// typed for a coordinate, the shortest text of a default, the buttons and
// the renderer's own fields.
TEST(RenderAxesCaption, FieldsOfTheRecordAsApplied)
{
    struct CaptionCase {
        const char* analysis;
        std::vector<FieldSetting> settings;
        std::vector<std::string> parts;
    };
    // The blanks in the parts mark where a field ends or begins: "lambdaMax=4 " would not be found
    // in a caption that wrote 4.0.
    const CaptionCase captions[] = {
        {"mandelbrot",
         {{"xMin", "-0.743644786000000000000000001"}, {"iterations", "200"}},
         {"xMin=-0.743644786000000000000000001 ", "xMax=1.5 ", "iterations=200 ", "colorMode=1"}},
        {"bifurcation",
         {{"lambdaMin", "2.9"}, {"shade", "density"}},
         {"lambdaMin=2.9 ", "lambdaMax=4 ", " shade=density"}},
        {"construction",
         {{"startValues", "0.2,0.35"}, {"steps", "4"}},
         {"lambda=4 ", " startValues=0.2,0.35 steps=4 iterateN=1"}},
    };
    for (const CaptionCase& c : captions) {
        SCOPED_TRACE(c.analysis);
        std::unique_ptr<RenderAnalysis> analysis = makeRenderAnalysis(c.analysis);
        ASSERT_EQ(analysis->apply(c.settings), "");
        const std::string caption = analysis->caption();
        EXPECT_EQ(caption.find('\n'), std::string::npos);
        for (const std::string& part : c.parts)
            EXPECT_NE(caption.find(part), std::string::npos) << part << " in " << caption;
    }
}

} // namespace
