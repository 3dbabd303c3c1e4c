// The product information dialog: its content, its reduced system menu and
// the four ways it closes.
#include <gtest/gtest.h>

#include <functional>

#include "platform/win/DialogApi.h"
#include "platform/win/WinApi.h"
#include "resources/dlg.h"
#include "support/AppFixture.h"

namespace {

class ProductInfoTest : public AppFixture {
protected:
    // Goes through the real menu command and then waits for the dialog by its title, so that the
    // tests can query its controls at once.
    void openInfo()
    {
        startApp();
        ASSERT_TRUE(driver->menu(IDM_PRODUCT_INFO));
        ASSERT_TRUE(driver->waitDialog("Product information", 30000));
    }
};

TEST_F(ProductInfoTest, ShowsNameVersionPictureAndTwoCreditLines)
{
    openInfo();
    EXPECT_EQ(driver->controlText(IDC_PI_VERSION), "Vorlix  V0.09");
    EXPECT_FALSE(driver->controlText(IDC_PI_CREDIT_FIRST).empty());
    EXPECT_FALSE(driver->controlText(IDC_PI_CREDIT_SECOND).empty());
    EXPECT_NE(driver->dialogControl(IDC_PI_BITMAP), NULLHANDLE);
    // The list is compared whole and in order, so an added, missing or moved entry fails.
    EXPECT_EQ(driver->dialogSystemMenu(), (std::vector<std::string>{"move", "close"}));
    EXPECT_FALSE(WinIsWindowEnabled(driver->mainClient())) << "the main client owns the modal dialog";
    EXPECT_TRUE(driver->press(DID_OK));
    EXPECT_TRUE(driver->noDialog());
    // Counterpart of the check before OK: ending the modal dialog must enable its owner again, or
    // the main window would take no more input.
    EXPECT_TRUE(WinIsWindowEnabled(driver->mainClient()));
    closeAndExpectExit(0);
}

// One row of the table below. The name becomes the end of the generated test name, so it must be
// unique and hold only letters, digits and underscores; act must return true.
struct CloseWay {
    const char* name;
    std::function<bool(HeadlessDriver&)> act;
};

class ProductInfoCloseTest : public ProductInfoTest, public ::testing::WithParamInterface<CloseWay> {};

// Closing the dialog must not take the application with it: it still runs afterwards and ends with
// code 0 only when the main window is closed.
TEST_P(ProductInfoCloseTest, Closes)
{
    openInfo();
    EXPECT_TRUE(GetParam().act(*driver));
    EXPECT_TRUE(driver->noDialog());
    EXPECT_TRUE(driver->running());
    closeAndExpectExit(0);
}

INSTANTIATE_TEST_SUITE_P(Ways, ProductInfoCloseTest,
                         ::testing::Values(CloseWay{"OkButton", [](HeadlessDriver& d) { return d.press(DID_OK); }},
                                           CloseWay{"Enter", [](HeadlessDriver& d) { return d.key("ENTER"); }},
                                           CloseWay{"Esc", [](HeadlessDriver& d) { return d.key("ESC"); }},
                                           CloseWay{"SystemMenuClose",
                                                    [](HeadlessDriver& d) { return d.closeDialog(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProductInfoTest, ClosingTheMainWindowMeanwhileEndsTheApplication)
{
    // The dialog is left open on purpose, so the main window closes while its client is still
    // disabled.
    openInfo();
    closeAndExpectExit(0);
}

}  // namespace
