// The profile kept in the desktop's settings: a value written is read back
// by another store (another run), a key never written reads as none, and
// a value that is no integer counts as none. Each test keeps its settings
// in a folder of its own, away from the user's and from tests running
// beside it in other processes.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include "platform/view/ProgramIdentity.h"
#include "platform/view/SettingsProfileStore.h"

namespace {

class SettingsProfileStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder_.path());
    }

private:
    QTemporaryDir folder_;
};

TEST_F(SettingsProfileStoreTest, WrittenValuesOutliveTheStore)
{
    {
        SettingsProfileStore store;
        EXPECT_EQ(store.read("Options", "ZoomInSameWindow"), std::nullopt);
        store.write("Options", "ZoomInSameWindow", 1);
        store.write("Options", "Other", -7);
    }
    SettingsProfileStore again;
    EXPECT_EQ(again.read("Options", "ZoomInSameWindow"), 1);
    EXPECT_EQ(again.read("Options", "Other"), -7);
    EXPECT_EQ(again.read("Other", "ZoomInSameWindow"), std::nullopt);
}

TEST_F(SettingsProfileStoreTest, TextThatIsNoNumberReadsAsNone)
{
    QSettings(QString::fromLatin1(ProgramIdentity::NAME), QString::fromLatin1(ProgramIdentity::NAME))
        .setValue("Options/ZoomInSameWindow", "yes");
    SettingsProfileStore store;
    EXPECT_EQ(store.read("Options", "ZoomInSameWindow"), std::nullopt);
}

} // namespace
