// vorlix-render's pictures are the window's: for each analysis the same
// record rendered by the program (a process without a display) and by the
// headless application's window; the BMP files byte for byte, the PNG
// image pel by pel against the window's bitmap.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <png.h>
#include <string>
#include <vector>

#include "calc/autocorrelation/AutocorrelationWindow.h"
#include "calc/bifurcation/BifurcationVisits.h"
#include "calc/bifurcation/LogisticMapWindow.h"
#include "calc/density/InvariantDensityWindow.h"
#include "calc/liapunov/LiapunovWindow.h"
#include "calc/mandelbrot/MandelbrotWindow.h"
#include "calc/spectrum/PowerSpectrumWindow.h"
#include "platform/dos/DosApi.h"
#include "dialogs/NumberText.h"
#include "platform/gpi/GpiApi.h"
#include "platform/win/DialogApi.h"
#include "plot/PlotPopupMenu.h"
#include "render/RenderRun.h"
#include "support/AppFixture.h"

namespace fs = std::filesystem;

namespace {

// One record: the program's arguments and the same record for the window.
struct RenderCase {
    // Doubles as the last part of the test's name through the generator at the end of the suite,
    // so it must be unique and made of letters, digits and underscores alone.
    const char* name;
    std::vector<std::string> arguments;
    // A plain function pointer, which the lambdas in the table can turn into because they capture
    // nothing. The test calls it once the application is up.
    void (*start)();
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in messages;
// without it a failure would show the raw bytes of the struct.
void PrintTo(const RenderCase& c, std::ostream* out)
{
    *out << c.name;
}

// Window has to be named by the caller, while Params is deduced from the record passed in.
template <typename Window, typename Params>
void startWithStack(Params params, ULONG stack)
{
    // The thread gets a heap copy because the caller's record ends with the lambda, possibly
    // before the thread reads it.
    beginThread(Window::runWindowThread, stack, new Params(params));
}

// Each entry states one record twice, as text for the program and as a struct for the window, so a
// field changed in one half has to change in the other. Fields named in neither half come from
// each side's own defaults, which are thereby compared as well.
const RenderCase cases[] = {
    {"Bifurcation",
     {"bifurcation", "lambdaMin=2.9", "resolutionX=301", "resolutionY=157", "plotIterations=250"},
     [] {
         // 2.9 has no exact binary value, so where long double is wider than double the program
         // must parse the text at full precision to arrive at 2.9L. The odd width also matters for
         // a one-bit BMP: 301 pels pad to 320 bits, or 40 bytes a row, and the padding takes part
         // in the byte comparison.
         startWithStack<LogisticMapWindow>(
             LogisticMapParams{.lambdaMin = 2.9L, .resolutionX = 301, .resolutionY = 157, .plotIterations = 250},
             128000);
     }},
    {"ClippedBifurcation",
     {"bifurcation", "lambdaMin=3.4", "resolutionX=203", "resolutionY=97", "clipFrom=0.3", "clipTo=0.9", "--threads",
      "1"},
     [] {
         // "--threads 1" stands only in the program's arguments and has no counterpart in the
         // record: the thread count must not change the picture.
         startWithStack<LogisticMapWindow>(LogisticMapParams{.lambdaMin = 3.4L,
                                                             .resolutionX = 203,
                                                             .resolutionY = 97,
                                                             .clipFrom = 0.3L,
                                                             .clipTo = 0.9L},
                                           128000);
     }},
    {"ShadedBifurcation",
     {"bifurcation", "lambdaMin=2.9", "resolutionX=151", "resolutionY=97", "plotIterations=900", "shade=density"},
     [] {
         // The text "density" and BifurcationShade::Density name the same choice; the enumerator
         // has to be the one the program's parser maps the word to.
         startWithStack<LogisticMapWindow>(LogisticMapParams{.lambdaMin = 2.9L,
                                                             .resolutionX = 151,
                                                             .resolutionY = 97,
                                                             .plotIterations = 900,
                                                             .shade = BifurcationShade::Density},
                                           128000);
     }},
    {"Liapunov",
     {"liapunov", "lambdaMin=2.5", "resolutionX=211", "resolutionY=121", "periodT=777"},
     [] {
         startWithStack<LiapunovWindow>(
             LiapunovParams{.lambdaMin = 2.5L, .resolutionX = 211, .resolutionY = 121, .periodT = 777}, 128000);
     }},
    {"LogarithmicSpectrum",
     {"spectrum", "iterations=700", "kStart=0", "kEnd=555", "logarithmic=1", "resolutionX=211", "resolutionY=87"},
     [] {
         // This window brings its own stack size as a constant, which is why startWithStack takes
         // the stack as an argument instead of fixing 128000.
         startWithStack<PowerSpectrumWindow>(PowerSpectrumParams{.iterations = 700,
                                                                 .kStart = 0,
                                                                 .kEnd = 555,
                                                                 .logarithmic = 1,
                                                                 .resolutionX = 211,
                                                                 .resolutionY = 87},
                                             PowerSpectrumWindow::WINDOW_STACK);
     }},
    {"Density",
     {"density", "lambda=3.8", "resolutionX=173", "resolutionY=91", "iterations=20000"},
     [] {
         startWithStack<InvariantDensityWindow>(
             InvariantDensityParams{.lambda = 3.8L, .resolutionX = 173, .resolutionY = 91, .iterations = 20000},
             128000);
     }},
    {"Autocorrelation",
     {"autocorrelation", "lambda=3.7", "averagingIterations=333", "correlationIterations=555", "resolutionX=123",
      "resolutionY=77"},
     [] {
         startWithStack<AutocorrelationWindow>(AutocorrelationParams{.lambda = 3.7L,
                                                                     .averagingIterations = 333,
                                                                     .correlationIterations = 555,
                                                                     .resolutionX = 123,
                                                                     .resolutionY = 77},
                                               128000);
     }},
    {"Mandelbrot",
     {"mandelbrot", "xMin=-1.5", "xMax=0.5", "yMin=-0.75", "yMax=0", "resolutionX=211", "resolutionY=137"},
     [] {
         // The view covers only the lower half-plane, so a picture written upside down cannot
         // match. The next case runs from -1 to 1, symmetric about the real axis, and would hardly
         // show such a flip.
         startWithStack<MandelbrotWindow>(MandelbrotParams{.xMin = -1.5L,
                                                           .xMax = 0.5L,
                                                           .yMin = -0.75L,
                                                           .yMax = 0.0L,
                                                           .resolutionX = 211,
                                                           .resolutionY = 137},
                                          128000);
     }},
    {"MandelbrotColour",
     {"mandelbrot", "xMin=-1.5", "xMax=0.5", "yMin=-1", "yMax=1", "resolutionX=157", "resolutionY=131", "colorMode=0"},
     [] {
         startWithStack<MandelbrotWindow>(MandelbrotParams{.xMin = -1.5L,
                                                           .xMax = 0.5L,
                                                           .yMin = -1.0L,
                                                           .yMax = 1.0L,
                                                           .resolutionX = 157,
                                                           .resolutionY = 131,
                                                           .colorMode = 0},
                                          128000);
     }},
    // The smooth colouring the popup's "Palette" items choose.
    {"MandelbrotSmooth",
     {"mandelbrot", "xMin=-0.8", "xMax=-0.7", "yMin=0.05", "yMax=0.15", "resolutionX=163", "resolutionY=149",
      "iterations=300", "palette=ocean"},
     [] {
         startWithStack<MandelbrotWindow>(MandelbrotParams{.xMin = -0.8L,
                                                           .xMax = -0.7L,
                                                           .yMin = 0.05L,
                                                           .yMax = 0.15L,
                                                           .iterations = 300,
                                                           .resolutionX = 163,
                                                           .resolutionY = 149,
                                                           .palette = SmoothPalette::Ocean},
                                          128000);
     }},
    // A view past the long double wall, counted by perturbation, its xMin
    // written with hundreds of digits.
    {"DeepMandelbrot",
     {"mandelbrot", "xMin=-0.00000000000000000000000004" + std::string(300, '0'), "xMax=0.00000000000000000000000006",
      "yMin=0.99999999999999999999999996", "yMax=1.00000000000000000000000006", "resolutionX=97", "resolutionY=89",
      "iterations=1500"},
     [] {
         // The record is built in steps because each bound is held twice, as text and as a number.
         // The view is only about 1e-25 high around y = 1, while an 80-bit long double has steps
         // of about 1e-19 there, so both y bounds round to 1 as numbers and only the texts tell
         // them apart.
         MandelbrotParams p{.iterations = 1500, .resolutionX = 97, .resolutionY = 89};
         // The 300 zeros at the end leave the value as it is and only lengthen the text; the
         // string has to equal the one in the arguments above.
         p.xMinText = "-0.00000000000000000000000004" + std::string(300, '0');
         p.xMaxText = "0.00000000000000000000000006";
         p.yMinText = "0.99999999999999999999999996";
         p.yMaxText = "1.00000000000000000000000006";
         // The numbers are derived from the texts, so the two forms of a bound cannot drift apart
         // when a text is edited.
         p.xMin = textToExtended(p.xMinText.c_str());
         p.xMax = textToExtended(p.xMaxText.c_str());
         p.yMin = textToExtended(p.yMinText.c_str());
         p.yMax = textToExtended(p.yMaxText.c_str());
         startWithStack<MandelbrotWindow>(p, 128000);
     }},
};

// A PNG file decoded to eight-bit RGB, top row first.
struct DecodedPng {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    // Three bytes a pel without padding between rows: the pel in column c of row r starts at 3 *
    // (r * width + c).
    std::vector<png_byte> rgb;
};

// Returns false when the file is missing or is no readable PNG. The size in `out` is already set
// if only the second step fails, so `out` counts only after a true result.
bool decodePng(const fs::path& path, DecodedPng& out)
{
    // libpng's simplified reader wants the struct zeroed and its version set before the first
    // call, which otherwise refuses it.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    // Set between the two calls: the first fills in the file's own format, and this request makes
    // libpng expand grey or palette images to RGB. PNG_IMAGE_SIZE depends on the format, so the
    // buffer is sized only afterwards.
    image.format = PNG_FORMAT_RGB;
    out.width = image.width;
    out.height = image.height;
    out.rgb.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows from the top down, the layout sameAsBitmap's
    // index relies on. The call also releases what libpng holds for the image, whether it succeeds
    // or not.
    return png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr) != 0;
}

// The colour a pel of the window's bitmap shows: a one-bit picture's set
// pels black on white.
ULONG shownColour(HBITMAP bitmap, LONG bitCount, LONG x, LONG y)
{
    // Here y counts from the bottom row, as in the bitmap, not from the top as in the PNG.
    const ULONG pel = gpiBitmapPel(bitmap, x, y);
    if (bitCount == 1)
        return pel ? 0x000000 : 0xFFFFFF;
    // At other depths the value is compared as 0xRRGGBB, the order in which sameAsBitmap packs the
    // PNG's three bytes.
    return pel;
}

::testing::AssertionResult sameAsBitmap(const DecodedPng& png, HBITMAP bitmap)
{
    LONG cx = 0, cy = 0, planes = 0, bitCount = 0;
    gpiBitmapSize(bitmap, &cx, &cy, &planes, &bitCount);
    // Unequal sizes end the comparison here, since the index below mixes the bitmap's height with
    // the PNG's width and could run past the decoded bytes.
    if (png.width != static_cast<png_uint_32>(cx) || png.height != static_cast<png_uint_32>(cy))
        return ::testing::AssertionFailure()
            << "PNG " << png.width << " x " << png.height << ", bitmap " << cx << " x " << cy;
    long mismatches = 0;
    std::string first;
    for (LONG y = 0; y < cy; ++y) {
        for (LONG x = 0; x < cx; ++x) {
            // Turns the bitmap's bottom-up row into the PNG's top-down one. In a 211 x 137
            // picture, pel (5, 0) lies in PNG row 136 and starts at 3 * (136 * 211 + 5) = 86103.
            const std::size_t at = 3 * (static_cast<std::size_t>(cy - 1 - y) * png.width + static_cast<std::size_t>(x));
            const ULONG shown = (ULONG{png.rgb[at]} << 16) | (ULONG{png.rgb[at + 1]} << 8) | png.rgb[at + 2];
            // The increment runs only for a pel that differs, so it counts all of them, while the
            // old value is 0 just once and keeps the first position, in the bitmap's coordinates.
            if (shown != shownColour(bitmap, bitCount, x, y) && mismatches++ == 0)
                first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    }
    if (mismatches == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << mismatches << " pels differ, the first at " << first;
}

// AppFixture is already a test fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second ::testing::Test base.
class RenderPictureTest : public AppFixture, public ::testing::WithParamInterface<RenderCase> {
protected:
    // The window's Write through its popup menu, answered with a path.
    void writeFromWindow(HWND frame, const fs::path& path)
    {
        ASSERT_TRUE(driver->contextMenu(clientOf(frame)));
        ASSERT_TRUE(driver->choosePopupItem(IDM_POPUP_WRITE));
        // The file dialog does not have to be up when the menu choice returns, so the helper waits
        // for it, within a limit, before giving the path.
        ASSERT_TRUE(driver->waitFor([&] { return driver->fileDialog() != NULLHANDLE; }, 30000));
        ASSERT_TRUE(driver->answerFile(path.string()));
    }

    // Runs the case's own arguments with an output file added. The name is relative because the
    // program runs in `folder`, and its ending alone makes the difference between a PNG and a BMP.
    RenderRun render(const std::string& file)
    {
        std::vector<std::string> arguments = GetParam().arguments;
        arguments.insert(arguments.end(), {"-o", file, "--quiet"});
        return runRender(arguments, folder.path());
    }

    // GoogleTest builds a new fixture for each case, so cases never see each other's files.
    ScratchFolder folder;
};

// Opens the window with the case's record, accepts its dialog unchanged and lets the calculation
// finish, then has the program render the same record and compares the two results.
TEST_P(RenderPictureTest, SameAsWindow)
{
    startApp();
    GetParam().start();
    // The window runs on its own thread, so its dialog appears some time after start() returns;
    // pressing OK earlier would reach no dialog.
    ASSERT_TRUE(driver->waitFor([&] { return driver->activeDialog() != NULLHANDLE; }, 30000));
    driver->waitIdle();
    driver->press(DID_OK);
    HWND frame = plotFrames().front();
    // The bitmap is compared only once the calculation has finished; before that it could be
    // partly drawn.
    ASSERT_TRUE(waitFinished(frame, 60000));
    // A reference to the plot's own picture, not a copy, so the comparisons come before the
    // application is closed.
    const PlotPicture& picture = *plotOf(frame)->picture;

    const RenderRun png = render("picture.png");
    ASSERT_EQ(png.status, 0) << png.errorOutput;
    DecodedPng decoded;
    ASSERT_TRUE(decodePng(folder.path() / "picture.png", decoded));
    EXPECT_TRUE(sameAsBitmap(decoded, picture.bitmap));

    // Only pictures with one bit per pel go through the BMP comparison; the deeper ones are judged
    // by the PNG alone.
    if (picture.planes * picture.bitCount == 1) {
        writeFromWindow(frame, folder.path() / "window.bmp");
        const RenderRun bmp = render("picture.bmp");
        ASSERT_EQ(bmp.status, 0) << bmp.errorOutput;
        const std::string written = readWholeFile(folder.path() / "window.bmp");
        // readWholeFile gives an empty string for a file it cannot open, so two missing files
        // would compare equal without this check.
        EXPECT_GT(written.size(), 62u);
        // Compared inside EXPECT_TRUE so that a failure does not print two binary files.
        EXPECT_TRUE(written == readWholeFile(folder.path() / "picture.bmp")) << "the BMP files differ";
    }
    closeAndExpectExit(0);
}

// shade=density: an eight-bit grey PNG whose every level is the one of its
// pel's visit count, counted without the window; the colour type and bit
// depth are read from the file's header.
TEST(RenderShadedPicture, EightBitGreyLevelsOfTheVisits)
{
    ScratchFolder folder;
    const RenderRun run = runRender({"bifurcation", "lambdaMin=3.3", "resolutionX=120", "resolutionY=80",
                                     "plotIterations=3000", "shade=density", "-o", "shaded.png", "--quiet"},
                                    folder.path());
    ASSERT_EQ(run.status, 0) << run.errorOutput;
    const std::string file = readWholeFile(folder.path() / "shaded.png");
    // Guards the two header bytes read next. In a PNG, 8 bytes of signature, 8 of chunk length and
    // type and 8 of width and height put the bit depth at offset 24 and the colour type at 25.
    ASSERT_GT(file.size(), 26u);
    EXPECT_EQ(file[24], 8) << "bit depth";
    EXPECT_EQ(file[25], 0) << "colour type grey";

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, (folder.path() / "shaded.png").c_str()));
    // One byte a pel, so the buffer can be compared with the grey levels directly.
    image.format = PNG_FORMAT_GRAY;
    std::vector<png_byte> grey(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, grey.data(), 0, nullptr));

    // The same record as in the arguments except for the shade, since the visits are counted here
    // and turned into greys by densityGrey below.
    LogisticMapParams record{.lambdaMin = 3.3L, .resolutionX = 120, .resolutionY = 80, .plotIterations = 3000};
    LogisticMapJob job;
    LogisticMapTraits::fillJob(record, job);
    const BifurcationVisits visits = countBifurcationVisits(planBifurcation(job.input));
    ASSERT_EQ(image.width, static_cast<png_uint_32>(visits.width));
    ASSERT_EQ(image.height, static_cast<png_uint_32>(visits.height));
    // The largest count of the whole picture is the scale for every grey level. With a largest
    // count of 1 there would be no levels between the two ends to check.
    const std::uint32_t most = visits.most();
    ASSERT_GT(most, 1u);
    long mismatches = 0;
    for (std::int32_t y = 0; y < visits.height; ++y) {
        for (std::int32_t x = 0; x < visits.width; ++x) {
            // Visits count rows from the bottom, the PNG from the top: in a 120 x 80 picture, pel
            // (0, 0) is byte 79 * 120 = 9480.
            const png_byte shown =
                grey[static_cast<std::size_t>(visits.height - 1 - y) * image.width + static_cast<std::size_t>(x)];
            // Only the first difference is reported by position; otherwise a wrong picture of 120
            // x 80 could give 9600 failures. The total is checked after the loops.
            if (shown != densityGrey(visits.at(x, y), most) && mismatches++ == 0)
                ADD_FAILURE() << "first difference at (" << x << ", " << y << ")";
        }
    }
    EXPECT_EQ(mismatches, 0);
}

INSTANTIATE_TEST_SUITE_P(Analyses, RenderPictureTest, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<RenderCase>& info) { return info.param.name; });

} // namespace
