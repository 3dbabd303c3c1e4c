// A fixture whose test thread owns a message queue, so that it can load and
// run dialogs itself; it checks that no window is left behind.
#pragma once

#include <gtest/gtest.h>

#include <mutex>

#include "platform/testing/FaultInjector.h"
#include "platform/win/Desktop.h"
#include "platform/win/DialogApi.h"
#include "platform/win/ResourceTable.h"
#include "platform/win/WinApi.h"

class DialogThreadFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Desktop::instance().reset(1024, 768);
        hab = WinInitialize(0);
        hmq = WinCreateMsgQueue(hab, 0);
    }

    void TearDown() override
    {
        WinDestroyMsgQueue(hmq);
        {
            std::lock_guard<std::recursive_mutex> guard(Desktop::instance().lock());
            EXPECT_EQ(Desktop::instance().allWindows().size(), 2u) << "a window was left behind";
        }
        ResourceTable::instance().clear();
        FaultInjector::instance().clear();
        Desktop::instance().reset(1024, 768);
    }

    HAB hab = 0;
    HMQ hmq = 0;
};
